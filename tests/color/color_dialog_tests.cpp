// The colour dialog driven as a user drives it: the hex field's keys and errors, the fixed and gradient
// cells, the gradient calculator's states, OK and Cancel, the state kept between openings, the keyboard,
// and what the controls tell a screen reader.

#include "color/color_cell.h"
#include "color/color_dialog.h"
#include "color/color_picker.h"
#include "common/test_registry.h"
#include "document/color_rules.h"
#include "render/color_ref.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

using namespace morlo;

namespace {

// Drives the colour dialog with real key presses, mouse clicks and clipboard pastes, then checks
// what each control shows. Each test builds a Fixture, which collects the dialog's error reports
// in a list, opens the dialog on a starting colour and waits until it is the active window.
// Controls are found by object name, and cells 41 to 92 are read as the gradient. Several tests
// rely on state the dialog keeps between openings: the calculator stays open at the same width,
// and a frozen gradient survives a new colour.
constexpr int kRed = ColorFromRgbHex(0xFF0000);
constexpr int kWhite = ColorFromRgbHex(0xFFFFFF);

// A dialog whose error messages are recorded instead of shown.
struct Fixture {
    ColorDialog dialog;
    QStringList errors;

    // Replacing the reporter keeps message boxes from blocking the run; each report is kept as
    // "title: text" so its exact wording can be compared.
    Fixture() {
        dialog.setErrorReporter(
            [this](QWidget*, const QString& title, const QString& text) { errors << title + ": " + text; });
    }
    // Hiding the dialog closes one test's window before the next test builds its own.
    ~Fixture() { dialog.hide(); }

    void open(int color) {
        dialog.SelectedColor = color;
        dialog.show();
        dialog.activateWindow();
        // Key clicks go to the focused widget of the active window, so keys sent before activation
        // would be lost.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }
    // A missing control stops the whole run at once and names the control, rather than failing
    // later on a null pointer.
    template <typename T = QWidget> T* find(const QString& name) {
        auto* widget = dialog.findChild<T*>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }
    ColorCell* cell(int n) { return find<ColorCell>(QStringLiteral("RP%1").arg(n)); }
    void click(int n) { QTest::mouseClick(cell(n), Qt::LeftButton); }
    QLineEdit* hexField() { return find<QLineEdit>("E1"); }
    // Clearing first leaves the field holding only the typed keys, after the field's own
    // filtering.
    void type(const QString& keys) {
        QLineEdit* field = hexField();
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, keys);
    }
    // The shown colour is read from the OutColor panel's window palette and turned back into the
    // dialog's integer colour.
    int shownColor() { return ColorRefFromRgb(find("OutColor")->palette().color(QPalette::Window).rgb()); }
    // P91 and P92 turn red to mark which end of the gradient is being edited.
    bool panelIsRed(const char* name) { return find(name)->palette().color(QPalette::Window) == Qt::red; }
    // Collects the fifty-two colours of cells 41 through 92, so that a whole gradient can be
    // compared before and after a change.
    std::vector<int> gradient() {
        std::vector<int> colors;
        for (int n = 41; n <= 92; ++n)
            colors.push_back(cell(n)->color());
        return colors;
    }
};

} // namespace

class ColorDialogTests : public QObject {
    Q_OBJECT

private slots:
    void controlsCarryNamesAndAccessibleNames() {
        Fixture f;
        QCOMPARE(f.dialog.objectName(), QStringLiteral("frmColDlg"));
        QCOMPARE(f.dialog.windowTitle(), QStringLiteral(" Select Color"));
        QVERIFY(f.dialog.isModal());
        for (const char* name : {"P1", "P2", "P91", "P92", "OutColor", "E1", "ajColorPicker1", "L1", "L2"})
            f.find(name);
        const QStringList captions = {"OK", "Cancel", "Gradient Calculator >>", "Store Gradient Colors"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.find<QPushButton>(QStringLiteral("B%1").arg(i + 1))->text(), captions[i]);
        for (int n = 1; n <= 92; ++n)
            f.cell(n);
        QCOMPARE(f.cell(91)->accessibleName(), QStringLiteral("Start Color:"));
        f.open(kRed);
        QCOMPARE(f.cell(17)->accessibleName(), QStringLiteral("#FF0000"));
        QCOMPARE(f.find("OutColor")->accessibleDescription(), QStringLiteral("#FF0000"));
        // Each widget that can take focus needs both an accessible name and an object name. The
        // editor inside a spin box is skipped. Each failure message names the other of the two, so
        // the failing widget can be found.
        for (QWidget* widget : f.dialog.findChildren<QWidget*>()) {
            if (widget->focusPolicy() == Qt::NoFocus || qobject_cast<QAbstractSpinBox*>(widget->parent()))
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(),
                     qPrintable(widget->objectName()));
            QVERIFY2(!widget->objectName().isEmpty(), qPrintable(accessible->text(QAccessible::Name)));
        }
    }

    void hexField_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("color");
        QTest::addColumn<bool>("error");
        // #12ab is upper-cased to #12AB, and the missing digits are filled with zeros on the
        // right, giving 0x12AB00.
        QTest::newRow("letters upper-cased, padded") << "#12ab"
                                                     << "#12AB" << ColorFromRgbHex(0x12AB00) << false;
        // A # anywhere but first makes the value invalid: the colour falls to 0, and one error
        // quotes the text as typed.
        QTest::newRow("hash inside") << "12#456"
                                     << "12#456" << 0 << true;
        // Keys that are not hex digits, spaces and dashes included, are dropped, so only #12
        // remains and it pads to 0x120000.
        QTest::newRow("other keys dropped") << "#g1 z2-x"
                                            << "#12" << ColorFromRgbHex(0x120000) << false;
        // Input stops at seven characters, the # and six digits, so the trailing 12 never appears.
        QTest::newRow("at most 7 characters") << "#ABCDEF12"
                                              << "#ABCDEF" << ColorFromRgbHex(0xABCDEF) << false;
    }
    void hexField() {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, color);
        QFETCH(bool, error);
        Fixture f;
        f.open(kRed);
        f.type(keys);
        QCOMPARE(f.hexField()->text(), text);
        QCOMPARE(f.shownColor(), color);
        QCOMPARE(f.find<ColorPicker>("ajColorPicker1")->color(), color);
        // Typing also moves the gradient start, cell 41, to the typed colour.
        QCOMPARE(f.cell(41)->color(), color); // the gradient start follows
        QCOMPARE(!f.errors.isEmpty(), error);
        if (error)
            QCOMPARE(
                f.errors.last(),
                QStringLiteral("Error: 12#456 is not a valid color value. Enter a HEX value (#RRGGBB)."));
    }

    void hexFieldTakesPastedText() {
        Fixture f;
        f.open(0);
        // The pasted text has no # and is lower case; it is kept exactly as pasted while still
        // being taken as the colour 0xFF8800.
        QApplication::clipboard()->setText(QStringLiteral("ff8800"));
        f.hexField()->setFocus();
        f.hexField()->clear();
        QTest::keyClick(f.hexField(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.hexField()->text(), QStringLiteral("ff8800"));
        QCOMPARE(f.shownColor(), ColorFromRgbHex(0xFF8800));
    }

    void blackToWhiteGradient() {
        Fixture f;
        f.open(0);
        // B3 shows P2 and disables itself, and the start panel P91 is marked for editing first.
        QTest::mouseClick(f.find<QPushButton>("B3"), Qt::LeftButton);
        QVERIFY(f.find("P2")->isVisible());
        QVERIFY(!f.find<QPushButton>("B3")->isEnabled());
        QVERIFY(f.panelIsRed("P91"));
        // Clicking cell 92 moves the edit to the end of the gradient, so the typed white sets the
        // end while the start stays black.
        f.click(92);
        QVERIFY(f.panelIsRed("P92"));
        QVERIFY(!f.panelIsRed("P91"));
        f.type("#FFFFFF");
        // Black at cell 41 rises through 0x050505 at 42 and 0xFAFAFA at 89 to white at 90, and
        // cell 92 holds the end colour itself.
        QCOMPARE(f.cell(41)->color(), 0);
        QCOMPARE(f.cell(42)->color(), ColorFromRgbHex(0x050505));
        QCOMPARE(f.cell(89)->color(), ColorFromRgbHex(0xFAFAFA));
        QCOMPARE(f.cell(90)->color(), kWhite);
        QCOMPARE(f.cell(92)->color(), kWhite);
    }

    void aGradientCellFreezesTheGradient() {
        Fixture f;
        f.open(0);
        f.find<QPushButton>("B3")->click();
        // Picking a cell inside the gradient selects its colour, ends editing of both ends and
        // disables B4, so later changes no longer move the gradient.
        f.click(60);
        const int picked = f.cell(60)->color();
        QCOMPARE(f.shownColor(), picked);
        QCOMPARE(f.hexField()->text(), ColorToHTMLColor(picked));
        QVERIFY(f.cell(60)->isSelected());
        QVERIFY(!f.panelIsRed("P91") && !f.panelIsRed("P92"));
        QVERIFY(!f.find<QPushButton>("B4")->isEnabled());

        const auto frozen = f.gradient();
        f.click(17);
        QVERIFY(f.cell(17)->isSelected() && !f.cell(60)->isSelected());
        // Setting the spin box changes the colour as typing into it would: red with green set to
        // 200, hex C8, shows as 0xFFC800.
        f.find<QSpinBox>("pickerGreen")->setValue(200); // as if typed into the picker
        QCOMPARE(f.shownColor(), ColorFromRgbHex(0xFFC800));
        f.type("#123456");
        // While the gradient is frozen, a fixed cell, the picker and the hex field all leave it
        // unchanged.
        QCOMPARE(f.gradient(), frozen);

        f.click(92); // editing the end again
        QVERIFY(f.panelIsRed("P92"));
        // Selecting an end again unfreezes the gradient and enables B4, so the typed white
        // reshapes it.
        QVERIFY(f.find<QPushButton>("B4")->isEnabled());
        f.type("#FFFFFF");
        QCOMPARE(f.cell(90)->color(), kWhite);
    }

    void storeGradientColorsFreezes() {
        Fixture f;
        f.open(kRed);
        f.find<QPushButton>("B3")->click();
        // B4, whose caption is Store Gradient Colors, freezes the gradient the same way: it
        // disables itself and clears both edit marks.
        f.find<QPushButton>("B4")->click();
        QVERIFY(!f.find<QPushButton>("B4")->isEnabled());
        QVERIFY(!f.panelIsRed("P91"));
        const auto stored = f.gradient();
        f.click(3);
        QCOMPARE(f.gradient(), stored);
        f.dialog.hide();
        f.open(kWhite); // opening while frozen leaves the gradient too
        QCOMPARE(f.gradient(), stored);
    }

    void okAndCancel() {
        Fixture f;
        // OK hands the chosen colour back.
        QTimer::singleShot(0, &f.dialog, [&f] {
            f.click(17);
            f.find<QPushButton>("B1")->click();
        });
        // Cell 17 shows #FF0000, so OK returns red although the dialog opened on white, and
        // SelectedColor becomes red too.
        QCOMPARE(PickColor(f.dialog, kWhite), std::optional<int>(kRed));
        QCOMPARE(f.dialog.SelectedColor, kRed);

        // Cancel returns nothing and leaves SelectedColor, but the gradient moved meanwhile stays.
        const int start = ColorFromRgbHex(0x204060);
        QTimer::singleShot(0, &f.dialog, [&f] {
            f.type("#00FF00");
            f.find<QPushButton>("B2")->click();
        });
        // Cancel yields no colour and SelectedColor keeps the opening value, yet the gradient
        // start has already followed the typed green.
        QCOMPARE(PickColor(f.dialog, start), std::nullopt);
        QCOMPARE(f.dialog.SelectedColor, start);
        QCOMPARE(f.cell(41)->color(), ColorFromRgbHex(0x00FF00));
    }

    void stateKeptBetweenOpenings() {
        Fixture f;
        f.open(kRed);
        // Opening sets both cell 41 and the start cell 91 to the opening colour, and the field to
        // its hex text.
        QCOMPARE(f.cell(41)->color(), kRed);
        QCOMPARE(f.cell(91)->color(), kRed);
        QCOMPARE(f.hexField()->text(), QStringLiteral("#FF0000"));
        f.find<QPushButton>("B3")->click();
        f.click(5);
        // The width is taken with the calculator open, so the second opening must show the
        // calculator again at the same width.
        const int wide = f.dialog.width();
        f.dialog.hide();
        f.open(kWhite);
        QVERIFY(f.find("P2")->isVisible());
        QCOMPARE(f.dialog.width(), wide);
        QVERIFY(!f.cell(5)->isSelected()); // fixed cells open unselected
        // The calculator stayed open, yet the gradient start still follows the new opening colour.
        QCOMPARE(f.cell(41)->color(), kWhite);
    }

    void pickerReportsOnlyTheUsersChoices() {
        Fixture f;
        auto* picker = f.find<ColorPicker>("ajColorPicker1");
        // The spy is attached before opening, so any signal sent while opening is counted too.
        QSignalSpy reported(picker, &ColorPicker::colorChanged);
        f.open(kRed);
        f.click(14);
        // Cell 14 sets the picker to blue without a colorChanged signal; only the user's own edits
        // in the picker are reported.
        QCOMPARE(reported.count(), 0);
        QCOMPARE(picker->color(), ColorFromRgbHex(0x0000FF));
        QCOMPARE(f.find<QSpinBox>("pickerBlue")->value(), 255);

        QWidget* hue = f.find("pickerHue");
        hue->setFocus();
        QTest::keyClick(hue, Qt::Key_Home); // hue 0: the blue turns red
        // That single report also moves the hex field and the gradient start to red.
        QCOMPARE(reported.count(), 1);
        QCOMPARE(f.hexField()->text(), QStringLiteral("#FF0000"));
        QCOMPARE(f.cell(41)->color(), kRed);
        QWidget* field = f.find("pickerField");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Down, Qt::ShiftModifier); // darker by 16
        // Red 255 lowered by 16 is 239, hex EF, giving 0xEF0000.
        QCOMPARE(f.shownColor(), ColorFromRgbHex(0xEF0000));
    }

    void cellsWorkFromTheKeyboard() {
        Fixture f;
        f.open(0);
        f.cell(1)->setFocus();
        QTest::keyClick(f.cell(1), Qt::Key_Right);
        // Right from cell 1 followed by Down must leave focus on cell 10; the second key goes to
        // whichever widget took focus after the first.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), f.cell(10));
        // Space on the focused cell picks its colour, as a click does.
        QTest::keyClick(f.cell(10), Qt::Key_Space);
        QCOMPARE(f.hexField()->text(), QStringLiteral("#DD6600"));
        QCOMPARE(f.cell(10)->focusPolicy(), Qt::StrongFocus); // the panel's tab stop follows the focus
        QCOMPARE(f.cell(1)->focusPolicy(), Qt::ClickFocus);
    }

    void systemColorOpensAsItsValue() {
        Fixture f;
        // A system colour opens showing ColorToHTMLColor's text for it, and OK stores the resolved
        // colour rather than the system colour value.
        f.open(kSystemButtonFace);
        QCOMPARE(f.hexField()->text(), ColorToHTMLColor(kSystemButtonFace));
        f.find<QPushButton>("B1")->click();
        QCOMPARE(f.dialog.SelectedColor, ResolveColor(kSystemButtonFace));
    }
};

MORLO_TEST(ColorDialogTests)
#include "color_dialog_tests.moc"
