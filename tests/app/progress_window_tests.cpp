// The progress window of BMP export and GIF building.

#include "common/test_registry.h"
#include "widgets/progress_window.h"
#include "window_shots.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace morlo;

// Checks the layout, window flags and accessibility of the progress window, how a run starts and
// is cancelled, and how the percentage is clamped.
class ProgressWindowTests : public QObject {
    Q_OBJECT

private slots:
    void layoutAndWindowKind() {
        ProgressWindow window;
        QCOMPARE(window.objectName(), QStringLiteral("frmProgress"));
        // Minimum and maximum sizes are equal, so the window cannot be resized away from 277 x
        // 118.
        QCOMPARE(window.size(), QSize(277, 118));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags.testFlag(Qt::Tool));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

        auto* bar = window.findChild<QProgressBar*>(QStringLiteral("RzProgressBar1"));
        QVERIFY(bar);
        QCOMPARE(bar->pos(), QPoint(41, 28));
        // Equal margins give center x * 2 + 1 = width. The bar starts at x 41 and must end 41
        // pixels from the right edge, making it 195 wide. Its center is then (41 + 235) / 2 = 138,
        // and 138 * 2 + 1 = 277.
        QCOMPARE(bar->geometry().center().x() * 2 + 1, window.width()); // centred: equal margins
        QVERIFY(!bar->accessibleName().isEmpty());
        auto* cancel = window.findChild<QPushButton*>(QStringLiteral("btnCancel"));
        QVERIFY(cancel);
        QVERIFY(bar->geometry().bottom() < cancel->geometry().top());
        QVERIFY(window.rect().contains(cancel->geometry()));
        QCOMPARE(cancel->geometry().center().x() * 2 + 1, window.width());
        // Window-modal, so only the owning window is blocked while a run is shown.
        QCOMPARE(window.windowModality(), Qt::WindowModal);
        // The status line sits above the bar, as wide as the window allows, and says its text to screen
        // readers.
        auto* status = window.findChild<QLabel*>(QStringLiteral("lblProgressStatus"));
        QVERIFY(status);
        QVERIFY(status->geometry().bottom() < bar->geometry().top());
        QVERIFY(window.rect().contains(status->geometry()));
        window.setStatus(QStringLiteral("Trying quality 60 (3 of 10)"));
        QCOMPARE(status->text(), QStringLiteral("Trying quality 60 (3 of 10)"));
        QCOMPARE(status->accessibleName(), status->text());
        QVERIFY(!status->accessibleDescription().isEmpty());

        // The first text becomes the bar's accessible name and the second becomes the Cancel
        // button's text and accessible name, so translated texts reach screen readers.
        window.setTexts(QStringLiteral("Fortschritt"), QStringLiteral("Abbrechen"));
        QCOMPARE(cancel->text(), QStringLiteral("Abbrechen"));
        QCOMPARE(cancel->accessibleName(), QStringLiteral("Abbrechen"));
        QCOMPARE(bar->accessibleName(), QStringLiteral("Fortschritt"));
    }

    // The window shows centred on the window that owns it. Cancel, Escape and the close box ask once to
    // cancel the run, and the window stays until the run has stopped.
    void startCentresAndCancelAsksOnce() {
        QWidget owner;
        // The owner's center is (650, 450), and start must place the progress window's center
        // there.
        owner.setGeometry(300, 200, 700, 500);
        owner.show();
        ProgressWindow window(&owner);
        QSignalSpy cancelled(&window, &ProgressWindow::cancelRequested);
        // One window is reused for all three ways of cancelling. start must therefore clear the
        // old status, reset the percentage and re-enable Cancel each time.
        for (const char* how : {"button", "escape", "close box"}) {
            window.setStatus(QStringLiteral("from the run before"));
            window.start(QStringLiteral("Calculating preview"));
            QVERIFY(window.status().isEmpty());
            QVERIFY(window.isVisible());
            QCOMPARE(window.windowTitle(), QStringLiteral("Calculating preview"));
            QCOMPARE(window.percent(), 0);
            QCOMPARE(window.geometry().center(), owner.geometry().center());
            auto* cancel = window.findChild<QPushButton*>(QStringLiteral("btnCancel"));
            QVERIFY(cancel->isEnabled());
            const auto ask = [&] {
                if (QByteArray(how) == "button")
                    QTest::mouseClick(cancel, Qt::LeftButton);
                else if (QByteArray(how) == "escape")
                    QTest::keyClick(&window, Qt::Key_Escape);
                else
                    window.close();
            };
            ask();
            // The second request must be ignored: the signal fires once and Cancel is already
            // disabled.
            ask();
            QCOMPARE(cancelled.size(), 1);
            QVERIFY(!cancel->isEnabled());
            QVERIFY(window.isVisible());
            // Only finish hides the window once a cancel has been requested.
            window.finish();
            QVERIFY(!window.isVisible());
            // Reset so the next way of cancelling is counted from zero.
            cancelled.clear();
        }
    }

    // Values below 0 show as 0 and values above 100 show as 100.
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
        // The percentage is set only after the window is exposed, so the bar is updated on a
        // visible window.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setPercent(given);
        QCOMPARE(window.percent(), shown);
        QCOMPARE(window.findChild<QProgressBar*>()->value(), shown);
        QCOMPARE(window.windowTitle(), QStringLiteral("BMP Exporting"));
        // No run was started here, so close hides the window at once.
        window.close();
        QVERIFY(!window.isVisible());
    }

    void screenshot() {
        ProgressWindow window;
        window.setCaption(QStringLiteral("Calculating preview"));
        window.show();
        window.setPercent(40);
        window.setStatus(QStringLiteral("Trying quality 60 (3 of 10)"));
        const QImage shot = morlo::test::GrabWindow(window);
        // The grab is in device pixels, so its size is the logical size times the pixel ratio.
        QCOMPARE(shot.size(), QSize(277, 118) * shot.devicePixelRatio());
    }
};

MORLO_TEST(ProgressWindowTests)
#include "progress_window_tests.moc"
