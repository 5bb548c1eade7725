/*
 * Builds the colour dialog's widgets, routes every user action through ColorDialogState, then
 * redraws the shown state from it. Each handler (cell click, picker change, hex edit, store)
 * changes state_ first. It then pushes the current colour to those of the picker and hex field
 * that did not send it, and calls showState, so a control is not rewritten while the user works in
 * it. Cells are kept in cells_ by number: the fixed grid from 1, then the gradient grid and the
 * two end cells at the numbers ColorDialogState defines. The dialog reads SelectedColor in
 * firstShow and writes it only in OK's handler.
 */
#include "color/color_dialog.h"

#include "widgets/modal_dialogs.h"

#include "color/color_cell.h"
#include "color/color_picker.h"
#include "color/hex_field.h"
#include "document/color_rules.h"
#include "model/message_text.h"
#include "render/color_ref.h"

#include "widgets/plain_text.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace morlo {

namespace {

constexpr int kFixedColumns = 8;
constexpr int kGradientColumns = 10;
// Cells 17 pixels wide sit 18 pixels apart, which buildCellGrid turns into a one-pixel grid
// spacing.
constexpr int kCellPitch = ColorCell::kSize + 1;
// 21 pixels: a 17-pixel cell at offset 2 leaves a 2-pixel border on every side, where showState
// shows the red of the active end.
constexpr int kEndPanelSize = ColorCell::kSize + 4; // the cell at 2, 2 inside its frame panel

void ShowWarning(QWidget* parent, const QString& title, const QString& text) {
    ShowMessage(parent, QMessageBox::Warning, text, QString(), QMessageBox::Ok, QMessageBox::NoButton, title);
}

void SetPanelColor(QWidget* panel, const QColor& color) {
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, color);
    panel->setPalette(palette);
}

QPushButton* MakeButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    // Without autoDefault only B1, made the default, answers Enter; the other buttons do not take
    // Enter over when they get the focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// reportError_ starts as the warning box; setErrorReporter can replace it, and an empty reporter
// silences hex errors because E1Change checks it before calling.
ColorDialog::ColorDialog(QWidget* parent) : QDialog(parent), reportError_(ShowWarning) {
    setObjectName(QStringLiteral("frmColDlg"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The fixed colours take cell numbers 1 to kFixedColorCount, 8 to a row.
    p1_ = buildCellGrid("P1", 1, kFixedColorCount, kFixedColumns);

    outColor_ = new QFrame(this);
    outColor_->setObjectName(QStringLiteral("OutColor"));
    outColor_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    outColor_->setAutoFillBackground(true);
    e1_ = new HexField(this);
    e1_->setObjectName(QStringLiteral("E1"));
    // The swatch takes the hex field's height so the two sit level in their row.
    outColor_->setFixedHeight(e1_->sizeHint().height());
    connect(e1_, &QLineEdit::textEdited, this, &ColorDialog::E1Change);
    auto* hexRow = new QHBoxLayout;
    hexRow->setSpacing(6);
    hexRow->addWidget(outColor_, 1);
    hexRow->addWidget(e1_, 1);

    auto* fixedColumn = new QVBoxLayout;
    fixedColumn->setSpacing(6);
    fixedColumn->addWidget(p1_);
    fixedColumn->addLayout(hexRow);
    fixedColumn->addStretch();

    picker_ = new ColorPicker(this);
    picker_->setObjectName(QStringLiteral("ajColorPicker1"));
    connect(picker_, &ColorPicker::colorChanged, this, &ColorDialog::ajColorPicker1ColorChange);

    auto* chooser = new QHBoxLayout;
    chooser->setSpacing(10);
    chooser->addLayout(fixedColumn);
    chooser->addWidget(picker_, 1);

    b3_ = MakeButton(this, "B3");
    connect(b3_, &QPushButton::clicked, this, &ColorDialog::B3Click);
    b1_ = MakeButton(this, "B1");
    b1_->setDefault(true);
    connect(b1_, &QPushButton::clicked, this, &ColorDialog::B1Click);
    b2_ = MakeButton(this, "B2");
    connect(b2_, &QPushButton::clicked, this, &QDialog::reject);
    auto* okCancel = new QHBoxLayout;
    okCancel->addStretch();
    okCancel->addWidget(b1_);
    okCancel->addWidget(b2_);

    calculator_ = buildCalculator();
    b4_ = MakeButton(this, "B4");
    connect(b4_, &QPushButton::clicked, this, &ColorDialog::B4Click);
    // The calculator and its store button stay hidden until B3 shows them; nothing here hides them
    // again, so they stay open for later openings.
    calculator_->hide();
    b4_->hide();

    // Two columns: choosing on the left, the gradient calculator on the right; "Gradient Calculator >>"
    // and "Store Gradient Colors" share a row.
    auto* layout = new QGridLayout(this);
    // SetFixedSize lets the dialog grow when the calculator column appears and keeps the user from
    // resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setHorizontalSpacing(14);
    layout->setVerticalSpacing(8);
    layout->addLayout(chooser, 0, 0);
    layout->addWidget(calculator_, 0, 1, Qt::AlignTop);
    layout->addWidget(b3_, 1, 0);
    layout->addWidget(b4_, 1, 1);
    layout->addLayout(okCancel, 2, 0);

    // setTexts touches every labelled widget, so it runs after all of them exist, followed by
    // showState for the first paint.
    setTexts(ColorDialogTexts{});
    showState();
}

QWidget* ColorDialog::buildCellGrid(const char* name, int first, int count, int columns) {
    auto* panel = new QWidget(this);
    panel->setObjectName(QLatin1String(name));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kCellPitch - ColorCell::kSize);
    for (int i = 0; i < count; ++i) {
        const int n = first + i;
        auto* cell = new ColorCell(panel);
        cell->setObjectName(QStringLiteral("RP%1").arg(n));
        // One cell of the panel is its tab stop; arrow keys move between the cells.
        cell->setFocusPolicy(i == 0 ? Qt::StrongFocus : Qt::ClickFocus);
        // Row-major: with 8 columns, index 9 lands at row 1, column 1.
        grid->addWidget(cell, i / columns, i % columns);
        // The lambdas capture the cell number n, not the grid index, so the handlers work in the
        // dialog's numbering.
        connect(cell, &ColorCell::clicked, this, [this, n] { RP1Click(n); });
        connect(cell, &ColorCell::navigate, this, [this, n](int dx, int dy) { moveFocus(n, dx, dy); });
        cells_[n] = cell;
    }
    return panel;
}

QFrame* ColorDialog::buildEndPanel(const char* name, int cellNumber) {
    auto* panel = new QFrame(this);
    panel->setObjectName(QLatin1String(name));
    panel->setFixedSize(kEndPanelSize, kEndPanelSize);
    panel->setAutoFillBackground(true);
    auto* cell = new ColorCell(panel);
    cell->setObjectName(QStringLiteral("RP%1").arg(cellNumber));
    // Placed by hand at 2, 2 without a layout, leaving the panel's coloured border visible around
    // the cell.
    cell->move(2, 2);
    connect(cell, &ColorCell::clicked, this, [this, cellNumber] { RP1Click(cellNumber); });
    cells_[cellNumber] = cell;
    return panel;
}

QWidget* ColorDialog::buildCalculator() {
    auto* calculator = new QWidget(this);
    calculator->setObjectName(QStringLiteral("calculator"));
    p2_ = buildCellGrid("P2", ColorDialogState::kFirstGradientCell,
                        ColorDialogState::kLastGradientCell - ColorDialogState::kFirstGradientCell + 1,
                        kGradientColumns);
    // Reparented into the calculator, since buildCellGrid parents its panel to the dialog.
    p2_->setParent(calculator);
    p91_ = buildEndPanel("P91", ColorDialogState::kStartCell);
    p92_ = buildEndPanel("P92", ColorDialogState::kEndCell);
    l1_ = new QLabel(calculator);
    l1_->setObjectName(QStringLiteral("L1"));
    l1_->setTextFormat(Qt::PlainText);
    // The end cells are the labels' buddies, so a mnemonic in a label's text focuses the matching
    // cell.
    l1_->setBuddy(cells_[ColorDialogState::kStartCell]);
    l2_ = new QLabel(calculator);
    l2_->setObjectName(QStringLiteral("L2"));
    l2_->setTextFormat(Qt::PlainText);
    l2_->setBuddy(cells_[ColorDialogState::kEndCell]);

    auto* ends = new QHBoxLayout;
    ends->setSpacing(4);
    ends->addWidget(l1_, 1, Qt::AlignRight | Qt::AlignVCenter);
    ends->addWidget(p91_);
    ends->addSpacing(6);
    ends->addWidget(l2_, 1, Qt::AlignRight | Qt::AlignVCenter);
    ends->addWidget(p92_);

    auto* layout = new QVBoxLayout(calculator);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(p2_);
    layout->addLayout(ends);
    return calculator;
}

void ColorDialog::setTexts(const ColorDialogTexts& texts) {
    texts_ = texts;
    setWindowTitle(texts.caption);
    b1_->setText(texts.ok);
    b2_->setText(texts.cancel);
    b3_->setText(texts.calculator);
    b4_->setText(texts.storeColors);
    l1_->setText(texts.startColor);
    l2_->setText(texts.endColor);
    // The end cells take the label texts as accessible names; the other cells are named by their
    // hex value.
    cells_[ColorDialogState::kStartCell]->setCaption(texts.startColor);
    cells_[ColorDialogState::kEndCell]->setCaption(texts.endColor);
    e1_->setAccessibleName(texts.hexField);
    outColor_->setAccessibleName(texts.currentColor);
    p1_->setAccessibleName(texts.fixedColors);
    p2_->setAccessibleName(texts.gradientColors);
    picker_->setTexts(texts.picker);
}

void ColorDialog::showEvent(QShowEvent* event) {
    // The dialog centres itself on the window that opened it as it shows (see ExecModal).
    if (!event->spontaneous())
        firstShow();
    QDialog::showEvent(event);
}

void ColorDialog::firstShow() {
    state_.firstShow(SelectedColor);
    const int color = state_.CurrentColor();
    picker_->setColor(color);
    e1_->setText(ColorToHTMLColor(color));
    showState();
    // Focus lands in the hex field with its text selected, so typing replaces the starting colour
    // at once.
    e1_->setFocus();
    e1_->selectAll();
}

void ColorDialog::RP1Click(int n) {
    state_.CellClick(n);
    const int color = state_.CurrentColor();
    picker_->setColor(color);
    e1_->setText(ColorToHTMLColor(color));
    showState();
}

void ColorDialog::ajColorPicker1ColorChange(int color) {
    state_.ColorChosen(color);
    e1_->setText(ColorToHTMLColor(state_.CurrentColor()));
    showState();
}

void ColorDialog::E1Change(const QString& text) {
    const auto parsed = ParseHexColor(text);
    // Every edit is parsed, so each keystroke that leaves an unparsable text raises the message,
    // not only leaving the field.
    if (!parsed && reportError_)
        reportError_(this, texts_.errorTitle, ReplaceFirst(texts_.invalidHex, QStringLiteral("%f"), text));
    // The field keeps the text as typed; a bad text chooses black.
    state_.ColorChosen(parsed.value_or(0));
    picker_->setColor(state_.CurrentColor());
    showState();
}

void ColorDialog::B1Click() {
    // Only OK writes the result; Cancel is wired straight to reject and leaves SelectedColor as it
    // was.
    SelectedColor = state_.CurrentColor();
    accept();
}

void ColorDialog::B3Click() {
    calculator_->show();
    b4_->show();
    // Disabled rather than hidden, so the open calculator cannot be asked for again.
    b3_->setEnabled(false);
}

void ColorDialog::B4Click() {
    state_.StoreGradientColors();
    showState();
}

void ColorDialog::showState() {
    for (int n = 1; n <= ColorDialogState::kCellCount; ++n) {
        cells_[n]->setColor(state_.Cell(n));
        cells_[n]->setSelected(state_.SelectedCell() == n);
    }
    const QColor buttonFace = palette().color(QPalette::Button);
    // The active end's panel shows red in the 2-pixel border around its cell; the other end shows
    // the button face.
    SetPanelColor(p91_, state_.ActiveEnd() == ColorDialogState::kStartCell ? QColor(Qt::red) : buttonFace);
    SetPanelColor(p92_, state_.ActiveEnd() == ColorDialogState::kEndCell ? QColor(Qt::red) : buttonFace);
    b4_->setEnabled(state_.CanStoreGradient());
    const int color = state_.CurrentColor();
    // OutColor shows the raw colour int through RgbFromColorRef, without ResolveColor, and its
    // description gives the same colour as hex.
    SetPanelColor(outColor_, QColor::fromRgb(RgbFromColorRef(color)));
    outColor_->setAccessibleDescription(ColorToHTMLColor(color));
}

void ColorDialog::moveFocus(int cellNumber, int columns, int rows) {
    // Numbers below the first gradient cell belong to the fixed grid; the rest to the gradient
    // grid.
    const bool fixed = cellNumber < ColorDialogState::kFirstGradientCell;
    const int first = fixed ? 1 : ColorDialogState::kFirstGradientCell;
    const int count = fixed ? kFixedColorCount : ColorDialogState::kLastGradientCell - first + 1;
    const int width = fixed ? kFixedColumns : kGradientColumns;
    const int index = cellNumber - first;
    // Column and row are clamped to the grid, never wrapped. In the fixed grid of 8 columns, cell
    // 12 is index 11, row 1, column 3; Right gives column 4, cell 13. At column 7 Right clamps to
    // 7, the target is the cell itself and nothing moves.
    const int column = std::clamp(index % width + columns, 0, width - 1);
    const int row = std::clamp(index / width + rows, 0, count / width - 1);
    ColorCell* from = cells_[cellNumber];
    ColorCell* to = cells_[first + row * width + column];
    if (to == from)
        return;
    // The tab stop travels with the focus: the old cell drops StrongFocus so the grid keeps a
    // single tab stop.
    from->setFocusPolicy(Qt::ClickFocus);
    to->setFocusPolicy(Qt::StrongFocus);
    to->setFocus(Qt::OtherFocusReason);
}

std::optional<int> PickColor(ColorDialog& dialog, int current) {
    dialog.SelectedColor = current;
    // Any result other than Accepted, from Cancel or the close button, yields no colour, even
    // though SelectedColor still holds the starting value.
    if (ExecModal(dialog, DialogOpener(dialog.parentWidget())) != QDialog::Accepted)
        return std::nullopt;
    return dialog.SelectedColor;
}

} // namespace morlo
