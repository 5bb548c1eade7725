#include "document/output_frame.h"

#include "document/frame_layers.h"
#include "model/object_kind.h"
#include "model/object_line.h"
#include "render/layer_placement.h"
#include "render/layer_renderer.h"
#include "render/layer_transform.h"
#include "render/scratch_surfaces.h"
#include "render/shape_layer.h"

#include <optional>
#include <vector>

namespace morlo {
namespace {

constexpr qint64 kWorkPerLine = kDrawingWorkPerLine;
// Scratch surfaces larger than this are let go after a frame, so that one huge drawing does not keep its
// memory for the rest of the run.
constexpr qint64 kKeptScratchBytes = 16LL * 1024 * 1024;

qint64 area(QSize size) {
    return size.isEmpty() ? 0 : qint64(size.width()) * size.height();
}

qint64 heldBytes(const LayerStack& view, int index) {
    const Layer& layer = view.layer(index);
    if (layer.bitmap.isNull())
        return 0;
    qint64 copy = view.needsTransformedCopy(index) ? area(layer.boundingRect().size()) * 4 : 0;
    if (view.keepsScaledCopy(index))
        copy += area(QSize(layer.effectiveWidth(), layer.effectiveHeight())) * 4;
    return layer.bitmap.sizeInBytes() + copy;
}

bool hiddenByLine(const QString& line, ObjectKind kind) {
    if (kind == ObjectKind::Border)
        return DecodeInt(line, QStringLiteral("AddBorders")) != 1; // an unset border draws nothing
    if (!IsShapeKind(kind) && kind != ObjectKind::Text && kind != ObjectKind::Picture)
        return false;
    return DecodeInt(line, QStringLiteral("Visible")) != 1 ||
           TransparencyFromLine(DecodeInt(line, QStringLiteral("Transp"))) <= 0;
}

// The display size that a shape's or picture's line gives, or nullopt when only drawing tells (a text, a
// picture shown at a natural size not yet read).
std::optional<QSize> displaySizeFromLine(const QString& line, ObjectKind kind) {
    if (IsShapeKind(kind))
        return QSize(DecodeInt(line, QStringLiteral("W")), DecodeInt(line, QStringLiteral("H")));
    if (kind != ObjectKind::Picture)
        return std::nullopt;
    const bool natural = DecodeInt(line, QStringLiteral("AutoSize")) != 0;
    const QSize size(DecodeInt(line, natural ? QStringLiteral("W0") : QStringLiteral("W")),
                     DecodeInt(line, natural ? QStringLiteral("H0") : QStringLiteral("H")));
    if (size.width() <= 0 || size.height() <= 0)
        return std::nullopt;
    return size;
}

// The rectangle the layer of a line will cover, when the line tells.
std::optional<QRect> boundsFromLine(const QString& line, ObjectKind kind) {
    const std::optional<QSize> display = displaySizeFromLine(line, kind);
    if (!display)
        return std::nullopt;
    if (display->isEmpty())
        return QRect();
    const Rotation rotation = normaliseRotation(RotationFromAngle(DecodeInt(line, QStringLiteral("Angle"))));
    // Both the clamped local rectangle and a position of at most eight digits stay far inside int.
    return rotatedRect(*display, rotation)
        .translated(DecodeInt(line, QStringLiteral("X")), DecodeInt(line, QStringLiteral("Y")));
}

// The bitmap bytes a shape will take, known before it is drawn (it is drawn at a multiple of its size).
qint64 predictedShapeBytes(const QString& line, ObjectKind kind) {
    if (!IsShapeKind(kind))
        return 0;
    const QSize display(DecodeInt(line, QStringLiteral("W")), DecodeInt(line, QStringLiteral("H")));
    const int scale = FittingScaleFactor(display.width(), display.height(), ShapeScaleFactor(kind));
    return area(display) * scale * scale * 4;
}

bool coveredOrOutside(const QRect& visible, const std::vector<QRect>& covers) {
    if (visible.isEmpty())
        return true;
    for (const QRect& cover : covers)
        if (cover.contains(visible))
            return true;
    return false;
}

bool fullyOpaque(const QImage& bitmap) {
    for (int y = 0; y < bitmap.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(bitmap.constScanLine(y));
        for (int x = 0; x < bitmap.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return false;
    }
    return true;
}

void releaseLargeScratch(const RenderContext& context) {
    if (!context.surfaces)
        return;
    if (context.surfaces->scratch.sizeInBytes() > kKeptScratchBytes)
        context.surfaces->scratch = QImage();
    if (context.surfaces->glyphMask.sizeInBytes() > kKeptScratchBytes)
        context.surfaces->glyphMask = QImage();
}

QString overBudget(bool memory, const FrameBudget& budget) {
    if (memory)
        return QStringLiteral("the objects that show in it would need more than %1 MiB of memory to draw; "
                              "hide, shrink or remove some of them")
            .arg(budget.layerBytes / (1024 * 1024));
    return QStringLiteral("the objects that show in it would need more than %1 million pixels of drawing; "
                          "hide, shrink or remove some of them")
        .arg(budget.work / 1000000);
}

} // namespace

void LeaveLayerEmpty(LayerStack& view, int index) {
    Layer& layer = view.layer(index);
    ClearLayerPicture(layer);
    layer.drawnFrom.clear();
    layer.drawnBitmapKey = 0;
    view.releaseTransformedCopy(index);
}

qint64 LayerHeldBytes(const LayerStack& view, int index) {
    return heldBytes(view, index);
}

bool DrawFrameForOutput(LayerStack& view, const QStringList& lines, const RenderContext& context,
                        QSize frameSize, QString* error, const FrameBudget& budget) {
    if (lines.isEmpty()) {
        BuildFrameLayers(view, lines, context, true);
        return true;
    }
    while (view.count() > lines.size())
        view.removeLayer(view.count() - 1);
    while (view.count() < lines.size())
        view.addLayer();

    const QRect frame(view.layer(0).position, frameSize);
    // Pictures that the layers below still hold from the previous frame, kept for reuse as long as they fit.
    qint64 leftover = 0;
    for (int i = 0; i < view.count(); ++i)
        leftover += heldBytes(view, i);
    std::vector<QRect> covers; // parts of the frame hidden under opaque layers drawn so far
    qint64 bytes = 0;
    qint64 work = 0;
    const auto refuse = [&](bool memory) {
        for (int j = 0; j < view.count(); ++j)
            LeaveLayerEmpty(view, j);
        releaseLargeScratch(context);
        *error = overBudget(memory, budget);
        return false;
    };

    // The background comes first: it gives the border its size. It is let go at the end when it is covered.
    const auto take = [&](int i) {
        Layer& layer = view.layer(i);
        const QString& line = lines.at(i);
        leftover -= heldBytes(view, i);
        if (KindForRenderer(layer.name, i) != KindForRenderer(line, i)) {
            layer = Layer{};
            view.releaseTransformedCopy(i);
        }
        layer.name = line;
        work += kWorkPerLine;
    };
    take(0);
    RepaintLayer(view, 0, context);
    bytes += heldBytes(view, 0);
    work += area(view.layer(0).bitmap.size()) * 2;

    for (int i = view.count() - 1; i >= 1; --i) {
        Layer& layer = view.layer(i);
        const QString& line = lines.at(i);
        const ObjectKind kind = KindForRenderer(line, i);
        take(i);
        const std::optional<QRect> planned = boundsFromLine(line, kind);
        if (hiddenByLine(line, kind) || (planned && coveredOrOutside(*planned & frame, covers))) {
            LeaveLayerEmpty(view, i);
            continue;
        }
        if (bytes + predictedShapeBytes(line, kind) > budget.layerBytes)
            return refuse(true);
        if (bytes + leftover + predictedShapeBytes(line, kind) > budget.layerBytes) {
            for (int j = 1; j < i; ++j)
                LeaveLayerEmpty(view, j);
            leftover = 0;
        }
        RepaintLayer(view, i, context);
        const QRect shown = layer.boundingRect() & frame;
        if (!layer.visible || layer.transparency <= 0 || layer.bitmap.isNull() ||
            coveredOrOutside(shown, covers)) {
            work += area(layer.bitmap.size());
            LeaveLayerEmpty(view, i);
            continue;
        }
        const bool transformed = view.needsTransformedCopy(i);
        const qint64 copyPixels = transformed ? area(layer.boundingRect().size()) : 0;
        bytes += heldBytes(view, i);
        work += area(layer.bitmap.size()) + area(shown.size()) +
                (transformed ? area(QSize(layer.effectiveWidth(), layer.effectiveHeight())) + copyPixels : 0);
        if (bytes > budget.layerBytes || work > budget.work)
            return refuse(bytes > budget.layerBytes);
        if (!transformed && layer.transparency >= 255 && fullyOpaque(layer.bitmap))
            covers.push_back(shown);
    }
    if (coveredOrOutside(view.layer(0).boundingRect() & frame, covers))
        LeaveLayerEmpty(view, 0);
    releaseLargeScratch(context);
    return true;
}

QImage ComposeOutputFrame(LayerStack& view, const QStringList& lines, const RenderContext& context,
                          QSize frameSize, QString* error) {
    QString reason;
    if (!DrawFrameForOutput(view, lines, context, frameSize, &reason)) {
        if (error)
            *error = reason;
        return QImage();
    }
    // All layers composed over the frame area give what merging them into the background and cutting that
    // to the frame size gives: the background keeps its origin, and what lies beyond is cut away.
    return view.compose(QRect(view.layer(0).position, frameSize));
}

} // namespace morlo
