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

        // One value that is not a number: all of them fall back to the defaults.
        settings.setValue("T3", "not a number");
        QVERIFY(!ReadWindowSettings(settings));

        WriteRecentFiles(settings, {"/a", "", "/c"});
        QCOMPARE(ReadRecentFiles(settings), (QStringList{"/a", "", "/c", "", ""}));
    }

    void defaultPlacement_data() {
        QTest::addColumn<int>("border");
        QTest::addColumn<QPoint>("frames");
        QTest::addColumn<QPoint>("object");
        QTest::addColumn<QPoint>("gifExport");
        QTest::addColumn<QPoint>("palette");
        // Main window 0,0 1024x738 with client height 700, menu dock 50, status bar 20, work area bottom 738.
        QTest::newRow("thin frame") << 4 << QPoint(1024 - 12 - 182, 738 + 50 + 2 - 700 - 4)
                                    << QPoint(830, 86 + 24 + 162) << QPoint(4 + 2, 738 - 20 - 32 - 226)
                                    << QPoint(6 + 8 + 180, 460);
        QTest::newRow("eight-pixel frame")
            << 8 << QPoint(1024 + 2 - 24 - 182, 738 + 50 + 7 - 700 - 8) << QPoint(820, 87 + 48 - 14 + 162)
            << QPoint(8 + 7, 738 + 10 - 20 - 64 - 226) << QPoint(15 + 16 + 180, 438);
    }
    void defaultPlacement() {
        QFETCH(int, border);
        MainWindowMetrics metrics;
        metrics.frame = QRect(0, 0, 1024, 738);
        metrics.clientHeight = 700;
        metrics.borderWidth = border;
        metrics.menuDockHeight = 50;
        metrics.statusBarHeight = 20;
        metrics.workAreaBottom = 738;
        const ToolWindowPositions p = DefaultToolWindowPositions(metrics);
        QTEST(p.framesInspector, "frames");
        QTEST(p.objectInspector, "object");
        QTEST(p.gifExport, "gifExport");
        QTEST(p.palette, "palette");
    }
};

MORLO_TEST(SettingsRulesTests)
#include "settings_rules_tests.moc"
