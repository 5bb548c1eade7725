#pragma once
// The one modal colour dialog behind every colour setting: 40 fixed colours, a colour picker,
// a hex field and, on request, a gradient calculator of two end colours and the 48 colours between them.
// The program creates one dialog for its life; it keeps the gradient, which end is edited and whether the
// calculator is open between openings (nothing of it is stored in the settings).
//
// Protocol: set SelectedColor, run the dialog modally, and read SelectedColor when it ends with OK; Cancel
// or closing changes nothing for the caller. PickColor does exactly that.

#include "color/color_dialog_texts.h"
#include "document/color_dialog_state.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace morlo {

class ColorCell;
class ColorPicker;
class HexField;

class ColorDialog : public QDialog {
    Q_OBJECT

public:
    // Shows the hex field's error message; the default is a warning message box.
    using ErrorReporter = std::function<void(QWidget* parent, const QString& title, const QString& text)>;

    explicit ColorDialog(QWidget* parent = nullptr);

    // In: the colour to start with; out: the colour chosen, after OK. A colour int, red in the low byte;
    // a system colour is resolved to its present RGB value when the dialog opens.
    int SelectedColor = 0;

    void setTexts(const ColorDialogTexts& texts);
    void setErrorReporter(ErrorReporter reporter) { reportError_ = std::move(reporter); }
    const ColorDialogState& State() const { return state_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A panel of cells `first` to `first + count - 1`, `columns` cells a row, pitch 18 pixels.
    QWidget* buildCellGrid(const char* name, int first, int count, int columns);
    QWidget* buildCalculator();
    QFrame* buildEndPanel(const char* name, int cellNumber);

    void firstShow();
    void RP1Click(int n);
    void ajColorPicker1ColorChange(int color);
    void E1Change(const QString& text);
    void B1Click();
    void B3Click();
    void B4Click();
    // Shows the state: every cell's colour and frame, the end panels, "Store Gradient Colors", OutColor.
    void showState();
    void moveFocus(int cellNumber, int columns, int rows);

    ColorDialogState state_;
    ColorDialogTexts texts_;
    ErrorReporter reportError_;
    std::array<ColorCell*, ColorDialogState::kCellCount + 1> cells_{}; // entry 0 unused
    ColorPicker* picker_ = nullptr;
    QFrame* outColor_ = nullptr;
    HexField* e1_ = nullptr;
    QPushButton* b1_ = nullptr;
    QPushButton* b2_ = nullptr;
    QPushButton* b3_ = nullptr;
    QPushButton* b4_ = nullptr;
    QWidget* p1_ = nullptr;
    QWidget* p2_ = nullptr;
    QWidget* calculator_ = nullptr; // P2 and the end colours, hidden until "Gradient Calculator >>"
    QFrame* p91_ = nullptr;
    QFrame* p92_ = nullptr;
    QLabel* l1_ = nullptr;
    QLabel* l2_ = nullptr;
};

// Runs `dialog` modally on `current`; the chosen colour after OK, nothing after Cancel.
std::optional<int> PickColor(ColorDialog& dialog, int current);

} // namespace morlo
