#pragma once
// The group of the four shape kinds: placement, transparency, colours, outline, fill, radius or points,
// visibility.

#include "inspect/inspector_group.h"
#include "inspect/inspector_rows.h"
#include "inspect/inspector_texts.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace morlo {

struct Layer;
class ColorButton;
class NumberField;

class ShapeGroup : public InspectorGroup {
public:
    ShapeGroup(const InspectorTexts& texts, QWidget* parent);

    // Shows the shape of `line` drawn on `layer`; placement and transparency are the layer's.
    void fill(const QString& line, const Layer& layer);

private:
    const InspectorTexts& texts_;
    PlacementRows placement_;
    NumberField *angle_, *transp_, *borderW_, *radius_;
    ColorButton *backgrCol_, *borderCol_, *startCol_, *endCol_;
    QComboBox* fill_;
    QCheckBox* visible_;
    QLabel* radiusLabel_;
};

} // namespace morlo
