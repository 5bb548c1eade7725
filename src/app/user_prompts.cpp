/*
 * Fills a UserPrompts with handlers that open message boxes and file dialogs over one parent, and
 * merges such a set with handlers given elsewhere. The handlers capture the parent, the temporary
 * folder and the texts pointer, and read the texts only when a dialog opens. The caller therefore
 * keeps all three alive as long as the prompts. gifSavePath is left empty here.
 */
#include "app/user_prompts.h"

#include "app/project_dialogs.h"
#include "app/recovery_dialog.h"
#include "lang/shown_texts.h"
#include "model/temp_folder.h"
#include "render/image_loading.h"
#include "render/render_context.h"
#include "widgets/modal_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace morlo {
namespace {

// A Qt-drawn file dialog run over the window that opened it; the chosen path, or empty.
QString RunFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& title,
                      const QString& start, const QString& filter) {
    QFileDialog dialog(parent, title, start, filter);
    dialog.setAcceptMode(mode);
    // Opening accepts only an existing file; saving also accepts a name that does not exist yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Cancelling and accepting with no file selected both give an empty path, which callers read
    // as cancelled.
    if (ExecModal(dialog, DialogOpener(parent)) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

UserPrompts DialogPrompts(QWidget* parent, TempFolder* temp, const ShownTexts* texts) {
    UserPrompts prompts;
    prompts.askYesNoCancel = [parent](const QString& question) {
        // The button pressed comes back as its StandardButton value cast to int; Yes is the
        // default button.
        return static_cast<int>(ShowMessage(parent, QMessageBox::Question, question, QString(),
                                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                            QMessageBox::Yes));
    };
    prompts.error = [parent](const QString& message, const QString& details) {
        ShowMessage(parent, QMessageBox::Critical, message, details);
    };
    prompts.warning = [parent](const QString& message) {
        ShowMessage(parent, QMessageBox::Warning, message);
    };
    prompts.information = [parent](const QString& message) {
        ShowMessage(parent, QMessageBox::Information, message);
    };
    prompts.offerSaveAs = [parent](const QString& message, const QString& details) {
        return ShowMessage(parent, QMessageBox::Warning, message, details,
                           QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Save) == QMessageBox::Save;
    };
    // The project dialogs preview the first frame of the selected file, which needs the temporary folder
    // for its pictures; without one they are plain file dialogs.
    const auto shown = [texts]() -> const ShownTexts& { return texts ? *texts : EnglishTexts(); };
    prompts.openProjectPath = [parent, temp, shown](const QString& startFolder) {
        // Without a temporary folder, the open filter lists both .mrp and .lbl, while saving below
        // offers only .mrp.
        if (!temp)
            return RunFileDialog(parent, QFileDialog::AcceptOpen, shown()["dlgOpenProject"], startFolder,
                                 shown()["dlgProjectFilter"] + QStringLiteral(" (*.mrp *.lbl)"));
        // A fresh render context is made on each call, with its temporary directory set to the
        // folder's path.
        RenderContext context;
        context.tempDir = temp->path();
        return GetOpenProjectPath(parent, startFolder, *temp, context, shown());
    };
    prompts.saveProjectPath = [parent, temp, shown](const QString& proposedPath) {
        if (!temp)
            return RunFileDialog(parent, QFileDialog::AcceptSave, shown()["dlgSaveProjectAs"], proposedPath,
                                 shown()["dlgProjectFilter"] + QStringLiteral(" (*.mrp)"));
        RenderContext context;
        context.tempDir = temp->path();
        return GetSaveProjectPath(parent, proposedPath, *temp, context, shown());
    };
    prompts.bmpSavePath = [parent, shown](const QString& proposedPath) {
        return GetBmpSavePath(parent, proposedPath, shown());
    };
    prompts.exportFolder = [parent, shown](const QString& startFolder) {
        return GetExportFolder(parent, startFolder, shown());
    };
    prompts.openPicturePath = [parent, shown](const QString& startFolder) {
        return RunFileDialog(parent, QFileDialog::AcceptOpen, shown()["dlgLoadPicture"], startFolder,
                             PictureFileFilter(shown()["msgAllGraphics"]));
    };
    prompts.chooseRecovery = [parent, shown](const std::vector<RecoveryEntry>& entries) {
        return AskRecovery(parent, entries, shown());
    };
    return prompts;
}

UserPrompts WithAnswersGiven(UserPrompts dialogs, const UserPrompts& given) {
    // take copies a handler only when the given one is set, so an empty entry in given leaves the
    // dialog handler in place.
    const auto take = [](auto& target, const auto& source) {
        if (source)
            target = source;
    };
    take(dialogs.askYesNoCancel, given.askYesNoCancel);
    take(dialogs.error, given.error);
    take(dialogs.warning, given.warning);
    take(dialogs.information, given.information);
    take(dialogs.offerSaveAs, given.offerSaveAs);
    // When given sets error but not offerSaveAs, the real save-as question is replaced by one that
    // reports through error and returns false, so the project is not saved elsewhere. If neither
    // is given, the real dialog stays.
    if (!given.offerSaveAs && given.error)
        dialogs.offerSaveAs = [error = given.error](const QString& message, const QString& details) {
            error(message, details);
            return false;
        };
    take(dialogs.openProjectPath, given.openProjectPath);
    take(dialogs.saveProjectPath, given.saveProjectPath);
    take(dialogs.bmpSavePath, given.bmpSavePath);
    take(dialogs.exportFolder, given.exportFolder);
    take(dialogs.openPicturePath, given.openPicturePath);
    take(dialogs.gifSavePath, given.gifSavePath);
    take(dialogs.chooseRecovery, given.chooseRecovery);
    return dialogs;
}

} // namespace morlo
