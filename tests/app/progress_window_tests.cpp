// The progress window of BMP export and GIF building.

#include "app/progress_window.h"
#include "common/test_registry.h"
#include "window_shots.h"

#include <QProgressBar>
#include <QTest>

using namespace morlo;

class ProgressWindowTests : public QObject {
    Q_OBJECT

private slots:
    void layoutAndWindowKind() {
        ProgressWindow window;
        QCOMPARE(window.objectName(), QStringLiteral("frmProgress"));
        QCOMPARE(window.size(), QSize(277, 95));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags.testFlag(Qt::Tool));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

        auto* bar = window.findChild<QProgressBar*>(QStringLiteral("RzProgressBar1"));
        QVERIFY(bar);
        QCOMPARE(bar->pos(), QPoint(41, 36));
        QCOMPARE(bar->geometry().center().x() * 2 + 1, window.width()); // centred: equal margins
        QVERIFY(!bar->accessibleName().isEmpty());
    }

    void percentIsClampedAndShown_data() {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("shown");
        QTest::newRow("below") << -5 << 0;
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("middle") << 57 << 57;
        QTest::newRow("full") << 100 << 100;
        QTest::newRow("above") << 250 << 100;
    }
    void percentIsClampedAndShown() {
        QFETCH(int, given);
        QFETCH(int, shown);
        ProgressWindow window;
        window.setCaption(QStringLiteral("BMP Exporting"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setPercent(given);
        QCOMPARE(window.percent(), shown);
        QCOMPARE(window.findChild<QProgressBar*>()->value(), shown);
        QCOMPARE(window.windowTitle(), QStringLiteral("BMP Exporting"));
        window.close();
        QVERIFY(!window.isVisible());
    }

    void screenshot() {
        ProgressWindow window;
        window.setCaption(QStringLiteral("Calculating preview"));
        window.show();
        window.setPercent(40);
        const QImage shot = morlo::test::GrabWindow(window);
        QCOMPARE(shot.size(), QSize(277, 95) * shot.devicePixelRatio());
    }
};

MORLO_TEST(ProgressWindowTests)
#include "progress_window_tests.moc"
