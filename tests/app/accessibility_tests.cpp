// What a screen reader learns from the running editor: labels that show a changing value are read by that
// value, with their purpose as description; popup menus carry a name, belong to the window that opened
// them, and when opened from the keyboard start on their first item, which takes the focus (what a screen
// reader announces).

#include "app/main_window.h"
#include "app/project_window.h"
#include "canvas/canvas_widget.h"
#include "canvas/frame_strip.h"
#include "common/test_registry.h"
#include "editor_fixture.h"
#include "editor_test_case.h"
#include "preview/palette_cell.h"
#include "preview/palette_window.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace morlo;

namespace {

// Reads through the accessibility interface Qt builds for the object, which is what a screen
// reader sees, rather than the widget's own text. An object without such an interface yields an
// empty string.
QString accessibleText(QObject* object, QAccessible::Text text) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(text) : QString();
}

} // namespace

// Each test starts its own editor on the dir_ that the EditorTestCase base supplies.
class AccessibilityTests : public test::EditorTestCase {
    Q_OBJECT
private slots:
    void statusPanesAreReadByTheirValue() {
        auto main = test::StartEditor(*dir_);
        auto* position = main->findChild<QLabel*>("RzPane4");
        // The position pane's name is the value it shows, and its description is its fixed
        // purpose.
        QCOMPARE(accessibleText(position, QAccessible::Name), QString("Frame 1 of 1"));
        QCOMPARE(accessibleText(position, QAccessible::Description), QString("Frame position"));
        // Inserting a frame shows the new one, so both numbers in the name move to 2. This shows
        // that the name follows the label's value rather than staying fixed.
        main->action("mnuInsert")->trigger();
        QCOMPARE(accessibleText(position, QAccessible::Name), QString("Frame 2 of 2"));
        auto* status = main->findChild<QLabel*>("RzPane1");
        // The status text varies, so its name is checked against whatever the label currently
        // shows.
        QCOMPARE(accessibleText(status, QAccessible::Name), status->text());
        QCOMPARE(accessibleText(status, QAccessible::Description), QString("Status"));
    }

    void theCanvasMenuOpenedFromTheKeyboardIsAnnounced() {
        auto main = test::StartEditor(*dir_);
        main->action("btnEllipse")->trigger();
        CanvasWidget& canvas = main->activeProjectWindow()->canvas();
        // The Keyboard reason, as from the menu key, is what the first-item behaviour depends on.
        // The position is the canvas centre, given in widget and in global coordinates.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, canvas.rect().center(),
                                  canvas.mapToGlobal(canvas.rect().center()));
        QApplication::sendEvent(&canvas, &request);
        auto* menu = main->findChild<QMenu*>("TBPopupMenu1");
        QVERIFY(menu->isVisible());
        // The menu is parented to the main window, not to the canvas that asked for it.
        QCOMPARE(menu->parentWidget(), main.get());
        // The menu is named after the object it acts on, the ellipse just added as object 1.
        QCOMPARE(accessibleText(menu, QAccessible::Name), QString("Object 1 - Ellipse"));
        QCOMPARE(menu->activeAction(), main->action("popDelete")); // the first item it can do
        menu->hide();
    }

    void theFrameStripMenuOpenedFromTheKeyboardStartsOnItsFirstItem() {
        auto main = test::StartEditor(*dir_);
        FrameStrip& strip = main->activeProjectWindow()->frameStrip();
        // Focus goes to the strip first, so the key arrives as it would for a user working in the
        // strip.
        strip.setFocus();
        // Shift+F10 is the keyboard shortcut for a context menu.
        QTest::keyClick(&strip, Qt::Key_F10, Qt::ShiftModifier);
        QMenu* menu = main->frameMenu();
        QVERIFY(menu->isVisible());
        // Insert is the frame menu's first item, so it is the one that takes the focus.
        QCOMPARE(menu->activeAction(), main->action("mnuInsert"));
        menu->hide();
    }

    void thePaletteMenuOpenedFromTheKeyboardIsAnnounced() {
        auto main = test::StartEditor(*dir_);
        main->action("mnuPreView")->trigger();
        auto* palette = main->findChild<PaletteWindow*>("frmPalette");
        QVERIFY(palette->isVisible());
        PaletteCell* cell = palette->cell(0);
        // The menu key is pressed on palette cell 0.
        QTest::keyClick(cell, Qt::Key_Menu);
        auto* menu = palette->findChild<QMenu*>("PalettePopUp");
        QVERIFY(menu->isVisible());
        // Unlike the canvas menu, this one is owned by the palette window that opened it.
        QCOMPARE(menu->parentWidget(), palette);
        QCOMPARE(accessibleText(menu, QAccessible::Name), cell->accessibleName());
        // Only the prefix is fixed; the rest depends on the cell's colour.
        QVERIFY(cell->accessibleName().startsWith("Palette color 0: #"));
        QCOMPARE(menu->activeAction(), menu->findChild<QAction*>("popupEditColor"));
        menu->hide();
    }
};

MORLO_TEST(AccessibilityTests)
#include "accessibility_tests.moc"
