/*
 * Two inspector groups for a frame's background and borders. Each constructor builds its rows
 * through RowBuilder, giving every widget and its apply arrow an object name; the fill methods
 * decode values from an object line and then enable or disable rows by looking widgets up by name,
 * so the names in the constructors and in the fill methods must stay in step.
 */
#include "inspect/frame_groups.h"

#include "color/color_button.h"
#include "document/property_rules.h"
#include "inspect/inspector_rows.h"
#include "inspect/number_field.h"
#include "model/object_line.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace morlo {

BackgroundGroup::BackgroundGroup(const InspectorTexts& texts, QWidget* parent) : InspectorGroup(parent) {
    setObjectName(QStringLiteral("grBackground"));
    setTitle(texts.lblBackGround);
    RowBuilder rows(this, texts);
    backgrCol_ =
        rows.color(texts.lblBackCol, QStringLiteral("BTN_bckgrCol4"), QStringLiteral("Apply_BckgrCol4"));
    addGradient_ = rows.check(texts.lblAddGrad, QStringLiteral("CHB_AddGradient4"),
                              QStringLiteral("Apply_AddGradient4"));
    gradient_ = rows.list(texts.lblGrad, QStringLiteral("CB_Gradient4"), QStringLiteral("Apply_Gradient4"));
    startCol_ =
        rows.color(texts.lblGradCol1, QStringLiteral("BTN_StartCol4"), QStringLiteral("Apply_StartCol4"));
    endCol_ = rows.color(texts.lblGradCol2, QStringLiteral("BTN_EndCol4"), QStringLiteral("Apply_EndCol4"));
}

void BackgroundGroup::fill(const QString& line) {
    gradient_->setCurrentIndex(DecodeInt(line, QStringLiteral("Gradient")));
    const bool gradient = DecodeInt(line, QStringLiteral("AddGrad")) == 1;
    addGradient_->setChecked(gradient);
    // The plain colour and the gradient exclude each other; the arrows stay usable either way.
    const std::pair<const char*, bool> rows[] = {{"L_bckgrCol4", !gradient}, {"BTN_bckgrCol4", !gradient},
                                                 {"L_Gradient4", gradient},  {"CB_Gradient4", gradient},
                                                 {"L_StartCol4", gradient},  {"BTN_StartCol4", gradient},
                                                 {"L_EndCol4", gradient},    {"BTN_EndCol4", gradient}};
    // findChild's result is dereferenced without a check, so every name listed must exist among
    // the group's children.
    for (auto [name, enabled] : rows)
        findChild<QWidget*>(QLatin1String(name))->setEnabled(enabled);
    // Only the active colour rows show a colour; the inactive buttons are cleared so they show no
    // stale value.
    if (gradient) {
        backgrCol_->clearColor();
        startCol_->setColor(DecodeInt(line, QStringLiteral("GradColor1")));
        endCol_->setColor(DecodeInt(line, QStringLiteral("GradColor2")));
    } else {
        backgrCol_->setColor(DecodeInt(line, QStringLiteral("BackgrColor")));
        startCol_->clearColor();
        endCol_->clearColor();
    }
}

BordersGroup::BordersGroup(const InspectorTexts& texts, QWidget* parent) : InspectorGroup(parent) {
    setObjectName(QStringLiteral("grBorders"));
    setTitle(texts.lblFrameBorders);
    RowBuilder rows(this, texts);
    bevel_ = rows.number(texts.lblBevel, QStringLiteral("Bevel4"), QStringLiteral("Apply_Bevel4"));
    border_ = rows.number(texts.lblBorder, QStringLiteral("Border4"), QStringLiteral("Apply_Border4"));
    color_ = rows.color(texts.msgColor, QStringLiteral("BTN_Color4"), QStringLiteral("Apply_Color4"));
    highlight_ =
        rows.color(texts.lblHighLight, QStringLiteral("BTN_HighLight4"), QStringLiteral("Apply_HighLight4"));
    shadow_ = rows.color(texts.lblShadow, QStringLiteral("BTN_Shadow4"), QStringLiteral("Apply_Shadow4"));
    innerStyle_ =
        rows.list(texts.lblInnerStyle, QStringLiteral("CB_InnerStyle4"), QStringLiteral("Apply_InnerStyle4"));
    outerStyle_ =
        rows.list(texts.lblOuterStyle, QStringLiteral("CB_OuterStyle4"), QStringLiteral("Apply_OuterStyle4"));
    addBorders_ = rows.check(texts.lblAddBorders, QStringLiteral("CHB_AddBorders4"),
                             QStringLiteral("Apply_AddBorders4"));
}

void BordersGroup::fill(const QString& backgroundLine, const QString& line) {
    // The ranges depend on both the background and the border line and are set before the values,
    // so a value is not held to the range of the line shown before.
    bevel_->spin()->setRange(BevelRange(backgroundLine, line));
    border_->spin()->setRange(BorderBandRange(backgroundLine, line));
    FillNumber(bevel_, DecodeInt(line, QStringLiteral("W1")));
    FillNumber(border_, DecodeInt(line, QStringLiteral("W2")));
    innerStyle_->setCurrentIndex(DecodeInt(line, QStringLiteral("InnerStyle")));
    outerStyle_->setCurrentIndex(DecodeInt(line, QStringLiteral("OuterStyle")));
    // AddBorders counts as on only at exactly 1; any other value counts as off.
    const bool borders = DecodeInt(line, QStringLiteral("AddBorders")) == 1;
    addBorders_->setChecked(borders);
    // Without borders every row but the check box is disabled; the arrows stay usable.
    for (QWidget* row : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Object names beginning with "Apply_" are the arrows, which this loop leaves as they are.
        if (!row->objectName().startsWith(QLatin1String("Apply_")))
            row->setEnabled(borders);
    }
    // The loop also disabled the direct child holding the check box, so it is enabled again here;
    // otherwise borders could never be switched back on.
    addBorders_->parentWidget()->setEnabled(true);
    showColors(line, borders, {{color_, "Col1"}, {highlight_, "Col2"}, {shadow_, "Col3"}});
}

} // namespace morlo
