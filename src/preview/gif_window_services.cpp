#include "preview/gif_window_services.h"

#include "preview/gif_window_texts.h"
#include "widgets/modal_dialogs.h"

#include "widgets/plain_text.h"
#include <QFileDialog>
#include <QFileInfo>
#include <memory>

namespace morlo {
namespace {

// The save dialog of "Save GIF...": Qt-drawn like the editor's other file dialogs, asking before it
// replaces a file (Qt's default, kept), and adding ".gif" to a name typed without a suffix.
QString GetGifSavePath(QWidget* parent, const QString& proposedPath, const QString& title,
                       const QString& filter) {
    auto dialog = std::make_unique<QFileDialog>(parent, title);
    dialog->setObjectName(QStringLiteral("SaveGIFDialog1"));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(filter);
    dialog->setDefaultSuffix(QStringLiteral("gif"));
    if (!proposedPath.isEmpty()) {
        const QFileInfo info(proposedPath);
        if (info.dir().exists())
            dialog->setDirectory(info.absolutePath());
        dialog->selectFile(info.fileName());
    }
    if (ExecModal(*dialog, DialogOpener(parent)) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().first();
}

} // namespace

GifWindowServices WithDefaultDialogs(GifWindowServices services, QWidget* parent,
                                     const GifWindowTexts& texts) {
    if (!services.saveGifPath) {
        services.saveGifPath = [parent, &texts](const QString& proposedPath) {
            return GetGifSavePath(parent, proposedPath, texts.saveGifTitle,
                                  texts.gifFilter + QStringLiteral(" (*.gif)"));
        };
    }
    if (!services.information) {
        services.information = [parent](const QString& message) {
            ShowMessage(parent, QMessageBox::Information, message);
        };
    }
    if (!services.error) {
        services.error = [parent](const QString& message, const QString& details) {
            ShowMessage(parent, QMessageBox::Critical, message, details);
        };
    }
    if (!services.pickColor)
        services.pickColor = [](int) { return std::optional<int>(); };
    return services;
}

} // namespace morlo
