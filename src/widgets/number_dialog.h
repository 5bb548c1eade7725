#pragma once
// A dialog that asks for one whole number in a range: a labelled spin box over OK and Cancel.

#include <QDialog>
#include <QString>

class QSpinBox;

namespace morlo {

struct NumberDialogTexts {
    QString objectName; // the dialog's
    QString title;
    // The label's text ("Delay (ms):"), shown as plain text; without its colon it names the field.
    QString label;
    QString labelName;
    QString fieldName;
    QString okText;
    QString cancelText;
    QString okName;
    QString cancelName;
};

class NumberDialog : public QDialog {
    Q_OBJECT
public:
    // Starts at `value` (held within minimum..maximum); the arrows step by `step`.
    NumberDialog(QWidget* parent, const NumberDialogTexts& texts, int minimum, int maximum, int step,
                 int value);
    int value() const;

private:
    QSpinBox* field_;
};

} // namespace morlo
