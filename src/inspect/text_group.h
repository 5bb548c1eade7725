#pragma once
// The group of a text object: placement, transparency, the extruded border, the font, auto size, fill,
// angle, the text itself, spacing, antialiasing and visibility.

#include "inspect/inspector_group.h"
#include "inspect/inspector_rows.h"
#include "inspect/inspector_texts.h"

#include <QFont>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace morlo {

struct Layer;
class ColorButton;
class NumberField;

class TextGroup : public InspectorGroup {
public:
    TextGroup(const InspectorTexts& texts, QWidget* parent);

    // Shows the text object of `line` drawn on `layer`; placement and size are the layer's.
    void fill(const QString& line, const Layer& layer);
    // The font the font dialog opens with, prepared by the last fill.
    const QFont& preparedFont() const { return font_; }
    QLineEdit* textField() const { return text_; }

private:
    PlacementRows placement_;
    NumberField *transp_, *borderW_, *fSize_, *angle_, *spacing_;
    ColorButton *borderCol_, *fColor_, *startCol_, *endCol_;
    QCheckBox *autoSize_, *antialiasing_, *visible_;
    QComboBox* fill_;
    QLineEdit* text_;
    QFont font_;
};

} // namespace morlo
