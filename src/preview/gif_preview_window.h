#pragma once
// The GIF preview window: plays the animation of the last "Create GIF" run on the project's
// desktop colour, with its size, file size, frame count and colour count in four status panes. The
// window plays a copy of the animation taken by ShowGIF, so it never reads an animation that is being
// rebuilt or edited; playback is the program's only timer.

#include "output/gif_player.h"
#include "preview/gif_window_texts.h"

#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>

class QLabel;

namespace morlo {

namespace gif {
class GifImage;
}

class GifView;

class GifPreviewWindow : public QWidget {
    Q_OBJECT
public:
    // Height of the status bar; the area above it holds the picture.
    static constexpr int kStatusHeight = 19;
    // The client area is never smaller than this picture area plus the status bar.
    static constexpr int kMinPictureAreaWidth = 468;
    static constexpr int kMinPictureAreaHeight = 60;

    explicit GifPreviewWindow(QWidget* parent = nullptr);
    ~GifPreviewWindow() override;

    void setTexts(const GifWindowTexts& texts);

    // Shows `image` from its first frame and fills the status panes. With a desktop colour (a colour
    // int, red in the low byte, or a system colour) the window also takes the animation's size plus
    // margins where that fits on the screen, the colour around the picture, and shows itself. With -1
    // only the picture and the texts are taken anew (after a palette edit).
    void ShowGIF(const gif::GifImage& image, int desktopColor);
    // The quality the smaller animation shown was built at, told after the file size from the next
    // ShowGIF on; -1: none (the exact animation).
    void setChosenQuality(int quality) { chosenQuality_ = quality; }

    // Texts of the panes Status1 to Status4.
    QString statusText(int pane) const;
    const GifPlayer& player() const { return player_; }
    // The picture widget (Image1), placed centred in the area above the status bar.
    QWidget* picture() const;
    // Draws the next frame as the timer would; false when the animation has ended.
    bool nextFrame();

signals:
    // The window was shown, or closed (hidden by anyone but the window system).
    void shown();
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormResize();
    void fillStatus(const gif::GifImage& image);
    // The status texts from the figures of the animation shown, in the current language.
    void showStatus();
    // The panes' widths: the usual ones, wider where a text needs more; the last takes what is left.
    std::array<int, 4> paneWidths() const;
    void scheduleNext();

    GifWindowTexts texts_;
    GifPlayer player_;
    QTimer timer_;
    QWidget* area_;
    GifView* image_;
    QWidget* status_;
    std::array<QLabel*, 4> panes_{};
    // What the status panes tell of the animation shown; kept to tell it again in another language.
    struct StatusFigures {
        int width = 0;
        int height = 0;
        QString fileSize;
        int frames = 0;
        int colors = 0;
        int quality = -1;
    };
    std::optional<StatusFigures> figures_;
    int chosenQuality_ = -1;
};

} // namespace morlo
