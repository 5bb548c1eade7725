/*
 * Turns the general number dialog into the frame-delay dialog. DelayTexts supplies the title,
 * label and button captions in the current language along with fixed object names. DelayRange
 * borrows the limits of the frames inspector's first delay field, so the two inputs accept the
 * same values.
 */
#include "app/frame_delay_dialog.h"

#include "document/frame_rules.h"

namespace morlo {

namespace {

NumberDialogTexts DelayTexts(const ShownTexts& texts) {
    NumberDialogTexts shown;
    shown.objectName = QStringLiteral("frmFrameDelay");
    shown.title = texts["frmFrameDelay"];
    shown.label = texts["lblFrameDelay"];
    shown.labelName = QStringLiteral("lblFrameDelay");
    shown.fieldName = QStringLiteral("E_FrameDelay");
    shown.okText = texts["msgOK"];
    shown.cancelText = texts["msgCancel"];
    shown.okName = QStringLiteral("btnFrameDelayOK");
    shown.cancelName = QStringLiteral("btnFrameDelayCancel");
    return shown;
}

SpinRange DelayRange() {
    // The rule for E_Delay0 must exist, because its pointer is read without a check.
    return FindFrameFieldRule(QStringLiteral("E_Delay0"))->range;
}

} // namespace

FrameDelayDialog::FrameDelayDialog(QWidget* parent, int delayMs, const ShownTexts& texts)
    : NumberDialog(parent, DelayTexts(texts), DelayRange().min, DelayRange().max, 10, delayMs) {}

} // namespace morlo
