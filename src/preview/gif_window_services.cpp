/*
 * Fills the empty members of a GifWindowServices with real dialogs: Qt-drawn save dialogs for GIF,
 * WebP and APNG, a progress-window run of BuildAnimationFile, and message boxes over the parent.
 * Members already set are kept, so a caller can replace any single service and leave the rest to
 * the defaults. Each filled lambda captures `parent` and a reference to `texts`, so titles and
 * filters are read only when a dialog opens. pickColor gets no real dialog here; left empty, it
 * becomes a function that always answers nothing.
 */
#include "preview/gif_window_services.h"

#include "preview/gif_window_texts.h"
#include "widgets/modal_dialogs.h"
#include "widgets/progress_window.h"
#include "widgets/run_with_progress.h"

#include "widgets/plain_text.h"
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <memory>

namespace morlo {
namespace {

// The save dialog of "Save GIF..." (and of the other animation formats): Qt-drawn like the editor's other
// file dialogs, asking before it replaces a file (Qt's default, kept), and adding `suffix` to a name typed
// without one.
QString GetGifSavePath(QWidget* parent, const QString& proposedPath, const QString& title,
                       const QString& filter, const QString& suffix = QStringLiteral("gif"),
                       const QString& objectName = QStringLiteral("SaveGIFDialog1")) {
    // Owned by the unique_ptr, so the dialog is deleted when the function returns, whichever
    // return that is.
    auto dialog = std::make_unique<QFileDialog>(parent, title);
    dialog->setObjectName(objectName);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(filter);
    // The suffix is added only to a name typed without one: "anim" is saved as "anim.gif", while
    // "anim.png" stays as typed.
    dialog->setDefaultSuffix(suffix);
    if (!proposedPath.isEmpty()) {
        const QFileInfo info(proposedPath);
        // The proposed folder is used only when it exists; otherwise the dialog keeps its own
        // start folder, but the proposed file name is still filled in.
        if (info.dir().exists())
            dialog->setDirectory(info.absolutePath());
        dialog->selectFile(info.fileName());
    }
    // Cancel, or an accept with no selected file, both give an empty path, which callers read as a
    // cancel.
    if (ExecModal(*dialog, DialogOpener(parent)) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().first();
}

} // namespace

GifWindowServices WithDefaultDialogs(GifWindowServices services, QWidget* parent,
                                     const GifWindowTexts& texts) {
    // Only missing members are filled, so a member set by the caller, such as a test's fixed
    // answer, is kept.
    if (!services.saveGifPath) {
        services.saveGifPath = [parent, &texts](const QString& proposedPath) {
            return GetGifSavePath(parent, proposedPath, texts.saveGifTitle,
                                  texts.gifFilter + QStringLiteral(" (*.gif)"));
        };
    }
    if (!services.saveAnimationPath) {
        services.saveAnimationPath = [parent, &texts](const QString& proposedPath, AnimationFormat format) {
            // Any format other than WebP takes the APNG title, filter and dialog name; the suffix
            // comes from AnimationFileSuffix, so the filter and the default suffix always match.
            const bool webp = format == AnimationFormat::WebP;
            const QString suffix = AnimationFileSuffix(format);
            return GetGifSavePath(
                parent, proposedPath, webp ? texts.saveWebpTitle : texts.saveApngTitle,
                (webp ? texts.webpFilter : texts.apngFilter) + QStringLiteral(" (*.%1)").arg(suffix), suffix,
                webp ? QStringLiteral("SaveWebPDialog") : QStringLiteral("SaveAPNGDialog"));
        };
    }
    if (!services.buildAnimation) {
        // One progress window of its own, made on first use, modal to the window the GIF windows float
        // above.
        auto progress = std::make_shared<QPointer<ProgressWindow>>();
        services.buildAnimation = [parent, &texts, progress](const OutputSource& source,
                                                             AnimationFileRequest request) {
            if (!*progress) {
                // The progress window is owned by the parent's parent widget when there is one,
                // else by the parent itself.
                QWidget* owner = parent->parentWidget() ? parent->parentWidget() : parent;
                *progress = new ProgressWindow(owner);
                (*progress)->setObjectName(QStringLiteral("frmAnimationProgress"));
            }
            (*progress)->setTexts(texts.accProgress, texts.msgCancel);
            AnimationFileResult result;
            const bool finished =
                RunWithProgress(**progress, texts.frmSaveAnimation,
                                [&](const ProgressReports& report, const std::atomic<bool>& cancel) {
                                    // The request carries the run's progress report and cancel
                                    // flag, so BuildAnimationFile can report its progress and stop
                                    // when Cancel is pressed.
                                    request.progress = report.percent;
                                    request.cancel = &cancel;
                                    // Running out of memory while building becomes an error result
                                    // instead of an exception leaving the run.
                                    try {
                                        result = BuildAnimationFile(source, request);
                                    } catch (const std::bad_alloc&) {
                                        result = AnimationFileResult{};
                                        result.error =
                                            QStringLiteral("There is not enough memory to build the frames.");
                                    }
                                });
            // When the run did not finish, any partial result is replaced by a fresh one marked
            // cancelled.
            if (!finished) {
                result = AnimationFileResult{};
                result.cancelled = true;
            }
            return result;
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
