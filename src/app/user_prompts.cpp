#include "app/user_prompts.h"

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

UserPrompts DialogPrompts(QWidget* parent) {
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
    prompts.openProjectPath = [parent](const QString& startFolder) {
        return QFileDialog::getOpenFileName(parent, QObject::tr("Open Project"), startFolder,
                                            QObject::tr("Morlo project files (*.mrp *.lbl)"));
    };
    prompts.saveProjectPath = [parent](const QString& proposedPath) {
        return QFileDialog::getSaveFileName(parent, QObject::tr("Save Project As"), proposedPath,
                                            QObject::tr("Morlo project files (*.mrp)"));
    };
    prompts.bmpSavePath = [parent](const QString& proposedPath) {
        return QFileDialog::getSaveFileName(parent, QObject::tr("Export Frame to BMP File"), proposedPath,
                                            QStringLiteral("BMP (*.bmp)"));
    };
    prompts.exportFolder = [parent](const QString& startFolder) {
        return QFileDialog::getExistingDirectory(parent, QObject::tr("Select folder:"), startFolder);
    };
    return prompts;
}

} // namespace morlo
