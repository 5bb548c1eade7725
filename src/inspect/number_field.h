#pragma once
// The number fields of the inspector: an edit field (E_*) that takes digits only, and beside it a pair of
// spin buttons (UD_*) that step the field's value within the spin's range. A spin click reports that the
// spin is about to change, then writes the new value into its field as an ordinary text change.

#include "document/number_field_rules.h"

#include <QLineEdit>
#include <QWidget>

class QToolButton;

namespace morlo {

class UpDown;

class NumberField : public QLineEdit {
    Q_OBJECT
public:
    // `rule` gives the object name, the typing length and the spin's first range.
    NumberField(const NumberFieldRule& rule, QWidget* parent = nullptr);

    const NumberFieldRule& rule() const { return rule_; }
    UpDown* spin() const { return spin_; }
    void setSpin(UpDown* spin) { spin_ = spin; }

    // Shows `text` as the value the project holds, unless the user is typing in the field: what the user
    // typed stays until the field is left, while the stored value may already follow the typing (the
    // default while the text is not a number). A value filled in during typing shows once the field is
    // left.
    void showValue(const QString& text);
    // True from the user's first keystroke in the field until the field loses the focus.
    bool isBeingTyped() const { return typing_; }

signals:
    // The Up or Down key asks the spin to step.
    void stepRequested(int delta);
    // The field lost the focus (not to a popup of its own): its leaving rules are due.
    void left();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    NumberFieldRule rule_;
    UpDown* spin_ = nullptr;
    bool typing_ = false;
};

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(NumberField* buddy, const QString& increaseName, const QString& decreaseName,
           QWidget* parent = nullptr);

    // The names of the two buttons for screen readers.
    void setButtonNames(const QString& increaseName, const QString& decreaseName);

    SpinRange range() const { return range_; }
    // Changes the range; the position is kept within it. The field is not touched.
    void setRange(SpinRange range);
    int position() const { return position_; }
    // The position within the range; the field is not touched.
    void setPosition(int value);
    // Moves by `delta` from the field's present value: reports changing(), then writes the field.
    void step(int delta);

signals:
    void changing();

private:
    NumberField* buddy_;
    QToolButton* up_;
    QToolButton* down_;
    SpinRange range_;
    int position_ = 0;
};

} // namespace morlo
