#include "app/user_prompts.h"

#include "app/plain_text.h"
#include "app/project_dialogs.h"
#include "app/recovery_dialog.h"
#include "lang/shown_texts.h"
#include "model/temp_folder.h"
#include "render/render_context.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace morlo {
namespace {

const QString kCaption = QStringLiteral("Morlo");

void messageBox(QWidget* parent, QMessageBox::Icon icon, const QString& message, const QString& details) {
    ShowPlainMessage(parent, icon, kCaption, message, details);
}

} // namespace

UserPrompts DialogPrompts(QWidget* parent, TempFolder* temp, const ShownTexts* texts) {
    UserPrompts prompts;
    prompts.askYesNoCancel = [parent](const QString& question) {
        return ShowPlainMessage(parent, QMessageBox::Question, kCaption, question, QString(),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    };
    prompts.error = [parent](const QString& message, const QString& details) {
        messageBox(parent, QMessageBox::Critical, message, details);
    };
    prompts.warning = [parent](const QString& message) {
        messageBox(parent, QMessageBox::Warning, message, {});
    };
    prompts.information = [parent](const QString& message) {
        messageBox(parent, QMessageBox::Information, message, {});
    };
    // The project dialogs preview the first frame of the selected file, which needs the temporary folder
    // for its pictures; without one they are plain file dialogs.
    const auto shown = [texts]() -> const ShownTexts& { return texts ? *texts : EnglishTexts(); };
    prompts.openProjectPath = [parent, temp, shown](const QString& startFolder) {
        if (!temp)
            return QFileDialog::getOpenFileName(parent, shown()["dlgOpenProject"], startFolder,
                                                shown()["dlgProjectFilter"] +
                                                    QStringLiteral(" (*.mrp *.lbl)"));
        RenderContext context;
        context.tempDir = temp->path();
        return GetOpenProjectPath(parent, startFolder, *temp, context, shown());
    };
    prompts.saveProjectPath = [parent, temp, shown](const QString& proposedPath) {
        if (!temp)
            return QFileDialog::getSaveFileName(parent, shown()["dlgSaveProjectAs"], proposedPath,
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
        return QFileDialog::getOpenFileName(
            parent, shown()["dlgLoadPicture"], startFolder,
            shown()["msgAllGraphics"] +
                QStringLiteral(" (*.bmp *.gif *.jpg *.jpeg *.png);;BMP (*.bmp);;GIF (*.gif);;"
                               "JPEG (*.jpg *.jpeg);;PNG (*.png)"));
    };
    prompts.chooseRecovery = [parent, shown](const std::vector<RecoveryEntry>& entries) {
        return AskRecovery(parent, entries, shown());
    };
    return prompts;
}

} // namespace morlo
