#include "app/frame_delay_dialog.h"

#include "document/frame_rules.h"
#include "widgets/modal_dialogs.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace morlo {

FrameDelayDialog::FrameDelayDialog(QWidget* parent, int delayMs, const ShownTexts& texts) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFrameDelay"));
    setWindowTitle(texts["frmFrameDelay"]);
    // The range of the frames inspector's delay field.
    const SpinRange range = FindFrameFieldRule(QStringLiteral("E_Delay0"))->range;
    delay_ = new QSpinBox(this);
    delay_->setObjectName(QStringLiteral("E_FrameDelay"));
    delay_->setRange(range.min, range.max);
    delay_->setSingleStep(10);
    delay_->setValue(std::clamp(delayMs, range.min, range.max));
    delay_->setAccessibleName(texts.text(QStringLiteral("lblFrameDelay")).remove(QLatin1Char(':')));
    auto* label = new QLabel(texts["lblFrameDelay"], this);
    label->setTextFormat(Qt::PlainText); // a translation is text, never markup
    label->setObjectName(QStringLiteral("lblFrameDelay"));
    label->setBuddy(delay_);
    auto* form = new QFormLayout;
    form->addRow(label, delay_);

    QDialogButtonBox* buttons =
        OkCancelButtons(*this, texts["msgOK"], texts["msgCancel"], QStringLiteral("btnFrameDelayOK"),
                        QStringLiteral("btnFrameDelayCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    delay_->selectAll();
}

int FrameDelayDialog::delayMs() const {
    return delay_->value();
}

} // namespace morlo
