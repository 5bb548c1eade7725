#include "app/project_dialogs.h"

#include "widgets/modal_dialogs.h"

#include "app/project_preview.h"
#include "lang/shown_texts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <memory>

namespace morlo {

namespace {

// What tells the dialogs apart.
struct DialogSetup {
    const char* titleKey; // text id of the title
    const char* objectName;
    QFileDialog::AcceptMode acceptMode;
    QFileDialog::FileMode fileMode;
    const char* filterKey;     // text id of the filter's name; null: no filter (folders)
    const char* filterPattern; // " (*.mrp)"
    const char* defaultSuffix; // added to a name typed without one; null: none
};

const DialogSetup kOpenProject{
    "dlgOpenProject", "OpenDialog1", QFileDialog::AcceptOpen, QFileDialog::ExistingFile, "dlgProjectFilter",
    " (*.mrp *.lbl)", nullptr};
const DialogSetup kSaveProject{
    "dlgSaveProjectAs", "SaveDialog1", QFileDialog::AcceptSave, QFileDialog::AnyFile, "dlgProjectFilter",
    " (*.mrp)",         "mrp"};
const DialogSetup kSaveBmp{"dlgExportFrame",
                           "SaveBMPDialog1",
                           QFileDialog::AcceptSave,
                           QFileDialog::AnyFile,
                           "dlgBmpFilter",
                           " (*.bmp)",
                           "bmp"};
const DialogSetup kExportFolder{"msgSelectFolder",
                                "dcBrowseDialog1",
                                QFileDialog::AcceptOpen,
                                QFileDialog::Directory,
                                nullptr,
                                nullptr,
                                nullptr};

// A Qt-drawn file dialog: the same on every desktop, one we can add a panel to, resizable, and without a
// read-only box. Save dialogs ask before they overwrite a file (Qt's default, kept).
QFileDialog* MakeFileDialog(QWidget* parent, const DialogSetup& setup, const ShownTexts& texts) {
    auto* dialog = new QFileDialog(parent, texts[setup.titleKey]);
    dialog->setObjectName(QString::fromLatin1(setup.objectName));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setSizeGripEnabled(true);
    dialog->setAcceptMode(setup.acceptMode);
    dialog->setFileMode(setup.fileMode);
    if (setup.filterKey)
        dialog->setNameFilter(texts[setup.filterKey] + QLatin1String(setup.filterPattern));
    else
        dialog->setOption(QFileDialog::ShowDirsOnly);
    if (setup.defaultSuffix)
        dialog->setDefaultSuffix(QString::fromLatin1(setup.defaultSuffix));
    return dialog;
}

void StartIn(QFileDialog* dialog, const QString& folder) {
    if (!folder.isEmpty())
        dialog->setDirectory(folder);
}

// Puts the preview panel to the right of the file list and shows each selected file in it: the file
// clicked in the list (currentChanged) or the name typed or proposed in the file name field, which the
// list does not report until the folder has been read.
void AddPreview(QFileDialog* dialog, TempFolder& temp, const RenderContext& context,
                const ShownTexts& texts) {
    auto* preview = new ProjectPreview(temp, context, dialog);
    preview->setTexts(texts);
    preview->setMinimumWidth(220);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(dialog, &QFileDialog::currentChanged, preview, &ProjectPreview::showFile);
    if (auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        QObject::connect(nameEdit, &QLineEdit::textChanged, preview, [dialog, preview](const QString& name) {
            preview->showFile(name.isEmpty() ? QString() : dialog->directory().absoluteFilePath(name));
        });
    }
}

// Starts a save dialog in the folder of `proposedPath` with its name filled in.
void ProposePath(QFileDialog* dialog, const QString& proposedPath) {
    if (proposedPath.isEmpty())
        return;
    const QFileInfo info(proposedPath);
    if (info.dir().exists())
        dialog->setDirectory(info.absolutePath());
    dialog->selectFile(info.fileName());
}

QString RunForPath(QFileDialog* made) {
    std::unique_ptr<QFileDialog> dialog(made);
    if (ExecModal(*dialog, DialogOpener(dialog->parentWidget())) != QDialog::Accepted)
        return {};
    const QStringList files = dialog->selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

} // namespace

QFileDialog* MakeOpenProjectDialog(QWidget* parent, const QString& startFolder, TempFolder& temp,
                                   const RenderContext& context, const ShownTexts& texts) {
    QFileDialog* dialog = MakeFileDialog(parent, kOpenProject, texts);
    StartIn(dialog, startFolder);
    AddPreview(dialog, temp, context, texts);
    return dialog;
}

QString GetOpenProjectPath(QWidget* parent, const QString& startFolder, TempFolder& temp,
                           const RenderContext& context, const ShownTexts& texts) {
    return RunForPath(MakeOpenProjectDialog(parent, startFolder, temp, context, texts));
}

QFileDialog* MakeSaveProjectDialog(QWidget* parent, const QString& proposedPath, TempFolder& temp,
                                   const RenderContext& context, const ShownTexts& texts) {
    QFileDialog* dialog = MakeFileDialog(parent, kSaveProject, texts);
    AddPreview(dialog, temp, context, texts);
    ProposePath(dialog, proposedPath);
    return dialog;
}

QString GetSaveProjectPath(QWidget* parent, const QString& proposedPath, TempFolder& temp,
                           const RenderContext& context, const ShownTexts& texts) {
    return RunForPath(MakeSaveProjectDialog(parent, proposedPath, temp, context, texts));
}

QFileDialog* MakeBmpSaveDialog(QWidget* parent, const QString& proposedPath, const ShownTexts& texts) {
    QFileDialog* dialog = MakeFileDialog(parent, kSaveBmp, texts);
    ProposePath(dialog, proposedPath);
    return dialog;
}

QString GetBmpSavePath(QWidget* parent, const QString& proposedPath, const ShownTexts& texts) {
    return RunForPath(MakeBmpSaveDialog(parent, proposedPath, texts));
}

QFileDialog* MakeExportFolderDialog(QWidget* parent, const QString& startFolder, const ShownTexts& texts) {
    QFileDialog* dialog = MakeFileDialog(parent, kExportFolder, texts);
    StartIn(dialog, startFolder);
    return dialog;
}

QString GetExportFolder(QWidget* parent, const QString& startFolder, const ShownTexts& texts) {
    return RunForPath(MakeExportFolderDialog(parent, startFolder, texts));
}

ProjectPreview* PreviewOf(const QFileDialog* dialog) {
    return dialog ? dialog->findChild<ProjectPreview*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace morlo
