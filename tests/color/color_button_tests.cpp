// The colour button paints its colour as its face, the button face without a colour or while disabled, and
// tells a screen reader the colour. Also pictures of the colour dialog and the buttons for a person to look
// at, written when MORLO_SCREENSHOTS names a folder.

#include "color/color_button.h"
#include "color/color_dialog.h"
#include "common/test_registry.h"
#include "document/color_rules.h"

#include <QAccessible>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>

using namespace morlo;

namespace {

// Grabs the colour button's face as an image and checks it pixel by pixel. A set colour fills the
// middle of the face, clearing it gives exactly the face of a button that never had a colour, and
// a disabled coloured button looks the same as a plain disabled one. The accessible description
// carries the colour as hex text only while the button is enabled. A slot that is skipped unless
// MORLO_SCREENSHOTS names a folder saves pictures of the dialog and of a row of buttons there.
constexpr int kRed = ColorFromRgbHex(0xFF0000);

// Sizing to 60 by 24 before each grab makes the faces comparable pixel for pixel and puts (30, 12)
// at the centre, where the colour is sampled.
QImage Face(ColorButton& button) {
    button.resize(60, 24);
    return button.grab().toImage();
}

} // namespace

class ColorButtonTests : public QObject {
    Q_OBJECT

private slots:
    void paintsItsColourOnlyWhileEnabled() {
        ColorButton button;
        button.setColor(kRed);
        QCOMPARE(button.color(), std::optional<int>(kRed));
        QCOMPARE(Face(button).pixelColor(30, 12), QColor(Qt::red));

        ColorButton plain;
        plain.clearColor();
        const QImage withoutColor = Face(plain);
        QVERIFY(withoutColor.pixelColor(30, 12) != QColor(Qt::red));
        button.clearColor();
        QVERIFY(!button.color());
        // A cleared colour must give back the face of a button that never had one, down to every
        // pixel.
        QCOMPARE(Face(button), withoutColor);

        button.setColor(kRed);
        button.setEnabled(false);
        plain.setEnabled(false);
        // While disabled, a red button and a plain one must look the same, so the colour is not
        // shown.
        QCOMPARE(Face(button), Face(plain));
    }

    void tellsItsColour() {
        ColorButton button;
        button.setAccessibleName(QStringLiteral("Background color:"));
        button.setColor(ColorFromRgbHex(0x12AB00));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Background color:"));
        // The description is the colour in hex, and the name set by the caller stays as it was;
        // disabling empties the description and enabling brings it back.
        QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("#12AB00"));
        button.setEnabled(false);
        QCOMPARE(button.accessibleDescription(), QString());
        button.setEnabled(true);
        QCOMPARE(button.accessibleDescription(), QStringLiteral("#12AB00"));
    }

    void screenshots() {
        const QString folder = qEnvironmentVariable("MORLO_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("set MORLO_SCREENSHOTS to a folder to write the pictures");
        QDir().mkpath(folder);

        ColorDialog dialog;
        dialog.SelectedColor = ColorFromRgbHex(0x2060C0);
        dialog.show();
        // This picture is taken before the gradient calculator is opened; B3 then opens it, and
        // the three cell clicks give the wider picture a selection to show.
        QVERIFY(dialog.grab().save(folder + "/colordlg-narrow.png"));
        dialog.findChild<QPushButton*>("B3")->click();
        dialog.findChild<QWidget*>("RP92")->setFocus();
        QTest::mouseClick(dialog.findChild<QWidget*>("RP92"), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QWidget*>("RP38"), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QWidget*>("RP63"), Qt::LeftButton);
        QVERIFY(dialog.grab().save(folder + "/colordlg.png"));

        QWidget row;
        auto* layout = new QHBoxLayout(&row);
        const int colors[] = {kRed, ColorFromRgbHex(0x0088FF), ColorFromRgbHex(0xFFFFFF)};
        // Six buttons cover each combination: 0 to 2 coloured and enabled, 3 enabled without a
        // colour, 4 red but disabled, 5 disabled without a colour.
        for (int i = 0; i < 6; ++i) {
            // Each button is parented to row, so it is deleted along with the row and its layout.
            auto* button = new ColorButton(&row);
            if (i < 3)
                button->setColor(colors[i]);
            if (i == 4)
                button->setColor(kRed);
            button->setEnabled(i < 4);
            layout->addWidget(button);
        }
        row.show();
        QVERIFY(row.grab().save(folder + "/colorbuttons.png"));
    }
};

MORLO_TEST(ColorButtonTests)
#include "color_button_tests.moc"
