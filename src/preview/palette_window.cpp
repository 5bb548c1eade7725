/*
 * Shows the animation's global colour map in a grid of cells and lets the user recolour or delete
 * an entry from a per-cell menu. A cell's press or key opens the menu through Panel1MouseDown,
 * which records the cell's index in popupTag_; the menu actions then edit image_ through
 * EditPaletteColor or DeletePaletteColor and, when that reports a change, emit paletteChanged and
 * draw the cells again. The window is a tool window kept on top, and it refuses to close while the
 * preview it was given is visible.
 */
#include "preview/palette_window.h"

#include "document/color_rules.h"
#include "gif/gif_image.h"
#include "model/message_text.h"
#include "output/palette_edits.h"
#include "preview/palette_cell.h"
#include "render/color_ref.h"
#include "widgets/popup_menus.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QMenu>
#include <QPixmap>

namespace morlo {

PaletteWindow::PaletteWindow(std::function<std::optional<int>(int current)> pickColor, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), pickColor_(std::move(pickColor)) {
    setObjectName(QStringLiteral("frmPalette"));
    setFixedSize(346, 226);
    group_ = new QGroupBox(this);
    group_->setObjectName(QStringLiteral("GrPalette"));
    group_->setGeometry(4, 4, 337, 217);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PalettePopUp"));
    edit_ = popup_->addAction(QString());
    edit_->setObjectName(QStringLiteral("popupEditColor"));
    connect(edit_, &QAction::triggered, this, &PaletteWindow::popupEditColorClick);
    delete_ = popup_->addAction(QString());
    delete_->setObjectName(QStringLiteral("popupDeleteColor"));
    connect(delete_, &QAction::triggered, this, &PaletteWindow::popupDeleteColorClick);

    // 12 full rows of 21 cells and cells 252 to 255 in a 13th, one pixel apart.
    for (int i = 0; i < kCells; ++i) {
        auto* cell = new PaletteCell(i, group_);
        // Cells sit on a 15-pixel pitch from (11, 16): cell 23 is column 2 of row 1, at (41, 31).
        cell->move(11 + 15 * (i % kColumns), 16 + 15 * (i / kColumns));
        cell->menuRequested = [this](int index, QPoint at, bool fromKeyboard) {
            Panel1MouseDown(index, at, fromKeyboard);
        };
        cells_[static_cast<std::size_t>(i)] = cell;
    }
    relabel();
}

void PaletteWindow::setTexts(const GifWindowTexts& texts) {
    texts_ = texts;
    relabel();
    // The cells are drawn again because each cell's accessible name is built from accPaletteCell.
    ShowPalette();
}

void PaletteWindow::relabel() {
    setWindowTitle(texts_.frmGIFPalette);
    group_->setTitle(texts_.frmGIFPalette + QLatin1Char(' '));
    edit_->setText(texts_.popEditColor);
    delete_->setText(texts_.popDeleteColor);
}

PaletteCell* PaletteWindow::cell(int index) const {
    return index >= 0 && index < kCells ? cells_[static_cast<std::size_t>(index)] : nullptr;
}

void PaletteWindow::ShowPalette() {
    // Without an image every cell is hidden; cells past the map's count are hidden too, so a map
    // of 16 colours shows cells 0 to 15.
    const int count = image_ ? image_->globalColorMap().count() : 0;
    for (int i = 0; i < kCells; ++i) {
        PaletteCell* cell = cells_[static_cast<std::size_t>(i)];
        if (i >= count) {
            cell->showNothing();
            continue;
        }
        // The entry's colour gives both the fill and the hint in HTML form; the accessible name
        // replaces the first "%f1" with the index and the first "%f2" with that hint.
        const int color = static_cast<int>(image_->globalColorMap().entry(i).toColorRef());
        const QString hint = ColorToHTMLColor(color);
        cell->showColor(
            RgbFromColorRef(color), hint,
            ReplaceFirst(ReplaceFirst(texts_.accPaletteCell, QStringLiteral("%f1"), QString::number(i)),
                         QStringLiteral("%f2"), hint));
    }
}

void PaletteWindow::Panel1MouseDown(int index, const QPoint& globalPosition, bool fromKeyboard) {
    // No menu opens without an image or for a cell past the map's count.
    if (!image_ || index < 0 || index >= image_->globalColorMap().count())
        return;
    popupTag_ = index;
    // Entry 0 is never deleted, so Delete is greyed out for it.
    delete_->setEnabled(index != 0);
    QPixmap swatch(16, 16);
    swatch.fill(QColor::fromRgb(
        RgbFromColorRef(static_cast<int>(image_->globalColorMap().entry(index).toColorRef()))));
    edit_->setIcon(QIcon(swatch));
    delete_->setIcon(QIcon(swatch));
    // The menu is named after the cell it acts on, as a screen reader reads the cell.
    popup_->setTitle(cells_[static_cast<std::size_t>(index)]->accessibleName());
    popup_->setAccessibleName(popup_->title());
    ShowPopupMenu(popup_, globalPosition, fromKeyboard);
}

void PaletteWindow::popupEditColorClick() {
    // popupTag_ was set when the menu opened; the map may have shrunk since, so the index is
    // checked against it again.
    if (!image_ || popupTag_ >= image_->globalColorMap().count())
        return;
    const int current = static_cast<int>(image_->globalColorMap().entry(popupTag_).toColorRef());
    const std::optional<int> chosen = pickColor_ ? pickColor_(current) : std::nullopt;
    // The dialog is modal: the animation may have been rebuilt meanwhile, so the entry is checked again.
    if (chosen && image_ && EditPaletteColor(*image_, popupTag_, ResolveColor(*chosen)))
        changed();
}

void PaletteWindow::popupDeleteColorClick() {
    // Listeners are told and the cells are drawn again only when DeletePaletteColor reports a
    // change.
    if (image_ && DeletePaletteColor(*image_, popupTag_))
        changed();
}

void PaletteWindow::changed() {
    // Each successful edit both tells the listeners, such as the preview, and draws the cells
    // again from the edited map.
    emit paletteChanged();
    ShowPalette();
}

void PaletteWindow::closeEvent(QCloseEvent* event) {
    // The window belongs to the preview: it hides with it.
    if (preview_ && preview_->isVisible())
        event->ignore();
    else
        QWidget::closeEvent(event);
}

} // namespace morlo
