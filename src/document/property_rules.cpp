/*
 * Turns one edit in the object inspector into a rewritten line for the inspected object, the
 * background or the border, and gives the ranges that some spin fields may take. ApplyControl
 * chooses a handler by the kind of the inspected line. Each handler decodes the line into values,
 * changes the field named by the control's source, rebuilds the line and names the Apply_ arrow to
 * mark, with an AfterChange for what the caller redraws or refills. A source that no handler knows
 * gives a default change whose handled is false, and the ranges are read from the lines' own W and
 * H.
 */
#include "document/property_rules.h"

#include "document/placement_rules.h"
#include "model/default_lines.h"
#include "model/line_builder.h"
#include "model/object_line.h"
#include "render/gradient.h"

#include <algorithm>
#include <optional>

namespace morlo {

namespace {

constexpr int kWhite = 16777215;
constexpr int kBlack = 0;

// The value of a number field by its row's default.
int Value(const QString& source, const QString& text) {
    const NumberFieldRule* rule = FindNumberFieldRule(source);
    // A source without a number-field rule falls back to a default of 0, so text that FieldValue
    // cannot read gives 0.
    return FieldValue(text, rule ? rule->valueDefault : 0);
}

// A change of the inspected line.
PropertyChange Rewrite(QString line, QStringList arrows, AfterChange after = AfterChange::Repaint) {
    PropertyChange change;
    change.handled = true;
    change.line = std::move(line);
    change.arrows = std::move(arrows);
    change.after = after;
    return change;
}

// The write-back of a layer's position after a drag: the position kept within the placement bounds.
template <class Values> void TakePosition(Values& v, QPoint position) {
    // Each coordinate is kept within the placement bounds separately, so the dragged position is
    // written back as clamped, not exactly as dropped.
    v.x = ClampLeftTop(position.x());
    v.y = ClampLeftTop(position.y());
}

PropertyChange PositionWriteBack(QString line) {
    // A drag's write-back asks for no repaint, because the layer already shows the new position,
    // and it does not set markModified.
    PropertyChange change = Rewrite(std::move(line), {}, AfterChange::Nothing);
    change.markModified = false;
    return change;
}

// Left, Top and the two size rows, shared by the three object groups (`group` is "1", "2" or "3").
template <class Values>
std::optional<QStringList> PlacementRow(const QString& source, const QString& group, Values& v,
                                        const ControlValues& in) {
    if (source == QLatin1String("E_Left") + group) {
        v.x = Value(source, in.text);
        return QStringList{QLatin1String("Apply_Left") + group};
    }
    if (source == QLatin1String("E_Top") + group) {
        v.y = Value(source, in.text);
        return QStringList{QLatin1String("Apply_Top") + group};
    }
    if (source == QLatin1String("E_Width") + group || source == QLatin1String("E_Height") + group) {
        // Both size rows are read together, each with its own row's default, whichever one was
        // edited; this keeps W and H consistent. Only the edited row's arrow is marked.
        v.w = Value(QLatin1String("E_Width") + group, in.widthText);
        v.h = Value(QLatin1String("E_Height") + group, in.heightText);
        return QStringList{source == QLatin1String("E_Width") + group
                               ? QLatin1String("Apply_Width") + group
                               : QLatin1String("Apply_Height") + group};
    }
    return std::nullopt;
}

PropertyChange ApplyShape(const QString& s, const QString& line, const ControlValues& in) {
    const ObjectKind kind = KindForInspector(line);
    ShapeValues v = DecodeShapeValues(line);
    // The inspector itself as the source means a drag finished, so the layer's position is written
    // back and no field is read.
    if (s == kInspectorSource) {
        TakePosition(v, in.layerPosition);
        return PositionWriteBack(BuildShapeLine(kind, v));
    }
    // The placement rows are tried before the shape's own fields; a source that matches none of
    // them goes on to the chain below.
    if (auto arrows = PlacementRow(s, QStringLiteral("1"), v, in))
        return Rewrite(BuildShapeLine(kind, v), *arrows);
    QString arrow;
    AfterChange after = AfterChange::Repaint;
    if (s == u"E_Transp1") {
        v.transp = Value(s, in.text);
        arrow = QStringLiteral("Apply_Transp1");
    } else if (s == u"E_BorderW1") {
        v.borderW = Value(s, in.text);
        arrow = QStringLiteral("Apply_Border1");
    } else if (s == u"CB_Fill1") {
        v.fillType = in.index;
        arrow = QStringLiteral("Apply_Fill1");
    } else if (s == u"BTN_BckgrCol1") {
        v.backgrColor = in.color;
        arrow = QStringLiteral("Apply_BckgrCol1");
    } else if (s == u"BTN_BorderCol1") {
        v.borderColor = in.color;
        // The border colour marks the same arrow as the border width, since both are shown on one
        // row.
        arrow = QStringLiteral("Apply_Border1");
    } else if (s == u"E_Radius1") {
        v.radius = Value(s, in.text);
        arrow = QStringLiteral("Apply_Radius1");
    } else if (s == u"E_Angle1") {
        v.angle = Value(s, in.text);
        arrow = QStringLiteral("Apply_Angle1");
    } else if (s == u"BTN_StartCol1") {
        v.gradColor1 = in.color;
        arrow = QStringLiteral("Apply_StartCol1");
    } else if (s == u"BTN_EndCol1") {
        v.gradColor2 = in.color;
        arrow = QStringLiteral("Apply_EndCol1");
    } else if (s == u"CHB_Visible1") {
        v.visible = in.checked ? 1 : 0;
        arrow = QStringLiteral("Apply_Visible1");
        // Toggling visibility redraws and then refills the inspector, so that the fields show the
        // new state.
        after = AfterChange::RepaintThenShow;
    } else {
        return {};
    }
    return Rewrite(BuildShapeLine(kind, v), {arrow}, after);
}

PropertyChange ApplyText(const QString& s, const QString& line, const ControlValues& in) {
    // The text field is handled before the line is decoded: ReplaceText changes only the text and
    // keeps the rest of the line as it was.
    if (s == u"E_Text2")
        return Rewrite(ReplaceText(line, in.text), {QStringLiteral("Apply_Text2")});
    TextValues v = DecodeTextValues(line);
    if (s == kInspectorSource) {
        TakePosition(v, in.layerPosition);
        return PositionWriteBack(BuildTextLine(v));
    }
    if (auto arrows = PlacementRow(s, QStringLiteral("2"), v, in))
        return Rewrite(BuildTextLine(v), *arrows);
    QString arrow;
    AfterChange after = AfterChange::Repaint;
    if (s == u"E_BorderW2") {
        v.borderW = Value(s, in.text);
        arrow = QStringLiteral("Apply_Border2");
    } else if (s == u"E_Angle2") {
        v.angle = Value(s, in.text);
        arrow = QStringLiteral("Apply_Angle2");
    } else if (s == u"BTN_BorderCol2") {
        v.borderColor = in.color;
        arrow = QStringLiteral("Apply_Border2");
    } else if (s == u"BTN_Font2") {
        // A font dialog result sets all seven font values at once; the size field and the colour
        // button below each change one of them, under the same arrow.
        v.fName = in.font.name;
        v.fSize = in.font.size;
        v.fColor = in.font.color;
        v.fBold = in.font.bold ? 1 : 0;
        v.fItalic = in.font.italic ? 1 : 0;
        v.fUnderline = in.font.underline ? 1 : 0;
        v.fStrikeout = in.font.strikeout ? 1 : 0;
        arrow = QStringLiteral("Apply_Font2");
    } else if (s == u"E_FSize2") {
        v.fSize = Value(s, in.text);
        arrow = QStringLiteral("Apply_Font2");
    } else if (s == u"BTN_FColor2") {
        v.fColor = in.color;
        arrow = QStringLiteral("Apply_Font2");
    } else if (s == u"E_Transp2") {
        v.transp = Value(s, in.text);
        arrow = QStringLiteral("Apply_Transp2");
    } else if (s == u"CHB_AutoSize2") {
        v.autoSize = in.checked ? 1 : 0;
        // Switching AutoSize either way takes the layer's current size as W and H, so the line
        // holds the size that the layer shows now.
        v.w = in.layerSize.width();
        v.h = in.layerSize.height();
        arrow = QStringLiteral("Apply_AutoSize2");
        after = AfterChange::RepaintThenShow;
    } else if (s == u"CB_Fill2") {
        v.fill = in.index;
        arrow = QStringLiteral("Apply_Fill2");
    } else if (s == u"BTN_StartCol2") {
        v.gradColor1 = in.color;
        arrow = QStringLiteral("Apply_StartCol2");
    } else if (s == u"BTN_EndCol2") {
        v.gradColor2 = in.color;
        arrow = QStringLiteral("Apply_EndCol2");
    } else if (s == u"CHB_Antialiasing2") {
        v.antialiasing = in.checked ? 1 : 0;
        arrow = QStringLiteral("Apply_Antialiasing2");
    } else if (s == u"CHB_Visible2") {
        v.visible = in.checked ? 1 : 0;
        arrow = QStringLiteral("Apply_Visible2");
        after = AfterChange::RepaintThenShow;
    } else if (s == u"E_Spacing2") {
        v.spacing = Value(s, in.text);
        arrow = QStringLiteral("Apply_Spacing2");
    } else {
        return {};
    }
    return Rewrite(BuildTextLine(v), {arrow}, after);
}

PropertyChange ApplyPicture(const QString& s, const QString& line, const ControlValues& in) {
    PictureValues v = DecodePictureValues(line);
    if (s == kInspectorSource) {
        TakePosition(v, in.layerPosition);
        return PositionWriteBack(BuildPictureLine(v));
    }
    if (auto arrows = PlacementRow(s, QStringLiteral("3"), v, in))
        return Rewrite(BuildPictureLine(v), *arrows);
    QString arrow;
    AfterChange after = AfterChange::Repaint;
    if (s == u"E_Transp3") {
        v.transp = Value(s, in.text);
        arrow = QStringLiteral("Apply_Transp3");
    } else if (s == u"E_Angle3") {
        v.angle = Value(s, in.text);
        arrow = QStringLiteral("Apply_Angle3");
    } else if (s == u"CHB_AutoSize3") {
        v.autoSize = in.checked ? 1 : 0;
        // Turning AutoSize on takes the picture's natural size (w0, h0); turning it off keeps the
        // size that the layer shows now.
        v.w = in.checked ? v.w0 : in.layerSize.width();
        v.h = in.checked ? v.h0 : in.layerSize.height();
        arrow = QStringLiteral("Apply_AutoSize3");
        after = AfterChange::RepaintThenShow;
    } else if (s == u"BTN_Load3") {
        // Loading a picture replaces its source and sizes in one step, and the inspector is
        // refilled afterwards to show them.
        SetPictureSource(v, in.picture.naturalSize, in.picture.frameSize, in.picture.fileName);
        arrow = QStringLiteral("Apply_Load3");
        after = AfterChange::RepaintThenShow;
    } else if (s == u"CHB_Visible3") {
        v.visible = in.checked ? 1 : 0;
        arrow = QStringLiteral("Apply_Visible3");
        after = AfterChange::RepaintThenShow;
    } else {
        return {};
    }
    return Rewrite(BuildPictureLine(v), {arrow}, after);
}

PropertyChange ApplyBackground(const QString& s, const QString& line, const ControlValues& in) {
    BackgroundValues v = DecodeBackgroundValues(line);
    QString arrow;
    AfterChange after = AfterChange::Repaint;
    if (s == u"CHB_AddGradient4") {
        v.addGrad = in.checked ? 1 : 0;
        arrow = QStringLiteral("Apply_AddGradient4");
        after = AfterChange::RepaintThenShow;
    } else if (s == u"CB_Gradient4") {
        v.gradient = in.index;
        arrow = QStringLiteral("Apply_Gradient4");
    } else if (s == u"BTN_bckgrCol4") {
        v.backgrColor = in.color;
        arrow = QStringLiteral("Apply_BckgrCol4");
    } else if (s == u"BTN_StartCol4") {
        v.gradColor1 = in.color;
        arrow = QStringLiteral("Apply_StartCol4");
    } else if (s == u"BTN_EndCol4") {
        v.gradColor2 = in.color;
        arrow = QStringLiteral("Apply_EndCol4");
    } else {
        return {};
    }
    PropertyChange change = Rewrite(BuildBackgroundLine(v), {arrow}, after);
    // The change targets the background line, not the inspected line, so the caller writes it
    // there.
    change.target = TargetLine::Background;
    return change;
}

PropertyChange ApplyBorder(const QString& s, const QString& line, const ControlValues& in) {
    BorderValues v = DecodeBorderValues(line);
    QString arrow;
    AfterChange after = AfterChange::Repaint;
    if (s == u"E_Bevel4") {
        v.w1 = Value(s, in.text);
        arrow = QStringLiteral("Apply_Bevel4");
    } else if (s == u"E_Border4") {
        v.w2 = Value(s, in.text);
        arrow = QStringLiteral("Apply_Border4");
    } else if (s == u"CB_InnerStyle4") {
        v.innerStyle = in.index;
        arrow = QStringLiteral("Apply_InnerStyle4");
    } else if (s == u"CB_OuterStyle4") {
        v.outerStyle = in.index;
        arrow = QStringLiteral("Apply_OuterStyle4");
    } else if (s == u"CHB_AddBorders4") {
        v.addBorders = in.checked ? 1 : 0;
        arrow = QStringLiteral("Apply_AddBorders4");
        after = AfterChange::RepaintThenShow;
    } else if (s == u"BTN_Color4") {
        // The bevels follow the band's colour; the inspector then shows their new colours.
        v.col1 = in.color;
        v.col2 = BorderHighlight(in.color);
        v.col3 = BorderShadow(in.color);
        arrow = QStringLiteral("Apply_Color4");
        after = AfterChange::RepaintThenShow;
    } else if (s == u"BTN_HighLight4") {
        v.col2 = in.color;
        arrow = QStringLiteral("Apply_HighLight4");
    } else if (s == u"BTN_Shadow4") {
        v.col3 = in.color;
        arrow = QStringLiteral("Apply_Shadow4");
    } else {
        return {};
    }
    PropertyChange change = Rewrite(BuildBorderLine(v), {arrow}, after);
    change.target = TargetLine::Border;
    return change;
}

// max(low, value): a limit that never falls below its minimum.
int AtLeast(int low, int value) {
    return std::max(low, value);
}

} // namespace

PropertyChange ApplyControl(const QString& source, const FrameLinesView& lines, const ControlValues& values) {
    const ObjectKind kind = KindForInspector(lines.inspected);
    if (kind == ObjectKind::MainBackground || kind == ObjectKind::Border) {
        PropertyChange change = ApplyBackground(source, lines.background, values);
        // The background and border controls share the one inspector page. Their source names
        // differ, so at most one handler accepts a source; the border handler is tried only when
        // the background one reports it unhandled.
        return change.handled ? change : ApplyBorder(source, lines.border, values);
    }
    // Any kind not matched here, for example an unknown line, gives an unhandled change.
    if (IsShapeKind(kind))
        return ApplyShape(source, lines.inspected, values);
    if (kind == ObjectKind::Text)
        return ApplyText(source, lines.inspected, values);
    if (kind == ObjectKind::Picture)
        return ApplyPicture(source, lines.inspected, values);
    return {};
}

SpinRange ShapeBorderRange(const QString& shapeLine) {
    const int smaller =
        std::min(DecodeInt(shapeLine, QStringLiteral("W")), DecodeInt(shapeLine, QStringLiteral("H")));
    // The border may fill at most half the smaller side: W 30 and H 11 give 11 / 2 = 5, so the
    // range is 0 to 5. A negative size is clamped to 0.
    return {0, AtLeast(0, smaller / 2)};
}

SpinRange RadiusRange(const QString& shapeLine) {
    // A polygon's radius field takes the range 2 to 10 whatever its size; other shapes go from 0
    // up to their larger side.
    if (KindForInspector(shapeLine) == ObjectKind::Polygon)
        return {2, 10};
    const int larger =
        std::max(DecodeInt(shapeLine, QStringLiteral("W")), DecodeInt(shapeLine, QStringLiteral("H")));
    return {0, AtLeast(0, larger)};
}

SpinRange BevelRange(const QString& backgroundLine, const QString& borderLine) {
    const BorderValues b = DecodeBorderValues(borderLine);
    const int styles = (b.outerStyle > 0 ? 1 : 0) + (b.innerStyle > 0 ? 1 : 0);
    int max = std::min(DecodeInt(backgroundLine, QStringLiteral("W")),
                       DecodeInt(backgroundLine, QStringLiteral("H")));
    // Each bevel style that is set shares the smaller side. For W 200 and H 100, with both styles
    // on, the maximum is 100 / 4 = 25; a band width of 10 then takes off 5, giving 0 to 20.
    if (styles > 0)
        max /= 2 * styles;
    if (b.w2 > 0)
        max -= b.w2 / 2;
    return {0, AtLeast(0, max)};
}

SpinRange BorderBandRange(const QString& backgroundLine, const QString& borderLine) {
    const BorderValues b = DecodeBorderValues(borderLine);
    int max = std::min(DecodeInt(backgroundLine, QStringLiteral("W")),
                       DecodeInt(backgroundLine, QStringLiteral("H"))) /
              2;
    // Half the smaller side, less one bevel width for each style that is on: for W 200, H 100, a
    // bevel of 8 and both styles, 50 − 16 gives a range of 0 to 34. The result is never below 0.
    if (b.outerStyle > 0)
        max -= b.w1;
    if (b.innerStyle > 0)
        max -= b.w1;
    return {0, AtLeast(0, max)};
}

int BorderHighlight(int color) {
    // The highlight is the colour merged towards kWhite, and the shadow below is merged towards
    // kBlack, with the weights as passed. BTN_Color4 uses both to recolour the bevels.
    return MergeColorExt(color, kWhite, 33);
}

int BorderShadow(int color) {
    return MergeColorExt(color, kBlack, 66);
}

bool IsMoveOnly(const QString& line) {
    const ObjectKind kind = KindForInspector(line);
    // Only text and pictures with AutoSize 1 are move-only, since their size follows their
    // content; any other line, and AutoSize values other than 1, give false.
    return (kind == ObjectKind::Text || kind == ObjectKind::Picture) &&
           DecodeInt(line, QStringLiteral("AutoSize")) == 1;
}

} // namespace morlo
