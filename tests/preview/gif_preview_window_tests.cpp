// The GIF preview window and the rules that tie the three GIF windows together: sizes, status texts,
// playback, the enabling of "Create GIF" and "Save GIF...", and a palette edit shown at once.

#include "app/window_shots.h"
#include "common/test_registry.h"
#include "document/color_rules.h"
#include "document/project_io.h"
#include "model/default_lines.h"
#include "model/object_line.h"
#include "preview/gif_export_dialog.h"
#include "preview/gif_preview_window.h"
#include "preview/gif_windows.h"
#include "preview/palette_window.h"
#include "preview_test_support.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace morlo;

class GifPreviewWindowTests : public QObject {
    Q_OBJECT

private slots:
    // The window takes the animation's size plus 40 by 80 where that fits, never less than a 468 by 60
    // picture area over the status bar, with the picture centred in that area.
    void sizeAndPlace_data() {
        QTest::addColumn<QSize>("animation");
        QTest::addColumn<QSize>("window");
        QTest::newRow("banner") << QSize(468, 60) << QSize(508, 140);
        QTest::newRow("small") << QSize(100, 30) << QSize(468, 110);
        QTest::newRow("higher than the screen keeps its height") << QSize(120, 4000) << QSize(468, 204);
    }
    void sizeAndPlace() {
        QFETCH(QSize, animation);
        QFETCH(QSize, window);
        GifOutput output;
        morlo::test::BuildAnimation(output, animation.width(), animation.height(), 2, 4);
        GifPreviewWindow preview;
        QCOMPARE(preview.objectName(), QStringLiteral("frmGIF"));
        QCOMPARE(preview.windowTitle(), QStringLiteral("GIF Preview"));
        QCOMPARE(preview.size(), QSize(468, 204)); // 460 by 204, widened to the smallest picture area
        preview.ShowGIF(output.OutputGIF, ColorFromRgbHex(0x336699));
        QVERIFY(preview.isVisible());
        QCOMPARE(preview.size(), window);
        const QRect picture = preview.picture()->geometry();
        QCOMPARE(picture.size(), animation);
        QCOMPARE(picture.left(), (window.width() - animation.width()) / 2);
        QCOMPARE(picture.top(), (window.height() - GifPreviewWindow::kStatusHeight - animation.height()) / 2);

        // Shrunk by the user, the window keeps its smallest picture area and centres the picture again.
        preview.resize(300, 50);
        QCOMPARE(preview.size(), QSize(468, 79));
        QCOMPARE(preview.picture()->x(), (468 - animation.width()) / 2);
    }

    void statusTexts() {
        GifOutput output;
        morlo::test::BuildAnimation(output, 468, 60, 12, 87);
        GifPreviewWindow preview;
        preview.ShowGIF(output.OutputGIF, 0);
        const QString bytes = QString::number(gif::WriteGIF(output.OutputGIF).size());
        QCOMPARE(preview.statusText(1), QStringLiteral("468 x 60 pixels"));
        QCOMPARE(preview.statusText(2), "File size: " + bytes + " bytes");
        QCOMPARE(preview.statusText(3), QStringLiteral("Frames: 12"));
        QCOMPARE(preview.statusText(4), QStringLiteral("Colors: 87"));
        morlo::test::GrabWindow(preview, "status");
        // The smaller file tells the quality it was built at (a budget's choice) after the size.
        preview.setChosenQuality(63);
        preview.ShowGIF(output.OutputGIF, 0);
        QCOMPARE(preview.statusText(2), "File size: " + bytes + " bytes, quality 63");
        preview.setChosenQuality(-1);
        preview.ShowGIF(output.OutputGIF, 0);
        QCOMPARE(preview.statusText(2), "File size: " + bytes + " bytes");

        // Another language tells the same figures at once, and longer texts widen their panes and the
        // window rather than being cut.
        GifWindowTexts longer;
        longer.lblFileSize = QStringLiteral("Size of the whole animated file in bytes: ");
        longer.lblFrames = QStringLiteral("Frames in the animation after compaction: ");
        preview.setTexts(longer);
        QCOMPARE(preview.statusText(3), QStringLiteral("Frames in the animation after compaction: 12"));
        for (const char* name : {"Status1", "Status2", "Status3", "Status4"}) {
            const auto* pane = preview.findChild<QLabel*>(name);
            QVERIFY(pane->width() >= pane->sizeHint().width());
            QVERIFY(pane->geometry().right() < preview.width());
        }
    }

    // The frame count shown is the animation's, which compaction may have made lower than the project's.
    void framesShownAreThoseAfterCompaction() {
        QTemporaryDir dir;
        QString error;
        std::optional<TempFolder> temp = TempFolder::Open(&error, dir.path());
        QVERIFY2(temp, qPrintable(error));
        const QString background = ReplaceValue(ReplaceValue(DefaultBackgroundLine(), "W=", 40), "H=", 20);
        std::vector<QStringList> frames; // the second frame repeats the first
        for (int color : {0xFFFFFF, 0xFFFFFF, 0x0000FF})
            frames.push_back({ReplaceValue(background, "BackgrColor=", color), DefaultBorderLine()});
        Project project;
        RenderContext context;
        context.tempDir = temp->path();
        project.SetRenderContext(context);
        project.LoadFrames(frames, dir.filePath("three.mrp"));
        GifOutput output;
        QVERIFY(CreateGIF(project, output, *temp, {}).ok);
        GifWindows windows(output, {}, nullptr);
        windows.showResult(project.FileName(), 0);
        QCOMPARE(windows.preview().statusText(3), QStringLiteral("Frames: 2"));
        QCOMPARE(output.GIFFileName, dir.filePath("three.gif"));
    }

    // The picture lies on the desktop colour, shows through transparent pixels and plays on its own.
    void playsOnTheDesktopColour() {
        GifOutput output;
        morlo::test::BuildAnimation(output, 8, 4, 3, 5, 0);
        gif::GraphicControlExtension& control = *output.OutputGIF.frame(0).controlExtension();
        control.setTransparent(true);
        control.setTransparentIndex(0);
        GifPreviewWindow preview;
        const int desktop = ColorFromRgbHex(0x336699);
        preview.ShowGIF(output.OutputGIF, desktop);
        QCOMPARE(preview.player().current(), 0);
        const QImage shot = preview.grab().toImage();
        const QPoint picture = preview.picture()->pos();
        QCOMPARE(shot.pixelColor(3, 3), QColor(0x33, 0x66, 0x99));
        QCOMPARE(shot.pixelColor(picture), QColor(0x33, 0x66, 0x99)); // index 0 at (0, 0) is transparent
        QCOMPARE(QColor(shot.pixel(picture + QPoint(1, 0))).rgb(),
                 morlo::test::PixelColor(output.OutputGIF, 0, 1, 0));
        // Delays of 0 are shown for 100 ms each; the animation plays once.
        QTRY_COMPARE_WITH_TIMEOUT(preview.player().current(), 2, 2000);
        QCOMPARE(preview.statusText(3), QStringLiteral("Frames: 3"));
    }

    void createAndSaveFollowThePreview() {
        GifOutput output;
        morlo::test::BuildAnimation(output, 30, 10, 2, 6);
        QWidget main;
        GifWindows windows(output, {}, &main);
        QSignalSpy available(&windows, &GifWindows::createAvailableChanged);
        auto* create = windows.exportDialog().findChild<QPushButton*>("btnCreateGIF");
        auto* save = windows.exportDialog().findChild<QPushButton*>("btnSaveGIF");
        QSignalSpy requested(&windows, &GifWindows::createGifRequested);
        create->click();
        QCOMPARE(requested.count(), 1);

        windows.showResult("/work/banner.mrp", 0);
        QVERIFY(windows.preview().isVisible() && windows.palette().isVisible());
        QVERIFY(!create->isEnabled() && save->isEnabled() && !windows.createAvailable());
        QCOMPARE(available.takeFirst(), QList<QVariant>{false});
        QCOMPARE(output.GIFFileName, QStringLiteral("/work/banner.gif"));
        QVERIFY(!windows.palette().close()); // the palette stays while the preview shows

        windows.preview().close();
        QVERIFY(!windows.palette().isVisible());
        QVERIFY(create->isEnabled() && !save->isEnabled() && windows.createAvailable());
        QCOMPARE(available.takeFirst(), QList<QVariant>{true});

        windows.setProjectOpen(true);
        windows.showFrameFields("Main Background,Loop=1");
        QVERIFY(windows.exportDialog().isVisible());
        windows.setProjectOpen(false);
        QVERIFY(!windows.exportDialog().isVisible());
    }

    void gifFileNames_data() {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("gif");
        QTest::newRow("extension") << "/a/banner.mrp"
                                   << "/a/banner.gif";
        QTest::newRow("dots in the name") << "/a/b.c/ban.ner.lbl"
                                          << "/a/b.c/ban.ner.gif";
        QTest::newRow("no extension") << "/a.b/banner"
                                      << "/a.b/banner.gif";
        QTest::newRow("empty") << ""
                               << "";
    }
    void gifFileNames() {
        QFETCH(QString, project);
        QFETCH(QString, gif);
        QCOMPARE(GifFileNameFor(project), gif);
    }
};

MORLO_TEST(GifPreviewWindowTests)
#include "gif_preview_window_tests.moc"
