// The GIF windows on the animations of the samples, built as "Create GIF" builds them. The preview with
// the palette beside it, and a few frames of the player, are written to MORLO_SCREENSHOT_DIR when that
// variable names a folder, for a person to look at.

#include "common/test_registry.h"
#include "model/object_line.h"
#include "output/sample_animation.h"
#include "preview/gif_preview_window.h"
#include "preview/gif_windows.h"
#include "preview/palette_window.h"
#include "preview_test_support.h"

#include <QDir>
#include <QTest>

using namespace morlo;

class GifWindowsSamplesTests : public QObject {
    Q_OBJECT

private slots:
    void samples_data() { morlo::test::AddSampleRows(); }
    void samples() {
        QFETCH(QString, name);
        morlo::test::SampleAnimation sample(name);
        QVERIFY2(sample.error.isEmpty(), qPrintable(sample.error));
        GifOutput& output = sample.output;
        const Project& project = sample.project;

        GifWindows windows(output, {}, nullptr);
        const int desktop = DecodeInt(project.Frames()[1].front(), QStringLiteral("DeskTopColor"));
        windows.showResult(project.FileName(), desktop);
        GifPreviewWindow& preview = windows.preview();
        const gif::GifImage& image = output.OutputGIF;
        QCOMPARE(preview.statusText(1), QString("%1 x %2 pixels").arg(image.width()).arg(image.height()));
        QCOMPARE(preview.statusText(3), QString("Frames: %1").arg(image.frameCount()));
        QCOMPARE(preview.statusText(4), QString("Colors: %1").arg(image.globalColorMap().count()));
        QCOMPARE(preview.picture()->size(), QSize(image.width(), image.height()));

        const QString base = "gif-" + QFileInfo(name).completeBaseName();
        const RenderedAnimation played = RenderAnimationFrames(image);
        QVERIFY(!played.frames.empty());
        // The player mid-animation, in the window: the shot shows what the preview draws at that moment.
        const int middle = static_cast<int>(played.frames.size()) / 2;
        while (preview.player().current() < middle && preview.nextFrame()) {
        }
        morlo::test::SideBySide({&preview, &windows.palette()}, base);
        const QString folder = qEnvironmentVariable("MORLO_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            for (std::size_t i = 0; i < played.frames.size();
                 i += std::max<std::size_t>(1, played.frames.size() / 4))
                played.frames[i]
                    .image.scaled(played.screen * 2)
                    .save(QDir(folder).filePath(base + QString("-frame%1.png").arg(i)));
        }
    }
};

MORLO_TEST(GifWindowsSamplesTests)
#include "gif_windows_samples_tests.moc"
