/*
 * Builds and fills the one inspector group shared by the shape kinds, whose controls carry the
 * suffix "1". The constructor creates every row once, including the radius row. fill decodes the
 * kind from the line and uses it to pick the title, the radius row's label and whether that row
 * shows. It sets the spin ranges for this shape before writing any value into them. It then shows
 * the line's values, the layer's placement and transparency, and the four colours.
 */
#include "inspect/shape_group.h"

#include "color/color_button.h"
#include "document/property_rules.h"
#include "inspect/inspector_rows.h"
#include "inspect/number_field.h"
#include "model/object_line.h"
#include "render/layer_stack.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace morlo {

// texts_ is kept as a reference, so the texts must outlive the group: fill reads its titles and
// labels from them on every call.
ShapeGroup::ShapeGroup(const InspectorTexts& texts, QWidget* parent) : InspectorGroup(parent), texts_(texts) {
    setObjectName(QStringLiteral("grEllipse"));
    RowBuilder rows(this, texts);
    placement_ = rows.placement(QStringLiteral("1"));
    angle_ = rows.number(texts.lblAngle, QStringLiteral("Angle1"), QStringLiteral("Apply_Angle1"));
    transp_ = rows.number(texts.lblTransp, QStringLiteral("Transp1"), QStringLiteral("Apply_Transp1"));
    backgrCol_ =
        rows.color(texts.lblBackCol, QStringLiteral("BTN_BckgrCol1"), QStringLiteral("Apply_BckgrCol1"));
    // The border colour button is created on its own and handed to the outline row below, which
    // takes it as an extra widget.
    borderCol_ = rows.extraColor(QStringLiteral("BTN_BorderCol1"), texts.accBorderColor);
    borderW_ = rows.number(texts.lblBorder, QStringLiteral("BorderW1"), QStringLiteral("Apply_Border1"),
                           {borderCol_});
    fill_ = rows.list(texts.lblFill, QStringLiteral("CB_Fill1"), QStringLiteral("Apply_Fill1"));
    startCol_ =
        rows.color(texts.lblGradCol1, QStringLiteral("BTN_StartCol1"), QStringLiteral("Apply_StartCol1"));
    endCol_ = rows.color(texts.lblGradCol2, QStringLiteral("BTN_EndCol1"), QStringLiteral("Apply_EndCol1"));
    radius_ = rows.number(texts.lblRadius, QStringLiteral("Radius1"), QStringLiteral("Apply_Radius1"));
    // The radius label is looked up by name among the children the row builder made; fill uses it
    // without a null check.
    radiusLabel_ = findChild<QLabel*>(QStringLiteral("L_Radius1"));
    visible_ = rows.check(texts.lblVisible, QStringLiteral("CHB_Visible1"), QStringLiteral("Apply_Visible1"));
}

void ShapeGroup::fill(const QString& line, const Layer& layer) {
    const ObjectKind kind = KindForInspector(line);
    switch (kind) {
    case ObjectKind::Rectangle:
        setTitle(texts_.propRect);
        break;
    case ObjectKind::RoundedRectangle:
        setTitle(texts_.propRndRect);
        break;
    case ObjectKind::Polygon:
        setTitle(texts_.propPolygon);
        break;
    // Any kind not matched above, the ellipse included, gets the ellipse title.
    default:
        setTitle(texts_.propEllipse);
        break;
    }
    const bool hasRadius = kind == ObjectKind::RoundedRectangle || kind == ObjectKind::Polygon;
    // A polygon keeps its point count in the same Radius value, so only the label changes between
    // the two kinds.
    radiusLabel_->setText(kind == ObjectKind::Polygon ? texts_.lblPoints : texts_.lblRadius);
    // For rectangles and ellipses, the label, the field's row widget and the apply button are
    // hidden together.
    for (QWidget* w : {static_cast<QWidget*>(radiusLabel_), radius_->parentWidget(),
                       findChild<QWidget*>(QStringLiteral("Apply_Radius1"))})
        w->setVisible(hasRadius);
    // The range is set before FillNumber, so the value is measured against this shape's range and
    // not the one left by the shape shown before.
    if (hasRadius) {
        radius_->spin()->setRange(RadiusRange(line));
        FillNumber(radius_, DecodeInt(line, QStringLiteral("Radius")));
    }
    // The outline's limit follows the shown shape, so that a limit left from another object never hides
    // this one's value.
    borderW_->spin()->setRange(ShapeBorderRange(line));

    FillPlacement(placement_, layer);
    FillNumber(angle_, DecodeInt(line, QStringLiteral("Angle")));
    // Transparency comes from the layer, while the angle and outline width come from the line.
    FillNumber(transp_, layer.transparency);
    FillNumber(borderW_, DecodeInt(line, QStringLiteral("BorderW")));
    // The FillType number is used directly as the list index.
    fill_->setCurrentIndex(DecodeInt(line, QStringLiteral("FillType")));

    const bool visible = DecodeInt(line, QStringLiteral("Visible")) == 1;
    visible_->setChecked(visible);
    setRowsEnabled(visible, {visible_->objectName(), QStringLiteral("Apply_Visible1")});
    // Each button is paired with the key of its colour in the line, and the visibility flag is
    // passed along with them.
    showColors(line, visible,
               {{backgrCol_, "BackgrColor"},
                {borderCol_, "BorderColor"},
                {startCol_, "GradColor1"},
                {endCol_, "GradColor2"}});
}

} // namespace morlo
