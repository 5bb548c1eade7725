#pragma once
// The questions and messages the main window puts to the user, and the file dialogs it opens. The editor
// uses the real message boxes and dialogs; tests put answers of their own in their place.

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace morlo {

struct RecoveryEntry;
enum class RecoveryChoice;

struct UserPrompts {
    // Yes, No or Cancel (QMessageBox::StandardButton) to a question with the caption "Morlo".
    std::function<int(const QString& question)> askYesNoCancel;
    // Message boxes with the caption "Morlo"; `details` (may be empty) is shown below the message.
    std::function<void(const QString& message, const QString& details)> error;
    std::function<void(const QString& message)> warning;
    std::function<void(const QString& message)> information;
    // A project could not be saved: `message` and `details` say why; true when the user wants to save it
    // under another name.
    std::function<bool(const QString& message, const QString& details)> offerSaveAs;
    // File dialogs; each returns the chosen path, or an empty text when the user cancelled.
    std::function<QString(const QString& startFolder)> openProjectPath;
    std::function<QString(const QString& proposedPath)> saveProjectPath;
    std::function<QString(const QString& proposedPath)> bmpSavePath;
    std::function<QString(const QString& startFolder)> exportFolder;
    // "Save GIF..." of the export dialog, opened on the proposed path; left empty here, the GIF windows
    // open their own save dialog.
    std::function<QString(const QString& proposedPath)> gifSavePath;
    // The picture of a new picture object: BMP, GIF, JPEG or PNG.
    std::function<QString(const QString& startFolder)> openPicturePath;
    // At start, when ended copies left unsaved work: restore it all, discard it all, or decide later.
    std::function<RecoveryChoice(const std::vector<RecoveryEntry>& entries)> chooseRecovery;
};

class TempFolder;

class ShownTexts;

// Message boxes and file dialogs over `parent`; the project dialogs preview files with the pictures put
// into `temp` (may be null: no preview). The dialogs take their titles and filters from `texts` as they
// stand when a dialog opens (null: English).
UserPrompts DialogPrompts(QWidget* parent, TempFolder* temp, const ShownTexts* texts = nullptr);

// `dialogs` with every prompt that `given` holds put in its place (tests answer through these). Answers given
// without the save-elsewhere question still must not meet a real dialog: the message goes to the given
// error prompt and the project is not saved elsewhere.
UserPrompts WithAnswersGiven(UserPrompts dialogs, const UserPrompts& given);

} // namespace morlo
