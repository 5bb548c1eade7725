// Create GIF and BMP export as the main window runs them: on a worker thread, with the progress window
// centred on the main window and modal to it, and a Cancel that leaves the last animation, the preview and
// the project as they were.

#include "app/main_window.h"
#include "app/project_window.h"
#include "common/test_registry.h"
#include "document/project_history.h"
#include "editor_fixture.h"
#include "model/object_line.h"
#include "preview/gif_export_dialog.h"
#include "preview/gif_preview_window.h"
#include "widgets/progress_window.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace morlo;

class OutputRunTests : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir_;
    std::unique_ptr<QTemporaryDir> dir_;
    QStringList errors_, informations_;
    QString folder_, gifPath_;

    std::unique_ptr<MainWindow> start(const QString& sample) {
        const QString path = dir_->filePath(sample);
        QFile::copy(QStringLiteral(MORLO_SOURCE_DIR "/samples/") + sample, path);
        MainWindowOptions options;
        options.arguments = {path};
        options.prompts.error = [this](const QString& message, const QString&) { errors_ << message; };
        options.prompts.warning = [this](const QString& message) { errors_ << message; };
        options.prompts.information = [this](const QString& message) { informations_ << message; };
        options.prompts.exportFolder = [this](const QString&) { return folder_; };
        options.prompts.gifSavePath = [this](const QString&) { return gifPath_; };
        auto main = test::StartEditor(*dir_, std::move(options));
        main->move(180, 140);
        return main;
    }

    // OutputGIF as "Save GIF..." writes it.
    QByteArray savedAnimation(MainWindow& main, const QString& name) {
        const QString path = dir_->filePath(name);
        gifPath_ = path;
        main.findChild<GifExportDialog*>()->btnSaveGIFClick();
        informations_.clear();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static ProgressWindow* progressOf(MainWindow& main) {
        return main.findChild<ProgressWindow*>("frmProgress");
    }

    // Runs the command `name` and calls `during` once while the run goes on: when the first frame's
    // progress reaches the window, which the worker sends before it composes that frame.
    static void runWith(MainWindow& main, const char* name,
                        const std::function<void(ProgressWindow&)>& during) {
        ProgressWindow* progress = progressOf(main);
        auto* bar = progress->findChild<QProgressBar*>("RzProgressBar1");
        bool called = false;
        const QMetaObject::Connection connection =
            QObject::connect(bar, &QProgressBar::valueChanged, progress, [&](int value) {
                if (value > 0 && !called) {
                    called = true;
                    during(*progress);
                }
            });
        main.action(name)->trigger();
        QObject::disconnect(connection);
        QVERIFY2(called, "the run showed no progress while it went on");
    }

private slots:
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        errors_.clear();
        informations_.clear();
        folder_.clear();
    }

    // While Create GIF runs, the event loop goes on with the progress window centred on the main window and
    // modal to it, and a second run cannot start; Cancel then leaves the last animation, the preview and the
    // project (its lines, the transparent colour the run would write back, its modified state) as they were.
    void cancelledCreateGifLeavesEverythingAsItWas() {
        auto main = start("transparent.mrp");
        Project& project = test::ActiveProject(*main);
        main->action("mnuPreView")->trigger();
        QVERIFY(errors_.isEmpty());
        auto* preview = main->findChild<GifPreviewWindow*>();
        QVERIFY(preview->isVisible());
        const QByteArray previous = savedAnimation(*main, "previous.gif");
        QVERIFY(previous.startsWith("GIF89a"));

        // A transparent colour that the table cannot hold: the next run would write another one back.
        preview->close();
        QCoreApplication::processEvents(); // the run's step is recorded
        project.StoreCurrentFrame();
        for (int i = 1; i <= project.FrameCount(); ++i)
            project.Frames()[size_t(i)][0] =
                ReplaceValue(project.Frames()[size_t(i)][0], "TrColor=", 0x0A0B0C);
        project.ShowFrame(project.CurrentFrame(), 0);
        main->activeProjectWindow()->history().Reset();
        project.SetModified(false);
        const std::vector<QStringList> lines = project.Frames();

        bool centred = false, modal = false, named = false;
        runWith(*main, "mnuPreView", [&](ProgressWindow& progress) {
            centred = progress.isVisible() && progress.geometry().center() == main->geometry().center();
            modal = progress.isModal() && QApplication::activeModalWidget() == &progress;
            auto* cancel = progress.findChild<QPushButton*>("btnCancel");
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(cancel);
            named = accessible && accessible->text(QAccessible::Name) == "Cancel";
            main->buildGif(); // a second run while this one goes starts nothing
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        QVERIFY(centred);
        QVERIFY(modal);
        QVERIFY(named);
        QVERIFY(!progressOf(*main)->isVisible());
        QVERIFY(!preview->isVisible());
        QCOMPARE(errors_, QStringList());
        QVERIFY(!project.Modified());
        project.StoreCurrentFrame();
        QVERIFY(project.Frames() == lines);
        QCOMPARE(savedAnimation(*main, "after.gif"), previous);

        // Run to its end, the same run writes the colour back.
        main->action("mnuPreView")->trigger();
        QVERIFY(preview->isVisible());
        QVERIFY(project.Modified());
        QVERIFY(DecodeInt(test::FrameLines(*main, 1)[0], "TrColor") != 0x0A0B0C);
    }

    // A cancelled export of every frame stops before the next frame (how far it got depends on the
    // threads; the core's tests fix it): the files it wrote are whole frames, nothing else is left in the
    // folder, and nothing is reported.
    void cancelledFrameExportLeavesOnlyWholeFrames() {
        auto main = start("banner.mrp");
        folder_ = dir_->filePath("frames");
        QVERIFY(QDir().mkdir(folder_));
        runWith(*main, "mnuSaveAsBMPs", [&](ProgressWindow& progress) {
            QTest::mouseClick(progress.findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
        });
        QCOMPARE(errors_, QStringList());
        QCOMPARE(informations_, QStringList());
        const QStringList written = QDir(folder_).entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : written) {
            QVERIFY2(name.startsWith("banner-") && name.endsWith(".bmp"), qPrintable(name));
            QImageReader reader(QDir(folder_).filePath(name));
            QCOMPARE(reader.read().size(), QSize(468, 60));
        }
    }

    // A Create GIF with a budget moves the bar on through the search and says, above it, which quality
    // each build tries; the window is gone when the animation shows.
    void budgetSearchShowsItsSteps() {
        auto main = start("banner.mrp");
        Project& project = test::ActiveProject(*main);
        project.StoreCurrentFrame();
        for (int i = 1; i <= project.FrameCount(); ++i)
            project.Frames()[size_t(i)][0] += ",SmallerFile=1,MaxBytes=36000";
        project.ShowFrame(project.CurrentFrame(), 0);
        ProgressWindow* progress = progressOf(*main);
        auto* bar = progress->findChild<QProgressBar*>("RzProgressBar1");
        QStringList seen;
        const QMetaObject::Connection connection =
            QObject::connect(bar, &QProgressBar::valueChanged, progress, [&](int value) {
                if (value >= 50 && value < 100)
                    seen << progress->status();
            });
        main->action("mnuPreView")->trigger();
        QObject::disconnect(connection);
        QCOMPARE(errors_, QStringList());
        QVERIFY(main->findChild<GifPreviewWindow*>()->isVisible());
        QVERIFY(!progress->isVisible());
        QVERIFY2(seen.size() >= 2, qPrintable(seen.join('\n')));
        const QRegularExpression step(R"(^Trying quality \d+ \((\d+) of 10\)$)");
        for (const QString& status : seen)
            QVERIFY2(step.match(status).hasMatch(), qPrintable(status));
        QVERIFY(step.match(seen.last()).captured(1).toInt() > step.match(seen.first()).captured(1).toInt());
    }
};

MORLO_TEST(OutputRunTests)
#include "output_run_tests.moc"
