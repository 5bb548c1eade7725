#pragma once
// The group of a picture object: placement, angle, transparency, auto size, the picture file and
// visibility.

#include "inspect/inspector_group.h"
#include "inspect/inspector_rows.h"
#include "inspect/inspector_texts.h"

class QCheckBox;
class QLabel;

namespace morlo {

struct Layer;
class NumberField;

class PictureGroup : public InspectorGroup {
public:
    PictureGroup(const InspectorTexts& texts, QWidget* parent);

    // Shows the picture object of `line` drawn on `layer`; placement and size are the layer's.
    void fill(const QString& line, const Layer& layer);

private:
    PlacementRows placement_;
    NumberField *angle_, *transp_;
    QCheckBox *autoSize_, *visible_;
    QLabel* fileName_;
};

} // namespace morlo
