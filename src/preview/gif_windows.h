#pragma once
// The three windows of GIF output (export dialog, preview, palette) and the rules that tie them together:
// the preview shows each new animation with the palette beside it; while the preview shows, "Create GIF"
// is unavailable and "Save GIF..." available; closing the preview hides the palette; a palette edit shows
// at once in the preview. The main window owns one of these for the life of the program, runs CreateGIF
// when asked, and routes the dialog's control changes to the frame-level property rules.

#include "preview/gif_window_services.h"
#include "preview/gif_window_texts.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

class QWidget;

namespace morlo {

class GifExportDialog;
class GifPreviewWindow;
class PaletteWindow;
struct GifOutput;

class GifWindows : public QObject {
    Q_OBJECT
public:
    // The windows float above `mainWindow`. `output` is the animation they show, edit and save; it must
    // outlive this object.
    GifWindows(GifOutput& output, GifWindowServices services, QWidget* mainWindow);
    ~GifWindows() override;

    GifExportDialog& exportDialog() const;
    GifPreviewWindow& preview() const;
    PaletteWindow& palette() const;

    void setTexts(const GifWindowTexts& texts);

    // After a create-GIF run on the project saved as `projectFileName`: "Save GIF..." will propose that
    // name with ".gif"; the preview shows the animation on `desktopColor`; the palette shows its table.
    void showResult(const QString& projectFileName, int desktopColor);

    // ShowProperties: the export dialog shows the frame's settings, and itself when it is hidden.
    void showFrameFields(const QString& backgroundLine);
    // Whether a project window is open; without one the export dialog closes.
    void setProjectOpen(bool open);

    // "Create GIF" may run: false while the preview shows.
    bool createAvailable() const;

signals:
    void createGifRequested();
    void controlChanged(const QString& source, const QVariant& value);
    void createAvailableChanged(bool available);

private:
    GifOutput& output_;
    QPointer<GifExportDialog> export_;
    QPointer<GifPreviewWindow> preview_;
    QPointer<PaletteWindow> palette_;
};

// The name "Save GIF..." proposes for a project file: its extension replaced by ".gif" (one added when
// it has none); empty for an empty name.
QString GifFileNameFor(const QString& projectFileName);

} // namespace morlo
