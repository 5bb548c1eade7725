// The rules of the stored settings: the recent-files list, the stored values and their fallback, and where
// the tool windows go on a first start.

#include "common/test_registry.h"
#include "model/recent_files.h"
#include "model/stored_settings.h"
#include "model/tool_window_placement.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace morlo;

class SettingsRulesTests : public QObject {
    Q_OBJECT
private slots:
    void recordRecentFile_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("first entry") << QStringList() << "/p/a.mrp"
                                     << QStringList{"/p/a.mrp", "", "", "", ""};
        QTest::newRow("new path goes first")
            << QStringList{"/a", "/b", "", "", ""} << "/c" << QStringList{"/c", "/a", "/b", "", ""};
        QTest::newRow("known path does not move")
            << QStringList{"/a", "/b", "/c", "", ""} << "/c" << QStringList{"/a", "/b", "/c", "", ""};
        QTest::newRow("letter case ignored") << QStringList{"/a", "/P/X.mrp", "", "", ""} << "/p/x.MRP"
                                             << QStringList{"/a", "/P/X.mrp", "", "", ""};
        QTest::newRow("sixth pushes the oldest out")
            << QStringList{"/5", "/4", "/3", "/2", "/1"} << "/6" << QStringList{"/6", "/5", "/4", "/3", "/2"};
        QTest::newRow("empty path changes nothing")
            << QStringList{"/a", "", "", "", ""} << "" << QStringList{"/a", "", "", "", ""};
    }
    void recordRecentFile() {
        QFETCH(QStringList, before);
        QFETCH(QString, path);
        QFETCH(QStringList, after);
        QCOMPARE(RecordRecentFile(before, path), after);
    }

    void recentFileCaptionKeepsAmpersands() {
        QCOMPARE(RecentFileCaption(0, "/home/me/a&b.mrp"), QString("&1 /home/me/a&&b.mrp"));
        QCOMPARE(RecentFileCaption(4, "/x.mrp"), QString("&5 /x.mrp"));
    }

    void storedValuesRoundTripAndFallBackAsAWhole() {
        QTemporaryDir dir;
        QSettings settings(dir.filePath("morlo.ini"), QSettings::IniFormat);
        QVERIFY(!ReadWindowSettings(settings)); // nothing stored yet: defaults

        WindowSettings values;
        values.mainWindow = QRect(10, 20, 800, 500);
        values.toolWindows = {QPoint(1, 2), QPoint(3, 4), QPoint(5, 6), QPoint(7, 8)};
        values.lastDir = "/some/folder";
        WriteWindowSettings(settings, values);
        const std::optional<WindowSettings> read = ReadWindowSettings(settings);
        QVERIFY(read);
        QCOMPARE(read->mainWindow, values.mainWindow);
        QCOMPARE(read->toolWindows.objectInspector, QPoint(3, 4));
        QCOMPARE(read->toolWindows.palette, QPoint(7, 8));
        QCOMPARE(read->lastDir, values.lastDir);
        QVERIFY(!read->frame); // never measured

        // The frame a window manager drew comes back; an absurd one is unknown.
        values.frame = QMargins(1, 20, 1, 1);
        WriteWindowSettings(settings, values);
        QCOMPARE(ReadWindowSettings(settings)->frame, values.frame);
        settings.setValue("FrameTop", 5000);
        QVERIFY(ReadWindowSettings(settings) && !ReadWindowSettings(settings)->frame);

        // One value that is not a number: all of them fall back to the defaults.
        settings.setValue("T3", "not a number");
        QVERIFY(!ReadWindowSettings(settings));

        WriteRecentFiles(settings, {"/a", "", "/c"});
        QCOMPARE(ReadRecentFiles(settings), (QStringList{"/a", "", "/c", "", ""}));
    }

    // A 1600x1000 screen with a 30-pixel panel at the top; the main window fills it inside a frame of 4
    // pixels with a 24-pixel title bar. The windows' sizes are those of the English texts and of a
    // language with longer texts.
    void defaultPlacement_data() {
        QTest::addColumn<QSize>("exportSize");
        QTest::addColumn<QSize>("inspectorSize");
        QTest::newRow("english") << QSize(190, 230) << QSize(210, 170);
        QTest::newRow("longer texts") << QSize(260, 250) << QSize(260, 190);
    }
    void defaultPlacement() {
        QFETCH(QSize, exportSize);
        QFETCH(QSize, inspectorSize);
        ToolWindowLayout l;
        l.workArea = QRect(0, 30, 1600, 970);
        l.frame = QMargins(4, 24, 4, 4);
        l.mainClient = l.workArea.marginsRemoved(l.frame);
        l.barsBottom = l.mainClient.top() + 60;
        l.statusBarTop = l.mainClient.bottom() + 1 - 22;
        l.leftToolbarRight = l.mainClient.left() + 34;
        l.framesInspector = inspectorSize;
        l.objectInspector = QSize(inspectorSize.width(), 420);
        l.gifExport = exportSize;
        l.palette = QSize(346, 226);
        const ToolWindowPositions p = DefaultToolWindowPositions(l);
        const auto frameOf = [&l](QPoint client, QSize size) {
            return QRect(client, size).marginsAdded(l.frame);
        };
        const QRect frames = frameOf(p.framesInspector, l.framesInspector);
        const QRect objects = frameOf(p.objectInspector, l.objectInspector);
        const QRect gifExport = frameOf(p.gifExport, l.gifExport);
        const QRect palette = frameOf(p.palette, l.palette);
        const QRect mainFrame = l.mainClient.marginsAdded(l.frame);
        for (const QRect& window : {frames, objects, gifExport, palette}) {
            QVERIFY(l.workArea.contains(window));
            QVERIFY(window.top() >= l.barsBottom);           // menus and toolbar stay free
            QVERIFY(window.bottom() < l.statusBarTop);       // so does the status bar
            QVERIFY(window.left() >= l.leftToolbarRight);    // and the object toolbar
            QVERIFY(window.right() <= l.mainClient.right()); // inside the main window
        }
        QCOMPARE(frames.right(), objects.right());
        QVERIFY(objects.top() > frames.bottom());
        QCOMPARE(gifExport.top(), palette.top());
        QVERIFY(palette.left() > gifExport.right()); // side by side, not overlapping
        QVERIFY(!palette.intersects(objects) && !gifExport.intersects(objects));
        QVERIFY(mainFrame.right() - frames.right() < 12); // flush with the right edge
    }

    // The preview stays clear of the palette and the export dialog at the bottom left.
    void placeClearOf_data() {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("clear already") << QRect(600, 100, 500, 300) << QRect(600, 100, 500, 300);
        QTest::newRow("moved above") << QRect(500, 400, 500, 400) << QRect(500, 296, 500, 400);
        QTest::newRow("too tall to go above: beside")
            << QRect(100, 300, 500, 700) << QRect(654, 300, 500, 700);
        QTest::newRow("fits nowhere: at the top") << QRect(0, 100, 1500, 900) << QRect(0, 30, 1500, 900);
    }
    void placeClearOf() {
        QFETCH(QRect, window);
        const QList<QRect> keep = {QRect(40, 700, 250, 250), QRect(300, 720, 350, 230)};
        QTEST(PlaceClearOf(window, keep, QRect(0, 30, 1600, 970)), "placed");
    }

    // A stored place is kept on the screen with its title bar reachable.
    void keepOnWorkArea_data() {
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("kept");
        QTest::newRow("on the screen") << QPoint(100, 200) << QSize(200, 100) << QPoint(100, 200);
        QTest::newRow("title bar above the screen") << QPoint(100, 10) << QSize(200, 100) << QPoint(100, 54);
        QTest::newRow("from a larger screen") << QPoint(3000, 2000) << QSize(200, 100) << QPoint(1396, 896);
        QTest::newRow("left of the screen") << QPoint(-500, 300) << QSize(200, 100) << QPoint(4, 300);
        QTest::newRow("taller than the screen") << QPoint(100, 500) << QSize(200, 2000) << QPoint(100, 54);
    }
    void keepOnWorkArea() {
        QFETCH(QPoint, stored);
        QFETCH(QSize, size);
        QTEST(KeepOnWorkArea(stored, size, QMargins(4, 24, 4, 4), QRect(0, 30, 1600, 970)), "kept");
    }
};

MORLO_TEST(SettingsRulesTests)
#include "settings_rules_tests.moc"
