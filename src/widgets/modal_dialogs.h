#pragma once
// Modal dialogs and message boxes that open where the user sees them: as children of the window that
// opened them (so that window managers keep them above it and screen readers find them there), above any
// of the program's stay-on-top windows (the GIF preview, the inspectors), and centred on their opener.

#include <QMessageBox>

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QWidget;

namespace morlo {

// The window a dialog opened now belongs to: the modal dialog in front, else the program's active window,
// else `fallback`'s window (may be null).
QWidget* DialogOpener(QWidget* fallback);

// Runs `dialog` modally over `opener`'s window and returns its result. The dialog is made a child of that
// window for as long as it shows (its own parent and flags come back afterwards, so a dialog kept for the
// program's life may open over different windows), stays on top while any window of the program does, and
// is centred on the opener's window within its screen.
int ExecModal(QDialog& dialog, QWidget* opener);

// A message box with the caption "Morlo" (or `caption`) and `buttons`, run by ExecModal over the opener
// found from `parent`; returns the button chosen.
QMessageBox::StandardButton ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& message,
                                        const QString& details = QString(),
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                        const QString& caption = QStringLiteral("Morlo"));

// The OK and Cancel buttons of `dialog` (OK the default one), named `okName` and `cancelName`, which accept
// and reject it. `*ok` receives the OK button when given.
QDialogButtonBox* OkCancelButtons(QDialog& dialog, const QString& okText, const QString& cancelText,
                                  const QString& okName, const QString& cancelName,
                                  QPushButton** ok = nullptr);

} // namespace morlo
