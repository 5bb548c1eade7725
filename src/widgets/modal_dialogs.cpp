#include "widgets/modal_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace morlo {
namespace {

// Whether a visible window of the program other than `dialog` stays on top of ordinary windows: a dialog
// that does not would open under it and block the program out of sight.
bool anyWindowStaysOnTop(const QWidget* dialog) {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window != dialog && window->isVisible() &&
            window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return true;
    }
    return false;
}

} // namespace

QWidget* DialogOpener(QWidget* fallback) {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return fallback ? fallback->window() : nullptr;
}

int ExecModal(QDialog& dialog, QWidget* opener) {
    QWidget* owner = opener ? opener->window() : nullptr;
    if (owner == &dialog)
        owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const QPointer<QWidget> ownParent = dialog.parentWidget();
    const Qt::WindowFlags ownFlags = dialog.windowFlags();
    Qt::WindowFlags flags = ownFlags;
    flags.setFlag(Qt::WindowStaysOnTopHint, anyWindowStaysOnTop(&dialog));
    if (owner && owner != ownParent)
        dialog.setParent(owner, flags);
    else if (flags != ownFlags)
        dialog.setWindowFlags(flags);
    // Without a position of its own a dialog centres itself on its parent's window as it shows, after it
    // took its final size (a message box sizes itself to its text only then).
    dialog.setAttribute(Qt::WA_Moved, false);
    const int result = dialog.exec();
    if (dialog.parentWidget() != ownParent && ownParent)
        dialog.setParent(ownParent, ownFlags);
    else if (dialog.windowFlags() != ownFlags)
        dialog.setWindowFlags(ownFlags);
    return result;
}

QMessageBox::StandardButton ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& message,
                                        const QString& details, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton, const QString& caption) {
    QWidget* opener = DialogOpener(parent);
    QMessageBox box(icon, caption, message, buttons, opener);
    // Messages carry file names and translated texts from files anyone may write: shown as they are, never
    // laid out as markup. The informative text has a label of its own, made when it is first set.
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(details);
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(ExecModal(box, opener));
}

QDialogButtonBox* OkCancelButtons(QDialog& dialog, const QString& okText, const QString& cancelText,
                                  const QString& okName, const QString& cancelName, QPushButton** ok) {
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* accept = buttons->addButton(okText, QDialogButtonBox::AcceptRole);
    accept->setObjectName(okName);
    accept->setDefault(true);
    QPushButton* reject = buttons->addButton(cancelText, QDialogButtonBox::RejectRole);
    reject->setObjectName(cancelName);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (ok)
        *ok = accept;
    return buttons;
}

} // namespace morlo
