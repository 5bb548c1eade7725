// View > Onion Skin in the editor: off by default, the previous (and optionally next) frame shown faintly
// under the objects of the shown frame, never written into any frame, and the choice kept as a setting.

#include "app/main_window.h"
#include "app/project_window.h"
#include "canvas/canvas_widget.h"
#include "common/test_registry.h"
#include "editor_fixture.h"
#include "editor_test_case.h"
#include "model/object_line.h"
#include "model/stored_settings.h"

#include <QAction>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace morlo;

class OnionSkinViewTests : public test::EditorTestCase {
    Q_OBJECT
private slots:
    void neighboursShowFaintlyAndNeverInTheFrame() {
        auto main = test::StartEditor(*dir_);
        QAction* onion = main->action("mnuOnionSkin");
        QVERIFY(onion->isCheckable());
        QVERIFY(!onion->isChecked());
        main->action("btnRectangle")->trigger(); // at 0,0 on frame 1
        main->action("mnuInsert")->trigger();    // frame 2: the rectangle moved away
        Project& project = test::ActiveProject(*main);
        project.LiveFrame().layer(1).name = ReplaceValue(project.LiveFrame().layer(1).name, "X=", 200);
        project.FirstFrame();
        project.LastFrame();
        CanvasWidget& canvas = main->activeProjectWindow()->canvas();
        const QPoint ghost = QPoint(20, 20) - canvas.origin(); // where frame 1's rectangle is
        const QRgb plain = canvas.shownPicture().pixel(ghost);
        const std::vector<QStringList> before = project.Frames();

        onion->trigger();
        QVERIFY(!canvas.underlay().isNull());
        const QRgb faint = canvas.shownPicture().pixel(ghost);
        QVERIFY(faint != plain);
        QVERIFY(faint != canvas.shownPicture().pixel(QPoint(220, 20) - canvas.origin()));
        project.StoreCurrentFrame();
        QCOMPARE(project.Frames(), before);

        project.FirstFrame(); // no frame before the first
        QVERIFY(canvas.underlay().isNull());
        main->action("mnuOnionSkinNext")->trigger();
        QVERIFY(!canvas.underlay().isNull());

        // A stronger skin shows the ghost more strongly; the choice is stored.
        QVERIFY(main->action("mnuOnionMedium")->isChecked());
        const QPoint nextGhost = QPoint(220, 20) - canvas.origin(); // where frame 2's rectangle is
        const QRgb medium = canvas.shownPicture().pixel(nextGhost);
        main->action("mnuOnionStrong")->trigger();
        QVERIFY(main->action("mnuOnionStrong")->isChecked() && !main->action("mnuOnionMedium")->isChecked());
        QCOMPARE(main->activeProjectWindow()->onionSkin().opacity, OnionStrengths().back().opacity);
        QVERIFY(canvas.shownPicture().pixel(nextGhost) != medium);

        std::unique_ptr<QSettings> settings = OpenUserSettings();
        QVERIFY(settings->value("OnionSkin").toBool());
        QVERIFY(settings->value("OnionSkinNext").toBool());
        QCOMPARE(settings->value("OnionSkinOpacity").toInt(), OnionStrengths().back().opacity);
        onion->trigger();
        QVERIFY(canvas.underlay().isNull());
        QVERIFY(!OpenUserSettings()->value("OnionSkin").toBool());
    }
};

MORLO_TEST(OnionSkinViewTests)
#include "onion_skin_view_tests.moc"
