/*
 * Reads and writes the onion-skin setting, maps a stored opacity to the nearest offered strength,
 * picks the neighbour frames to show and composes one neighbour's objects into a transparent
 * image. ComposeFrameObjects draws the lines through DrawFrameForOutput on a fresh stack of its
 * own, so the canvas's live layers are never touched, and then composes only the layers between
 * the background and the border.
 */
#include "document/onion_skin.h"

#include "document/output_frame.h"
#include "model/object_kind.h"
#include "render/layer_stack.h"

#include <QSettings>
#include <cstdlib>

namespace morlo {

OnionSkinSettings ReadOnionSkinSettings(QSettings& settings) {
    OnionSkinSettings values;
    values.enabled = settings.value(QStringLiteral("OnionSkin"), false).toBool();
    values.nextToo = settings.value(QStringLiteral("OnionSkinNext"), false).toBool();
    bool ok = false;
    // A missing or non-numeric value fails `ok`, and 0 or anything above 255 fails the range, so
    // each of these leaves the default of 80.
    const int opacity = settings.value(QStringLiteral("OnionSkinOpacity")).toInt(&ok);
    if (ok && opacity >= 1 && opacity <= 255)
        values.opacity = opacity;
    return values;
}

void WriteOnionSkinSettings(QSettings& settings, const OnionSkinSettings& values) {
    settings.setValue(QStringLiteral("OnionSkin"), values.enabled);
    settings.setValue(QStringLiteral("OnionSkinNext"), values.nextToo);
    settings.setValue(QStringLiteral("OnionSkinOpacity"), values.opacity);
}

const std::vector<OnionStrength>& OnionStrengths() {
    static const std::vector<OnionStrength> strengths = {
        {"mnuOnionFaint", 48}, {"mnuOnionMedium", 80}, {"mnuOnionStrong", 140}};
    return strengths;
}

int NearestOnionStrength(int opacity) {
    const std::vector<OnionStrength>& strengths = OnionStrengths();
    int nearest = 0;
    // The strict less-than keeps the earlier, fainter strength on a tie: opacity 64 is 16 from
    // both 48 and 80, so index 0 is returned.
    for (int i = 1; i < int(strengths.size()); ++i) {
        if (std::abs(strengths[size_t(i)].opacity - opacity) <
            std::abs(strengths[size_t(nearest)].opacity - opacity))
            nearest = i;
    }
    return nearest;
}

QList<int> OnionFrames(int frameCount, int current, bool nextToo) {
    QList<int> frames;
    // With 5 frames, current 5 and nextToo gives only {4}; current 1 gives {2} only when nextToo
    // is set.
    if (current > 1 && current <= frameCount)
        frames << current - 1;
    if (nextToo && current >= 1 && current < frameCount)
        frames << current + 1;
    return frames;
}

QImage ComposeFrameObjects(const QStringList& lines, const RenderContext& context, QSize frameSize) {
    if (lines.size() < 2 || frameSize.isEmpty())
        return QImage();
    LayerStack view;
    view.tag = 1;
    QString error;
    if (!DrawFrameForOutput(view, lines, context, frameSize, &error))
        return QImage();
    // With a border on the last line, it is left out as well: 4 lines with a border give last = 2,
    // so only layer 1 and layer 2 are composed.
    const bool border = KindForInspector(lines.last()) == ObjectKind::Border;
    const int last = view.count() - (border ? 2 : 1);
    // A last below 1 means the frame has only a background (and a border), so there are no objects
    // to show.
    if (last < 1)
        return QImage();
    // The area starts at the background's origin, and composing starts at layer 1, so the
    // background itself never shows.
    return view.compose(QRect(view.layer(0).position, frameSize), 1, last);
}

} // namespace morlo
