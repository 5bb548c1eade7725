// Colour rules: the "#RRGGBB" form, the hex field's keys and parsing, the gradient, and the colour dialog's
// cells and gradient states.

#include "common/test_registry.h"
#include "document/color_dialog_state.h"
#include "document/color_rules.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTest>

using namespace morlo;

namespace {

// The colour int keeps red in its low byte and blue in its third byte, as the first
// colorToHTMLColor rows show. Constants are therefore built with ColorFromRgbHex so they can be
// written in the usual RRGGBB order.
constexpr int kRed = ColorFromRgbHex(0xFF0000);
constexpr int kBlue = ColorFromRgbHex(0x0000FF);
constexpr int kWhite = ColorFromRgbHex(0xFFFFFF);

// Copies cells 41 to 92 into indices 0 to 51, so a test can compare the whole gradient band at
// once. Cells 41 to 90 hold the 50 gradient steps, and cells 91 and 92 hold the start and end
// swatches, so frozen[50] is the start colour.
std::array<int, 52> GradientCells(const ColorDialogState& state) {
    std::array<int, 52> cells{};
    for (int n = 41; n <= 92; ++n)
        cells[n - 41] = state.Cell(n);
    return cells;
}

} // namespace

class ColorRulesTests : public QObject {
    Q_OBJECT

private slots:
    // 255 becomes #FF0000 and 16711680 (0xFF0000) becomes #0000FF, which shows the byte order is
    // reversed against the HTML form.
    void colorToHTMLColor_data() {
        QTest::addColumn<int>("color");
        QTest::addColumn<QString>("expected");
        QTest::newRow("red is the low byte") << 255 << "#FF0000";
        QTest::newRow("blue is the high byte") << 16711680 << "#0000FF";
        QTest::newRow("black keeps six digits") << 0 << "#000000";
        QTest::newRow("upper-case digits") << ColorFromRgbHex(0x12AB0F) << "#12AB0F";
        // 0x1FFFFFFF keeps only its low 24 bits and gives white.
        QTest::newRow("bits above 24 are not a colour") << 0x1FFFFFFF << "#FFFFFF";
        // Unlike the row above, this value has its top bit set, so it is read as a system colour;
        // one the code does not recognise comes out black instead of masked.
        QTest::newRow("unknown system colour") << static_cast<int>(0x800000F0u) << "#000000";
    }
    void colorToHTMLColor() {
        QFETCH(int, color);
        QFETCH(QString, expected);
        QCOMPARE(ColorToHTMLColor(color), expected);
    }

    // System colours are looked up in the application palette at call time, so the test sets
    // QPalette::Button to a known value and puts the saved palette back afterwards for the tests
    // that follow.
    void systemColorsTakeTheirPresentValue() {
        const QPalette saved = QGuiApplication::palette();
        QPalette palette = saved;
        palette.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
        QGuiApplication::setPalette(palette);
        // kSystemButtonFace follows the palette's Button role, both in its HTML form and in
        // ResolveColor.
        QCOMPARE(ColorToHTMLColor(kSystemButtonFace), QStringLiteral("#123456"));
        QCOMPARE(ResolveColor(kSystemButtonFace), ColorFromRgbHex(0x123456));
        QGuiApplication::setPalette(saved);
    }

    // Lower-case a to f are upper-cased, and digits, upper-case hex and '#' pass unchanged. Of the
    // control keys, backspace, copy and paste pass while cut is dropped. Only ASCII hex letters
    // count, so fullwidth A and G are refused.
    void hexFieldKeys_data() {
        QTest::addColumn<QChar>("typed");
        QTest::addColumn<QChar>("received"); // null when the key is dropped
        QTest::newRow("a upper-cased") << QChar(u'a') << QChar(u'A');
        QTest::newRow("f upper-cased") << QChar(u'f') << QChar(u'F');
        QTest::newRow("digit") << QChar(u'7') << QChar(u'7');
        QTest::newRow("upper hex") << QChar(u'C') << QChar(u'C');
        QTest::newRow("hash") << QChar(u'#') << QChar(u'#');
        QTest::newRow("backspace") << QChar(0x08) << QChar(0x08);
        QTest::newRow("copy") << QChar(0x03) << QChar(0x03);
        QTest::newRow("paste") << QChar(0x16) << QChar(0x16);
        QTest::newRow("g") << QChar(u'g') << QChar();
        QTest::newRow("G") << QChar(u'G') << QChar();
        QTest::newRow("space") << QChar(u' ') << QChar();
        QTest::newRow("minus") << QChar(u'-') << QChar();
        QTest::newRow("cut") << QChar(0x18) << QChar();
        QTest::newRow("fullwidth A") << QChar(0xFF21) << QChar();
    }
    void hexFieldKeys() {
        QFETCH(QChar, typed);
        QFETCH(QChar, received);
        // value_or(QChar()) turns a dropped key into a null QChar, so one column covers both kept
        // and dropped keys.
        QCOMPARE(HexFieldKey(typed).value_or(QChar()), received);
    }

    // A leading '#' is optional, and up to six digits are read. Short text is padded with zeros on
    // the right, so #12AB becomes 12AB00 and #F becomes F00000, while characters past the sixth
    // are ignored. A '#' anywhere but first, a space or a sign rejects the whole text.
    void parseHexColor_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("color");
        QTest::newRow("short text padded on the right") << "#12AB" << true << ColorFromRgbHex(0x12AB00);
        QTest::newRow("one digit") << "#F" << true << ColorFromRgbHex(0xF00000);
        QTest::newRow("empty is black") << "" << true << 0;
        QTest::newRow("hash alone is black") << "#" << true << 0;
        QTest::newRow("without hash") << "00FF80" << true << ColorFromRgbHex(0x00FF80);
        QTest::newRow("pasted lower case") << "#ff8800" << true << ColorFromRgbHex(0xFF8800);
        QTest::newRow("seventh character ignored") << "1234567" << true << ColorFromRgbHex(0x123456);
        QTest::newRow("hash inside") << "12#456" << false << 0;
        QTest::newRow("second hash") << "##1234" << false << 0;
        QTest::newRow("pasted space") << "#1 2345" << false << 0;
        QTest::newRow("pasted sign") << "+1FFFF" << false << 0;
    }
    void parseHexColor() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, color);
        const auto parsed = ParseHexColor(text);
        QCOMPARE(parsed.has_value(), valid);
        // The colour column only matters for valid rows; for rejected text it is just a
        // placeholder 0.
        if (valid)
            QCOMPARE(*parsed, color);
    }

    // Ties go to the even neighbour, so 0.5 becomes 0, 2.5 becomes 2 and -1.5 becomes -2, while
    // other values round to the nearest. 5.2 and 249.8 are the exact second and 49th steps of a
    // 0-to-255 gradient.
    void roundHalfEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("1.5") << 1.5 << 2.0;
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("-0.5") << -0.5 << 0.0;
        QTest::newRow("-1.5") << -1.5 << -2.0;
        QTest::newRow("5.2") << 5.2 << 5.0;
        QTest::newRow("249.8") << 249.8 << 250.0;
    }
    void roundHalfEven() {
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(RoundHalfEven(value), expected);
    }

    // CalcGradient returns 50 colours that include both ends, and each channel moves by (end -
    // start) / 49 per step. From 0 to 255, step 1 is 255/49 = 5.2, which rounds to 5 (0x05). Step
    // 48 is 255*48/49 = 249.8, which rounds to 250 (0xFA).
    void gradientRunsEvenlyBetweenItsEnds() {
        const auto up = CalcGradient(0, kWhite);
        QCOMPARE(up[0], 0);
        QCOMPARE(up[1], ColorFromRgbHex(0x050505));  // 5.2
        QCOMPARE(up[48], ColorFromRgbHex(0xFAFAFA)); // 249.8
        QCOMPARE(up[49], kWhite);
        const auto down = CalcGradient(kWhite, 0);
        QCOMPARE(down[1], ColorFromRgbHex(0xFAFAFA));
        QCOMPARE(down[48], ColorFromRgbHex(0x050505));
        // Channels are separate: red falls while blue rises and green stays.
        const auto mixed = CalcGradient(ColorFromRgbHex(0xFF8000), ColorFromRgbHex(0x0080FF));
        // At step 24, red is 255 - 255*24/49 = 130.1, which becomes 0x82, and blue is 124.9, which
        // becomes 0x7D. Green is 0x80 at both ends and stays 0x80.
        QCOMPARE(mixed[24], ColorFromRgbHex(0x82807D)); // red 130.1, blue 124.9
    }

    // Samples the fixed palette at its start, middle and end. Index 39 is white, and index 13 is
    // the same blue that cell 14 shows in a new dialog state.
    void fixedColorsByRows() {
        const auto& fixed = FixedColors();
        QCOMPARE(ColorToHTMLColor(fixed[0]), QStringLiteral("#000000"));
        QCOMPARE(ColorToHTMLColor(fixed[9]), QStringLiteral("#DD6600"));
        QCOMPARE(ColorToHTMLColor(fixed[13]), QStringLiteral("#0000FF"));
        QCOMPARE(ColorToHTMLColor(fixed[30]), QStringLiteral("#880044"));
        QCOMPARE(ColorToHTMLColor(fixed[39]), QStringLiteral("#FFFFFF"));
    }
};

class ColorDialogStateTests : public QObject {
    Q_OBJECT

private slots:
    // A new state edits the start end, and both ends of its gradient are blue. Cells 0 and 93,
    // outside the numbered cells, read as 0.
    void createdWithFixedColorsAndABlueEnd() {
        const ColorDialogState state;
        QCOMPARE(state.GetTag(), ColorDialogState::EditStart);
        QCOMPARE(state.ActiveEnd(), ColorDialogState::kStartCell);
        QCOMPARE(state.Cell(14), kBlue);
        QCOMPARE(state.Cell(17), kRed);
        QCOMPARE(state.Cell(90), kBlue);
        QCOMPARE(state.Cell(92), kBlue);
        QCOMPARE(state.Cell(0), 0);
        QCOMPARE(state.Cell(93), 0);
    }

    // firstShow sets the active end and recomputes the gradient: with start red, cell 41 and
    // swatch 91 turn red, and cell 66 equals gradient step 25. After the end swatch (92) is
    // clicked, the same call changes only the end.
    void openingMovesTheActiveEnd() {
        ColorDialogState state;
        state.firstShow(kRed);
        QCOMPARE(state.CurrentColor(), kRed);
        QCOMPARE(state.Cell(41), kRed);
        QCOMPARE(state.Cell(91), kRed);
        QCOMPARE(state.Cell(90), kBlue);
        QCOMPARE(state.Cell(66), CalcGradient(kRed, kBlue)[25]);

        state.CellClick(92);
        QCOMPARE(state.GetTag(), ColorDialogState::EditEnd);
        QCOMPARE(state.ActiveEnd(), ColorDialogState::kEndCell);
        QCOMPARE(state.CurrentColor(), kBlue);
        state.firstShow(kWhite);
        QCOMPARE(state.Cell(41), kRed);
        QCOMPARE(state.Cell(90), kWhite);
        QCOMPARE(state.Cell(92), kWhite);
    }

    // ColorChosen on the active end recomputes the band like firstShow does: black to white puts
    // 0x050505 in cell 42 and 0xFAFAFA in cell 89.
    void blackToWhiteByPicks() {
        ColorDialogState state;
        state.firstShow(0);
        state.CellClick(92);
        state.ColorChosen(kWhite);
        QCOMPARE(state.Cell(42), ColorFromRgbHex(0x050505));
        QCOMPARE(state.Cell(89), ColorFromRgbHex(0xFAFAFA));
        QCOMPARE(state.CurrentColor(), kWhite);
    }

    // Clicking a gradient cell selects its colour and freezes the band, leaving no active end and
    // no storing. While frozen, fixed-cell clicks, ColorChosen and firstShow all leave the 52
    // gradient cells unchanged.
    void aGradientCellSelectsAndFreezes() {
        ColorDialogState state;
        state.firstShow(0);
        state.CellClick(60);
        const int picked = state.Cell(60);
        QCOMPARE(state.CurrentColor(), picked);
        QCOMPARE(state.SelectedCell(), 60);
        QCOMPARE(state.GetTag(), ColorDialogState::Frozen);
        QCOMPARE(state.ActiveEnd(), 0);
        QVERIFY(!state.CanStoreGradient());

        const auto frozen = GradientCells(state);
        state.CellClick(17);
        QCOMPARE(state.CurrentColor(), kRed);
        QCOMPARE(state.SelectedCell(), 17);
        state.ColorChosen(kWhite);
        state.firstShow(ColorFromRgbHex(0x123456));
        QCOMPARE(GradientCells(state), frozen);
        QCOMPARE(state.SelectedCell(), 0); // opening clears the selection of fixed cells only

        state.CellClick(91); // thaws, editing the start
        QCOMPARE(state.GetTag(), ColorDialogState::EditStart);
        QCOMPARE(state.SelectedCell(), 0);
        QCOMPARE(state.CurrentColor(), frozen[50]);
        QVERIFY(state.CanStoreGradient());
    }

    // Even though a fresh state is unfrozen, clicking cell 45 selects it, and a later firstShow
    // keeps that selection.
    void openingKeepsASelectedGradientCell() {
        ColorDialogState state;
        state.CellClick(45);
        state.firstShow(kRed);
        QCOMPARE(state.SelectedCell(), 45);
    }

    // StoreGradientColors freezes the band, so a fixed-cell pick and ColorChosen leave it alone.
    // Clicking end swatch 92 thaws it, after which only the end changes and the start stays red.
    void storingFreezesUntilAnEndIsClicked() {
        ColorDialogState state;
        state.firstShow(kRed);
        state.StoreGradientColors();
        const auto stored = GradientCells(state);
        state.CellClick(8);
        state.ColorChosen(kWhite);
        QCOMPARE(GradientCells(state), stored);
        state.CellClick(92);
        state.ColorChosen(kWhite);
        QCOMPARE(state.Cell(90), kWhite);
        QCOMPARE(state.Cell(41), kRed);
    }

    // firstShow resolves a system colour to its RGB value before storing it, so the start swatch
    // holds the resolved colour.
    void systemColorsAreResolvedOnTheWayIn() {
        ColorDialogState state;
        state.firstShow(kSystemButtonFace);
        QCOMPARE(state.CurrentColor(), ResolveColor(kSystemButtonFace));
        QCOMPARE(state.Cell(91), state.CurrentColor());
    }

    // Clicks on 0 and 93, just outside the cells, change neither the current colour nor the edit
    // state.
    void clicksOutsideTheCellsAreIgnored() {
        ColorDialogState state;
        state.firstShow(kRed);
        state.CellClick(0);
        state.CellClick(93);
        QCOMPARE(state.CurrentColor(), kRed);
        QCOMPARE(state.GetTag(), ColorDialogState::EditStart);
    }
};

MORLO_TEST(ColorRulesTests)
MORLO_TEST(ColorDialogStateTests)
#include "color_rules_tests.moc"
