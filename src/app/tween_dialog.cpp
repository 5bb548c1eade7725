/*
 * Builds the tween form of three number boxes, a fill check box and an easing list, all labelled
 * from the shown texts. Every change of a box or of the check box reruns updateControls. That
 * turns fill off where it cannot apply, disables the count while filling, and enables OK only when
 * CheckTween accepts the request built from the current values.
 */
#include "app/tween_dialog.h"

#include "model/limits.h"
#include "widgets/modal_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace morlo {
namespace {

QSpinBox* NumberBox(QWidget* parent, const char* name, int minimum, int maximum, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

} // namespace

TweenDialog::TweenDialog(QWidget* parent, int frameCount, int startFrame, int endFrame,
                         const ShownTexts& texts, bool fillBetween)
    : QDialog(parent), frameCount_(frameCount) {
    setObjectName(QStringLiteral("frmTween"));
    setWindowTitle(texts["frmTween"]);
    // A project of zero frames still gets the range 1 to 1, so the clamps below never get a high
    // bound under the low one.
    const int frames = std::max(frameCount, 1);
    start_ = NumberBox(this, "E_TweenStart", 1, frames, std::clamp(startFrame, 1, frames));
    end_ = NumberBox(this, "E_TweenEnd", 1, frames, std::clamp(endFrame, 1, frames));
    // The count may add at most the frames left under kMaxFrames and starts at 5 or fewer: if
    // kMaxFrames were 100 and there were 98 frames, it would range from 0 to 2 and start at 2.
    count_ = NumberBox(this, "E_TweenCount", 0, std::max(0, limits::kMaxFrames - frameCount),
                       std::min(5, std::max(0, limits::kMaxFrames - frameCount)));
    fill_ = new QCheckBox(texts["lblTweenFill"], this);
    fill_->setObjectName(QStringLiteral("CB_TweenFill"));
    easing_ = new QComboBox(this);
    easing_->setObjectName(QStringLiteral("CB_TweenEasing"));
    for (const char* id : {"lblEaseLinear", "lblEaseIn", "lblEaseOut", "lblEaseInOut"})
        easing_->addItem(texts[id]);

    auto* form = new QFormLayout;
    const auto row = [&](const char* labelId, QWidget* field) {
        auto* label = new QLabel(texts[labelId], this);
        label->setTextFormat(Qt::PlainText); // a translation is text, never markup
        label->setObjectName(QLatin1String(labelId));
        label->setBuddy(field);
        // The accessible name drops every colon from the label text, so "Start:" is read as
        // "Start".
        field->setAccessibleName(texts.text(QLatin1String(labelId)).remove(QLatin1Char(':')));
        form->addRow(label, field);
    };
    row("lblTweenStart", start_);
    row("lblTweenEnd", end_);
    row("lblTweenCount", count_);
    form->addRow(QString(), fill_);
    row("lblTweenEasing", easing_);

    QDialogButtonBox* buttons =
        OkCancelButtons(*this, texts["msgOK"], texts["msgCancel"], QStringLiteral("btnTweenOK"),
                        QStringLiteral("btnTweenCancel"), &ok_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (QSpinBox* box : {start_, end_, count_})
        connect(box, &QSpinBox::valueChanged, this, &TweenDialog::updateControls);
    connect(fill_, &QCheckBox::toggled, this, &TweenDialog::updateControls);
    // Set after the connections, so that a toggle runs updateControls; the direct call below
    // covers the case where nothing toggled.
    fill_->setChecked(fillBetween);
    updateControls();
}

TweenRequest TweenDialog::request() const {
    TweenRequest request;
    request.startFrame = start_->value();
    request.endFrame = end_->value();
    request.inBetween = count_->value();
    request.fillBetween = fill_->isChecked();
    // The easing is the list index, so the order of the items added above must follow the order of
    // Easing's values.
    request.easing = static_cast<Easing>(easing_->currentIndex());
    return request;
}

void TweenDialog::updateControls() {
    // Filling needs a frame between the key frames; the count means nothing while filling.
    const bool canFill = end_->value() - start_->value() >= 2;
    fill_->setEnabled(canFill);
    if (!canFill && fill_->isChecked())
        fill_->setChecked(false);
    count_->setEnabled(!fill_->isChecked());
    ok_->setEnabled(CheckTween(frameCount_, request()) == TweenRefusal::None);
}

} // namespace morlo
