#include "app/user_prompts.h"

#include "app/project_dialogs.h"
#include "model/temp_folder.h"
#include "render/render_context.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace morlo {
namespace {

const QString kCaption = QStringLiteral("Morlo");

void messageBox(QWidget* parent, QMessageBox::Icon icon, const QString& message, const QString& details) {
    QMessageBox box(icon, kCaption, message, QMessageBox::Ok, parent);
    box.setInformativeText(details);
    box.exec();
}

} // namespace

UserPrompts DialogPrompts(QWidget* parent, TempFolder* temp) {
    UserPrompts prompts;
    prompts.askYesNoCancel = [parent](const QString& question) {
        return static_cast<int>(QMessageBox::question(
            parent, kCaption, question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
            QMessageBox::Yes));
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
    prompts.openProjectPath = [parent, temp](const QString& startFolder) {
        if (!temp)
            return QFileDialog::getOpenFileName(parent, QObject::tr("Open Project"), startFolder,
                                                QObject::tr("Morlo project files (*.mrp *.lbl)"));
        RenderContext context;
        context.tempDir = temp->path();
        return GetOpenProjectPath(parent, startFolder, *temp, context);
    };
    prompts.saveProjectPath = [parent, temp](const QString& proposedPath) {
        if (!temp)
            return QFileDialog::getSaveFileName(parent, QObject::tr("Save Project As"), proposedPath,
                                                QObject::tr("Morlo project files (*.mrp)"));
        RenderContext context;
        context.tempDir = temp->path();
        return GetSaveProjectPath(parent, proposedPath, *temp, context);
    };
    prompts.bmpSavePath = [parent](const QString& proposedPath) {
        return GetBmpSavePath(parent, proposedPath);
    };
    prompts.exportFolder = [parent](const QString& startFolder) {
        return GetExportFolder(parent, startFolder);
    };
    prompts.openPicturePath = [parent](const QString& startFolder) {
        return QFileDialog::getOpenFileName(
            parent, QObject::tr("Load Picture"), startFolder,
            QObject::tr("All graphics (*.bmp *.gif *.jpg *.jpeg *.png);;BMP (*.bmp);;GIF (*.gif);;"
                        "JPEG (*.jpg *.jpeg);;PNG (*.png)"));
    };
    return prompts;
}

} // namespace morlo
