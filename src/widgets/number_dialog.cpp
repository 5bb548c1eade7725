/*
 * Builds the number dialog: a spin box with the given range, step and start value, a plain-text
 * label as its buddy, and OK and Cancel from OkCancelButtons, in a fixed-size column; value()
 * reads the spin box after the dialog has run.
 */
#include "widgets/number_dialog.h"

#include "widgets/modal_dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace morlo {

NumberDialog::NumberDialog(QWidget* parent, const NumberDialogTexts& texts, int minimum, int maximum,
                           int step, int value)
    : QDialog(parent) {
    setObjectName(texts.objectName);
    setWindowTitle(texts.title);
    field_ = new QSpinBox(this);
    field_->setObjectName(texts.fieldName);
    field_->setRange(minimum, maximum);
    field_->setSingleStep(step);
    // The range is set first so the clamped value fits it: with 10..1000 a start of 5 becomes 10.
    // std::clamp needs minimum no greater than maximum.
    field_->setValue(std::clamp(value, minimum, maximum));
    // Every colon is removed, not just the last: "Delay (ms):" names the field "Delay (ms)".
    field_->setAccessibleName(QString(texts.label).remove(QLatin1Char(':')).trimmed());
    auto* label = new QLabel(texts.label, this);
    label->setTextFormat(Qt::PlainText); // a translation is text, never markup
    label->setObjectName(texts.labelName);
    label->setBuddy(field_);
    auto* form = new QFormLayout;
    form->addRow(label, field_);

    QDialogButtonBox* buttons =
        OkCancelButtons(*this, texts.okText, texts.cancelText, texts.okName, texts.cancelName);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The whole number starts selected, so typing replaces it.
    field_->selectAll();
}

int NumberDialog::value() const {
    return field_->value();
}

} // namespace morlo
