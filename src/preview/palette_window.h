#pragma once
// The palette window: the global colour table of the animation on show as a grid of 256
// colour cells. A cell's menu edits its colour in the colour dialog or deletes it (its pixels take the
// colour of entry 0). Edits change the animation only, never the project.

#include "preview/gif_window_texts.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QGroupBox;
class QMenu;

namespace morlo {

namespace gif {
class GifImage;
}

class PaletteCell;

class PaletteWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCells = 256;
    static constexpr int kColumns = 21;

    // `pickColor`: the colour dialog on a colour int (red in the low byte); nothing after Cancel.
    explicit PaletteWindow(std::function<std::optional<int>(int current)> pickColor,
                           QWidget* parent = nullptr);

    void setTexts(const GifWindowTexts& texts);
    // The animation whose table is shown and edited; not owned, null for none. It must outlive the window
    // or be unset first.
    void setImage(gif::GifImage* image) { image_ = image; }
    // While this window is visible the palette window refuses to close.
    void setPreviewWindow(QWidget* preview) { preview_ = preview; }

    // The cells from the global table: cell i shows entry i with its hint "#RRGGBB"; cells beyond the
    // table are hidden.
    void ShowPalette();

    // A cell asks for its menu: remembers the cell, enables "Delete color" unless it is entry 0, colours
    // the items' icons with the entry and opens the menu at `globalPosition`.
    void Panel1MouseDown(int index, const QPoint& globalPosition, bool fromKeyboard = false);
    void popupEditColorClick();
    void popupDeleteColorClick();
    int popupTag() const { return popupTag_; }
    QMenu* popupMenu() const { return popup_; }
    PaletteCell* cell(int index) const;

signals:
    // The table changed: the preview shows the animation anew.
    void paletteChanged();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void relabel();
    void changed();

    std::function<std::optional<int>(int)> pickColor_;
    GifWindowTexts texts_;
    gif::GifImage* image_ = nullptr;
    QPointer<QWidget> preview_;
    QGroupBox* group_;
    std::array<PaletteCell*, kCells> cells_{};
    QMenu* popup_;
    QAction* edit_;
    QAction* delete_;
    int popupTag_ = 0;
};

} // namespace morlo
