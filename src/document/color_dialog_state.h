#pragma once
// What the colour dialog holds between openings, without its widgets: the colours of its 92 cells, the
// selected cell, the current colour and the state of the gradient calculator. The dialog only shows this
// state and reports clicks and choices to it.
//
// Cells are counted from 1: 1 to 40 the fixed colours, 41 to 90 the gradient, 91 the gradient start and 92
// the gradient end. Every colour held here is plain RGB (system colours are resolved on the way in).

#include <array>

namespace morlo {

class ColorDialogState {
public:
    static constexpr int kFirstGradientCell = 41;
    static constexpr int kLastGradientCell = 90;
    static constexpr int kStartCell = 91;
    static constexpr int kEndCell = 92;
    static constexpr int kCellCount = 92;

    // What a colour choice does to the gradient (the dialog's Tag).
    enum Tag { EditStart = 0, EditEnd = 1, Frozen = 3 };

    // Fixed colours in cells 1 to 40, blue at the gradient's end, picks set the start.
    ColorDialogState();

    int Cell(int n) const; // colour of cell n, black outside 1 to 92
    Tag GetTag() const { return tag_; }
    int CurrentColor() const { return current_; }  // the colour OK hands to the caller
    int SelectedCell() const { return selected_; } // the cell drawn lowered, 0 for none
    // The frame panel drawn red: kStartCell or kEndCell while that end is edited, 0 when frozen.
    int ActiveEnd() const;
    bool CanStoreGradient() const { return tag_ != Frozen; }

    // The dialog opens with the caller's colour: fixed cells lose their selection, and the colour becomes
    // current and moves the active end of the gradient.
    void firstShow(int selectedColor);
    // A click on cell n (1 to 92; other values are ignored). A fixed colour moves the active end of the
    // gradient; a gradient cell freezes the gradient; the start or end cell chooses which end picks edit.
    void CellClick(int n);
    // A colour chosen with the picker or typed into the hex field.
    void ColorChosen(int color);
    // "Store Gradient Colors": the gradient stays as it is until its start or end cell is clicked.
    void StoreGradientColors();
    // Unless frozen, `color` becomes the edited end and the 48 cells between the ends are computed again.
    void CalcGradient(int color);

private:
    std::array<int, kCellCount + 1> cells_{}; // entry 0 unused
    Tag tag_ = EditStart;
    int current_ = 0;
    int selected_ = 0;
};

} // namespace morlo
