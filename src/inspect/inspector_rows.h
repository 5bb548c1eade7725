#pragma once
// Building the rows of an inspector group: a label, the row's controls and its arrow button on one line of
// a grid, every control with its object name (the name tests and translations find it by) and named for
// screen readers by its label.

#include "inspect/inspector_texts.h"

#include <QString>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace morlo {

class ApplyArrow;
class ColorButton;
class NumberField;
struct Layer;

// The Left, Top, Width and Height rows of an object group.
struct PlacementRows {
    NumberField* left = nullptr;
    NumberField* top = nullptr;
    NumberField* width = nullptr;
    NumberField* height = nullptr;
};

class RowBuilder {
public:
    RowBuilder(QGroupBox* box, const InspectorTexts& texts);
    // Names the rows (see NameRows) once they are all placed.
    ~RowBuilder();

    // Label "L_<row>", field "E_<row>" with its spin "UD_<row>", then `extras`, and the arrow.
    NumberField* number(const QString& labelText, const QString& row, const QString& arrow,
                        std::initializer_list<QWidget*> extras = {});
    // A number field whose row starts with `lead` (a button) where other rows have their label; the field
    // is named `accessibleName` for screen readers.
    NumberField* numberAfter(QWidget* lead, const QString& accessibleName, const QString& row,
                             const QString& arrow, std::initializer_list<QWidget*> extras);
    // Label "L_<name without BTN_>" and a colour button that fills the row.
    ColorButton* color(const QString& labelText, const QString& name, const QString& arrow);
    // A colour button to put among a row's extras.
    ColorButton* extraColor(const QString& name, const QString& accessibleName);
    QComboBox* list(const QString& labelText, const QString& name, const QString& arrow);
    QCheckBox* check(const QString& text, const QString& name, const QString& arrow);
    QPushButton* button(const QString& text, const QString& name, const QString& arrow);
    // A label across the row, under the previous one (the picture's file name).
    QLabel* note(const QString& name);
    // A free-text field (the text of a text object).
    QWidget* textRow(QWidget* field, const QString& labelText, const QString& row, const QString& arrow);

    // The four placement rows of group `group` ("1", "2" or "3").
    PlacementRows placement(const QString& group);

    QGroupBox* box() const { return box_; }

private:
    QLabel* label(const QString& text, const QString& name);
    // Puts a row on the grid: the label, the controls under the other rows' controls (or across the label
    // column too), the arrow.
    void place(QLabel* label, QWidget* controls, const QString& arrow, bool acrossLabels = false,
               QWidget* lead = nullptr);
    QWidget* controls(std::initializer_list<QWidget*> widgets);
    // A field, its spin and `extras` in one holder (*holder); returns the field.
    NumberField* numberControls(const QString& row, std::initializer_list<QWidget*> extras, QWidget** holder);

    QGroupBox* box_;
    const InspectorTexts& texts_;
    QGridLayout* grid_;
    int row_ = 0;
};

// Names every row of an inspector group for screen readers from what it shows: a field by its label, the
// spin and the holder of a row likewise, a check box's or button's row by its caption, and the row's arrow
// "<applyToAll>: <row>", with `applyToAll` as its hint. Run again after the texts changed.
void NameRows(QGroupBox* box, const QString& applyToAll);

// Shows `value` in a number field as the inspector fills fields: the spin takes the value within its range,
// then the field shows the spin's position.
void FillNumber(NumberField* field, int value);
// Shows the layer's position and display size in the placement rows.
void FillPlacement(const PlacementRows& rows, const Layer& layer);

} // namespace morlo
