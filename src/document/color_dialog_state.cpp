/*
 * Holds the colour dialog's cells, selection, current colour and gradient mode, and updates them
 * in response to the dialog's calls. The constructor fills cells 1 to 40 with the fixed colours
 * and sets a black-to-blue gradient. Clicks and colour choices go through CalcGradient, which
 * rewrites the active end and the 48 cells between the ends unless the tag is Frozen.
 */
#include "document/color_dialog_state.h"

#include "document/color_rules.h"

namespace morlo {

namespace {
constexpr int kBlue = ColorFromRgbHex(0x0000FF);
constexpr int kLastFixedCell = kFixedColorCount;
} // namespace

ColorDialogState::ColorDialogState() {
    const auto& fixed = FixedColors();
    for (int n = 1; n <= kLastFixedCell; ++n)
        cells_[n] = fixed[n - 1];
    // Cell 90 (the gradient's last) and cell 92 (its end panel) must hold the same colour, as
    // CalcGradient later keeps them paired.
    cells_[kLastGradientCell] = kBlue;
    cells_[kEndCell] = kBlue;
    // The start is black until the first opening sets it; the cells between follow.
    const auto gradient = morlo::CalcGradient(0, kBlue);
    // The 50 gradient entries map onto cells 41 to 90, so entry 0 (black) lands in 41 and entry 49
    // (blue) in 90.
    for (int i = 0; i < static_cast<int>(gradient.size()); ++i)
        cells_[kFirstGradientCell + i] = gradient[i];
}

int ColorDialogState::Cell(int n) const {
    return n >= 1 && n <= kCellCount ? cells_[n] : 0;
}

int ColorDialogState::ActiveEnd() const {
    switch (tag_) {
    case EditStart:
        return kStartCell;
    case EditEnd:
        return kEndCell;
    case Frozen:
        break;
    }
    return 0;
}

void ColorDialogState::firstShow(int selectedColor) {
    // A selected gradient cell stays selected across openings; only a fixed-cell selection is
    // dropped.
    if (selected_ >= 1 && selected_ <= kLastFixedCell)
        selected_ = 0;
    current_ = ResolveColor(selectedColor);
    CalcGradient(current_);
}

void ColorDialogState::CellClick(int n) {
    if (n < 1 || n > kCellCount)
        return;
    const int color = cells_[n];
    // Cells 91 and 92 are not selectable, so clicking an end panel clears the selection.
    selected_ = n <= kLastGradientCell ? n : 0;
    if (n <= kLastFixedCell)
        CalcGradient(color);
    else if (n <= kLastGradientCell)
        tag_ = Frozen; // picking from the gradient must not change it
    else
        tag_ = n == kStartCell ? EditStart : EditEnd;
    current_ = color;
}

void ColorDialogState::ColorChosen(int color) {
    current_ = ResolveColor(color);
    CalcGradient(current_);
}

void ColorDialogState::StoreGradientColors() {
    tag_ = Frozen;
}

void ColorDialogState::CalcGradient(int color) {
    if (tag_ == Frozen)
        return;
    color = ResolveColor(color);
    if (tag_ == EditStart) {
        cells_[kFirstGradientCell] = color;
        cells_[kStartCell] = color;
    } else {
        cells_[kLastGradientCell] = color;
        cells_[kEndCell] = color;
    }
    const auto gradient = morlo::CalcGradient(cells_[kFirstGradientCell], cells_[kLastGradientCell]);
    // The ends, entries 0 and 49, are skipped because they were just written; for example, in
    // EditStart mode, cell 41 and cell 91 take the new colour and cells 42 to 89 are recomputed.
    for (int x = 1; x < static_cast<int>(gradient.size()) - 1; ++x)
        cells_[kFirstGradientCell + x] = gradient[x];
}

} // namespace morlo
