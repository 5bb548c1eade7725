/*
 * Builds and fills the inspector group of a text object, whose controls carry the suffix "2". The
 * constructor adds its rows through RowBuilder and creates two widgets itself: the font button and
 * the text field. The editing code finds controls by these names ("BTN_Font2", "BTN_FColor2",
 * "E_FSize2"), so they must stay unchanged. fill shows the line's values and the layer's
 * placement, and skips an unchanged text so the caret stays put. It also prepares the QFont that
 * the font dialog opens with through preparedFont.
 */
#include "inspect/text_group.h"

#include "color/color_button.h"
#include "inspect/inspector_rows.h"
#include "inspect/number_field.h"
#include "model/object_line.h"
#include "render/layer_stack.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace morlo {

TextGroup::TextGroup(const InspectorTexts& texts, QWidget* parent) : InspectorGroup(parent) {
    setObjectName(QStringLiteral("grText"));
    setTitle(texts.propText);
    RowBuilder rows(this, texts);
    placement_ = rows.placement(QStringLiteral("2"));
    transp_ = rows.number(texts.lblTransp, QStringLiteral("Transp2"), QStringLiteral("Apply_Transp2"));
    borderCol_ = rows.extraColor(QStringLiteral("BTN_BorderCol2"), texts.accBorderColor);
    borderW_ = rows.number(texts.lblBorder, QStringLiteral("BorderW2"), QStringLiteral("Apply_Border2"),
                           {borderCol_});
    // The editing code reads this button's colour for every change made in the inspector, so the
    // name "BTN_FColor2" must not change.
    fColor_ = rows.extraColor(QStringLiteral("BTN_FColor2"), texts.accFontColor);
    // The button is made here rather than by the rows, and the font size field is placed after it.
    // fontClicked finds it by "BTN_Font2" and reports the chosen font as a change coming from it.
    auto* fontButton = new QPushButton(texts.lblFont, this);
    fontButton->setObjectName(QStringLiteral("BTN_Font2"));
    fSize_ = rows.numberAfter(fontButton, texts.accFontSize, QStringLiteral("FSize2"),
                              QStringLiteral("Apply_Font2"), {fColor_});
    autoSize_ =
        rows.check(texts.lblAutoSize, QStringLiteral("CHB_AutoSize2"), QStringLiteral("Apply_AutoSize2"));
    fill_ = rows.list(texts.lblFill, QStringLiteral("CB_Fill2"), QStringLiteral("Apply_Fill2"));
    startCol_ =
        rows.color(texts.lblGradCol1, QStringLiteral("BTN_StartCol2"), QStringLiteral("Apply_StartCol2"));
    endCol_ = rows.color(texts.lblGradCol2, QStringLiteral("BTN_EndCol2"), QStringLiteral("Apply_EndCol2"));
    angle_ = rows.number(texts.lblAngle, QStringLiteral("Angle2"), QStringLiteral("Apply_Angle2"));
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("E_Text2"));
    // The text field stays left-to-right whatever direction the rest of the layout takes.
    text_->setLayoutDirection(Qt::LeftToRight);
    rows.textRow(text_, texts.lblText, QStringLiteral("Text2"), QStringLiteral("Apply_Text2"));
    spacing_ = rows.number(texts.lblSpacing, QStringLiteral("Spacing2"), QStringLiteral("Apply_Spacing2"));
    antialiasing_ = rows.check(texts.lblAntialiasing, QStringLiteral("CHB_Antialiasing2"),
                               QStringLiteral("Apply_Antialiasing2"));
    visible_ = rows.check(texts.lblVisible, QStringLiteral("CHB_Visible2"), QStringLiteral("Apply_Visible2"));
}

void TextGroup::fill(const QString& line, const Layer& layer) {
    // Every numeric key of the line is decoded as an integer through this helper.
    const auto value = [&line](const char* key) { return DecodeInt(line, QLatin1String(key)); };
    // Width and height are enabled again on each fill, before showSizeLock sets them from the
    // visibility and auto size flags.
    placement_.width->setEnabled(true);
    placement_.height->setEnabled(true);
    FillPlacement(placement_, layer);
    FillNumber(transp_, value("Transp"));
    FillNumber(borderW_, value("BorderW"));
    FillNumber(fSize_, value("FSize"));
    // In a text line the fill key is "Fill", whereas shapes store "FillType".
    fill_->setCurrentIndex(value("Fill"));
    FillNumber(angle_, value("Angle"));
    FillNumber(spacing_, value("Spacing"));

    const bool visible = value("Visible") == 1;
    const bool autoSize = value("AutoSize") == 1;
    visible_->setChecked(visible);
    autoSize_->setChecked(autoSize);
    setRowsEnabled(visible, {visible_->objectName(), QStringLiteral("Apply_Visible2")});
    showColors(line, visible,
               {{borderCol_, "BorderColor"},
                {fColor_, "FColor"},
                {startCol_, "GradColor1"},
                {endCol_, "GradColor2"}});
    showSizeLock(placement_.width, placement_.height, visible, autoSize);
    antialiasing_->setChecked(value("Antialiasing") == 1);
    // The same text is not set again: the caret stays where the user is typing.
    const QString text = DecodeText(line);
    if (text_->text() != text)
        text_->setText(text);

    // The font is built from the stored name alone; the style flags follow, each counting only
    // when its value is 1.
    font_ = QFont(DecodeStr(line, QStringLiteral("FName")));
    font_.setBold(value("FBold") == 1);
    font_.setItalic(value("FItalic") == 1);
    font_.setUnderline(value("FUnderline") == 1);
    font_.setStrikeOut(value("FStrikeout") == 1);
    // The size is read back from the spin after FillNumber, so the font gets the size shown. A
    // size of 0 or less leaves QFont's default point size.
    if (fSize_->spin()->position() > 0)
        font_.setPointSize(fSize_->spin()->position());
}

} // namespace morlo
