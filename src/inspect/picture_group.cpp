/*
 * Builds and fills the inspector group of a picture object. The constructor lays out its rows
 * through RowBuilder and names each control with the suffix "3", the digit the editing code
 * appends to find this group's width and height fields. fill then shows the line's decoded values
 * beside the layer's placement, and the visibility and auto size flags decide which rows stay
 * usable.
 */
#include "inspect/picture_group.h"

#include "inspect/inspector_rows.h"
#include "inspect/number_field.h"
#include "model/object_line.h"
#include "render/layer_stack.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>

namespace morlo {

PictureGroup::PictureGroup(const InspectorTexts& texts, QWidget* parent) : InspectorGroup(parent) {
    setObjectName(QStringLiteral("grPicture"));
    setTitle(texts.propPicture);
    RowBuilder rows(this, texts);
    placement_ = rows.placement(QStringLiteral("3"));
    angle_ = rows.number(texts.lblAngle, QStringLiteral("Angle3"), QStringLiteral("Apply_Angle3"));
    transp_ = rows.number(texts.lblTransp, QStringLiteral("Transp3"), QStringLiteral("Apply_Transp3"));
    autoSize_ =
        rows.check(texts.lblAutoSize, QStringLiteral("CHB_AutoSize3"), QStringLiteral("Apply_AutoSize3"));
    rows.button(texts.lblLoad, QStringLiteral("BTN_Load3"), QStringLiteral("Apply_Load3"));
    fileName_ = rows.note(QStringLiteral("L_FName3"));
    visible_ = rows.check(texts.lblVisible, QStringLiteral("CHB_Visible3"), QStringLiteral("Apply_Visible3"));
}

void PictureGroup::fill(const QString& line, const Layer& layer) {
    FillPlacement(placement_, layer);
    FillNumber(angle_, DecodeInt(line, QStringLiteral("Angle")));
    FillNumber(transp_, DecodeInt(line, QStringLiteral("Transp")));
    // Only the name part of the stored path is shown; the folder is dropped.
    fileName_->setText(QFileInfo(DecodeStr(line, QStringLiteral("FileName"))).fileName());

    // Only the value 1 counts as visible or auto-sized; any other number leaves the box unchecked.
    const bool visible = DecodeInt(line, QStringLiteral("Visible")) == 1;
    const bool autoSize = DecodeInt(line, QStringLiteral("AutoSize")) == 1;
    visible_->setChecked(visible);
    autoSize_->setChecked(autoSize);
    // The visibility check and its apply button are named apart from the other rows here, so they
    // are not switched along with them when the picture is hidden.
    setRowsEnabled(visible, {visible_->objectName(), QStringLiteral("Apply_Visible3")});
    showSizeLock(placement_.width, placement_.height, visible, autoSize);
}

} // namespace morlo
