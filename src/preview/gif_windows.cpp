/*
 * Builds the export dialog, the preview and the palette window over the main window and ties all
 * three to one GifOutput: the palette edits output_.OutputGIF, and the preview is drawn again from
 * it after each edit. The preview's shown and closed signals switch the export dialog's preview
 * state and announce whether Create GIF is available; closing the preview also hides the palette.
 * showResult runs after each created animation: it sets the proposed GIF name, shows the preview
 * and the palette, and moves the preview clear of the other windows.
 */
#include "preview/gif_windows.h"

#include "model/tool_window_placement.h"
#include "output/create_gif.h"
#include "preview/gif_export_dialog.h"
#include "preview/gif_preview_window.h"
#include "preview/palette_window.h"

#include <QDir>
#include <QFileInfo>
#include <QScreen>

namespace morlo {

QString GifFileNameFor(const QString& projectFileName) {
    if (projectFileName.isEmpty())
        return {};
    const QFileInfo info(projectFileName);
    const QString suffix = info.suffix();
    QString name = projectFileName;
    // Only the last suffix is removed with its dot: "work/demo.mlo" gives "work/demo.gif",
    // "work/archive.tar.gz" gives "work/archive.tar.gif", and "demo" gives "demo.gif".
    if (!suffix.isEmpty())
        name.chop(suffix.size() + 1);
    return name + QStringLiteral(".gif");
}

GifWindows::GifWindows(GifOutput& output, GifWindowServices services, QWidget* mainWindow) : output_(output) {
    // pickColor is copied before `services` is moved into the export dialog, because the palette
    // window needs it too.
    const auto pickColor = services.pickColor;
    export_ = new GifExportDialog(std::move(services), mainWindow);
    preview_ = new GifPreviewWindow(mainWindow);
    palette_ = new PaletteWindow(pickColor, mainWindow);
    export_->setOutput(&output_);
    palette_->setImage(&output_.OutputGIF);
    // The palette is given the preview so that its close event can refuse to close while the
    // preview shows.
    palette_->setPreviewWindow(preview_);

    connect(export_, &GifExportDialog::createGifRequested, this, &GifWindows::createGifRequested);
    connect(export_, &GifExportDialog::controlChanged, this, &GifWindows::controlChanged);
    // The QPointer checks skip windows that are already deleted.
    connect(preview_, &GifPreviewWindow::shown, this, [this] {
        if (export_)
            export_->setPreviewShown(true);
        emit createAvailableChanged(false);
    });
    connect(preview_, &GifPreviewWindow::closed, this, [this] {
        if (export_)
            export_->setPreviewShown(false);
        if (palette_)
            palette_->hide();
        emit createAvailableChanged(true);
    });
    // With -1 the preview takes the edited palette without being resized, recoloured or shown
    // again.
    connect(palette_, &PaletteWindow::paletteChanged, this, [this] {
        if (preview_)
            preview_->ShowGIF(output_.OutputGIF, -1);
    });
}

GifWindows::~GifWindows() {
    // The windows belong to the main window's screen but live no longer than this object, which holds
    // the animation they refer to.
    for (QWidget* window : std::initializer_list<QWidget*>{palette_, preview_, export_}) {
        if (window) {
            // Disconnecting first keeps any signal a window emits while it is being deleted from
            // reaching this object; windows already gone read as null and are skipped.
            window->disconnect(this);
            delete window;
        }
    }
}

GifExportDialog& GifWindows::exportDialog() const {
    return *export_;
}

GifPreviewWindow& GifWindows::preview() const {
    return *preview_;
}

PaletteWindow& GifWindows::palette() const {
    return *palette_;
}

void GifWindows::setTexts(const GifWindowTexts& texts) {
    export_->setTexts(texts);
    preview_->setTexts(texts);
    palette_->setTexts(texts);
    // A visible preview is drawn again with -1, so its status panes take the new language without
    // moving or resizing.
    if (preview_->isVisible())
        preview_->ShowGIF(output_.OutputGIF, -1);
}

void GifWindows::showResult(const QString& projectFileName, int desktopColor) {
    output_.GIFFileName = GifFileNameFor(projectFileName);
    preview_->setChosenQuality(output_.quality);
    preview_->ShowGIF(output_.OutputGIF, desktopColor);
    palette_->show();
    palette_->ShowPalette();
    // The preview stays on top: it must not hide the palette's cells or the export dialog's buttons.
    QList<QRect> keepVisible;
    // The frames of the palette and the export dialog, where visible, are the areas the preview is
    // placed clear of.
    for (const QWidget* window : std::initializer_list<const QWidget*>{palette_, export_}) {
        if (window && window->isVisible())
            keepVisible << window->frameGeometry();
    }
    const QScreen* screen = preview_->screen();
    const QRect placed =
        PlaceClearOf(preview_->frameGeometry(), keepVisible, screen ? screen->availableGeometry() : QRect());
    if (placed != preview_->frameGeometry())
        preview_->move(placed.topLeft());
}

void GifWindows::showFrameFields(const QString& backgroundLine) {
    export_->ShowFrameFields(backgroundLine);
    // The dialog is shown only when it is hidden, so a visible one stays where it is.
    if (export_->isHidden())
        export_->show();
}

void GifWindows::setProjectOpen(bool open) {
    export_->setProjectOpen(open);
    if (!open)
        export_->close();
}

bool GifWindows::createAvailable() const {
    return export_->createEnabled();
}

} // namespace morlo
