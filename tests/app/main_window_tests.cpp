// The main window and its project windows driven as a user drives them: start, the frame commands, the
// close questions, saving, the recent files, dropped files, exports and what the controls tell a screen
// reader. Questions and dialogs are answered by the test through the window's prompts.

#include "app/command_line.h"
#include "app/headless_commands.h"
#include "app/main_window.h"
#include "app/project_window.h"
#include "canvas/canvas_widget.h"
#include "common/file_helpers.h"
#include "common/test_registry.h"
#include "editor_fixture.h"
#include "inspect/frames_inspector.h"
#include "inspect/object_inspector.h"
#include "model/object_line.h"
#include "model/stored_settings.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <deque>

using namespace morlo;

namespace {

// Records what the window tells the user and answers its questions from a queue.
struct Answers {
    // Answers given in order to yes/no/cancel questions; when the queue is empty, each further
    // question is answered Cancel.
    std::deque<int> yesNoCancel;
    // Every question, error, warning and message the window shows is recorded here so tests can
    // compare them.
    QStringList questions, errors, warnings, informations;
    // Returned by the file and folder prompts; an empty value behaves as a cancelled dialog, as
    // the BMP export test shows.
    QString openPath, savePath, bmpPath, folder, gifPath;

    // The lambdas capture this; init assigns a new Answers to the same member, so the pointer they
    // hold stays valid for every test.
    UserPrompts prompts() {
        UserPrompts p;
        p.askYesNoCancel = [this](const QString& question) {
            questions << question;
            if (yesNoCancel.empty())
                return int(QMessageBox::Cancel);
            const int answer = yesNoCancel.front();
            yesNoCancel.pop_front();
            return answer;
        };
        // Details are appended after " | ", which is why tests compare error messages with
        // startsWith.
        p.error = [this](const QString& message, const QString& details) {
            errors << (details.isEmpty() ? message : message + " | " + details);
        };
        p.warning = [this](const QString& message) { warnings << message; };
        p.information = [this](const QString& message) { informations << message; };
        p.openProjectPath = [this](const QString&) { return openPath; };
        p.saveProjectPath = [this](const QString&) { return savePath; };
        p.bmpSavePath = [this](const QString&) { return bmpPath; };
        p.exportFolder = [this](const QString&) { return folder; };
        p.gifSavePath = [this](const QString&) { return gifPath; };
        return p;
    }
};

QString sampleBanner() {
    return QStringLiteral(MORLO_SOURCE_DIR "/samples/banner.mrp");
}

} // namespace

// Drives one editor per test through its actions and public methods, answering every dialog
// through Answers, and checks windows, files and the stored settings.
class MainWindowTests : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir_;
    // A new folder for each test; untitled projects go into its documents subfolder and the banner
    // copies into its root.
    std::unique_ptr<QTemporaryDir> dir_;
    Answers answers_;

    // Every editor gets the prompts of answers_, so no real dialog ever opens during a test.
    std::unique_ptr<MainWindow> start(const QStringList& arguments = {}) {
        MainWindowOptions options;
        options.arguments = arguments;
        options.prompts = answers_.prompts();
        return test::StartEditor(*dir_, std::move(options));
    }

    // A copy of the sample banner (8 frames) under `name` in the test's folder.
    QString banner(const QString& name = "banner.mrp") {
        const QString path = dir_->filePath(name);
        // QFile::copy does not overwrite an existing file, so an old copy is removed first and
        // each call starts from the sample.
        QFile::remove(path);
        QFile::copy(sampleBanner(), path);
        return path;
    }

    // The status bar's panes are labels named RzPane1, RzPane2 and so on; pane 1 shows the state
    // and pane 4 the frame position.
    static QString pane(MainWindow& window, int number) {
        return window.findChild<QLabel*>(QStringLiteral("RzPane%1").arg(number))->text();
    }
    static QLineEdit* frameBox(MainWindow& window) { return window.findChild<QLineEdit*>("EFrameNr"); }
    static void run(MainWindow& window, const char* name) { window.action(name)->trigger(); }
    // The recent files always come back as five entries, empty strings filling the unused places.
    static QStringList recentFiles() { return ReadRecentFiles(*OpenUserSettings()); }

private slots:
    // Both the native and the INI format point into the test's folder so no stored settings
    // outside it are touched.
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_.path());
    }
    // The settings are cleared before each test so that recent files and window places from an
    // earlier test do not change where windows open.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        answers_ = Answers();
        QSettings all(QSettings::NativeFormat, QSettings::UserScope, "Velmoran", "Morlo");
        all.clear();
        all.sync();
    }

    // Without a file argument the editor makes an untitled project in the documents subfolder;
    // each New takes the next number.
    void startWithoutArgumentMakesAnUntitledProject() {
        auto main = start();
        QCOMPARE(main->windowTitle(), QString("Morlo GIF Creator v.2.1 - Velmoran"));
        QCOMPARE(main->projectWindows().size(), 1);
        ProjectWindow* window = main->activeProjectWindow();
        QVERIFY(window);
        QCOMPARE(window->project().FileName(), dir_->filePath("documents/untitled-1.mrp"));
        QCOMPARE(window->windowTitle(), QString("untitled-1.mrp"));
        QCOMPARE(pane(*main, 1), QString("OK"));
        QCOMPARE(pane(*main, 4), QString("Frame 1 of 1"));
        QCOMPARE(frameBox(*main)->text(), QString("Frame 1"));
        QVERIFY(frameBox(*main)->isEnabled());
        QVERIFY(main->action("mnuSave")->isEnabled());
        QVERIFY(!main->action("mnuSaveAsBMPs")->isEnabled()); // one frame only

        run(*main, "mnuNew");
        QCOMPARE(main->activeProjectWindow()->project().FileName(),
                 dir_->filePath("documents/untitled-2.mrp"));
    }

    void firstStartPlacesTheToolWindowsAndExitStoresThem() {
        auto main = start();
        // The inspectors are placed only after both have shown, so the events are processed before
        // their places are read.
        QCoreApplication::processEvents(); // the inspectors are arranged once both have shown
        const ToolWindowPositions p = main->toolWindowPositions();
        const QRect frame = main->frameGeometry();
        // Both inspectors at the right edge, the object inspector below the frames inspector.
        QCOMPARE(p.objectInspector.x(), p.framesInspector.x());
        QVERIFY(p.objectInspector.y() > p.framesInspector.y());
        QVERIFY(p.framesInspector.x() > frame.center().x());
        // QRect::right is left + width - 1, so an inspector flush with the edge ends at right + 1.
        QVERIFY(p.framesInspector.x() + main->objectInspector()->frameGeometry().width() <=
                frame.right() + 1);
        // Places are those of the client areas, inside the frames.
        QCOMPARE(main->objectInspector()->geometry().topLeft(), p.objectInspector);
        QCOMPARE(main->framesInspector()->geometry().topLeft(), p.framesInspector);
        QVERIFY(main->objectInspector()->y() > main->framesInspector()->geometry().bottom());
        // The export dialog and the palette side by side near the bottom left.
        QCOMPARE(p.palette.y(), p.gifExport.y());
        QVERIFY(p.palette.x() > p.gifExport.x());
        QVERIFY(p.gifExport.x() < frame.center().x());
        QVERIFY(p.gifExport.y() > frame.center().y());
        QCOMPARE(main->LastDir(), dir_->filePath("samples"));
        // The export dialog shows with the project, at its place; a move by the user is kept at exit.
        QWidget* exportDialog = main->findChild<QWidget*>("frmGIFexport");
        QVERIFY(exportDialog && exportDialog->isVisible());
        QCOMPARE(exportDialog->geometry().topLeft(), p.gifExport);
        // Moved by (7, -5) so that the stored place can be told from the default one after exit.
        exportDialog->setGeometry(QRect(p.gifExport + QPoint(7, -5), exportDialog->size()));

        main->close();
        const std::optional<WindowSettings> stored = ReadWindowSettings(*OpenUserSettings());
        QVERIFY(stored);
        QCOMPARE(stored->toolWindows.objectInspector, p.objectInspector);
        QCOMPARE(stored->toolWindows.gifExport, p.gifExport + QPoint(7, -5));
        QCOMPARE(stored->toolWindows.palette, p.palette); // never shown: the default stays
        QCOMPARE(stored->lastDir, dir_->filePath("samples"));
    }

    // Opening a file moves LastDir to that file's folder.
    void startWithAFileOpensItWithoutAnUntitledProject() {
        const QString path = banner();
        auto main = start({path});
        QCOMPARE(main->projectWindows().size(), 1);
        const Project& project = main->activeProjectWindow()->project();
        QCOMPARE(project.FileName(), path);
        QVERIFY(!project.IsNew());
        QVERIFY(!project.Modified());
        QCOMPARE(project.FrameCount(), 8);
        QCOMPARE(main->LastDir(), dir_->path());
        QVERIFY(main->action("mnuSaveAsBMPs")->isEnabled());
    }

    // Several files chosen together (the desktop entry's %F) open in one editor, each in its own window.
    void startWithSeveralFilesOpensEach() {
        const QStringList paths = {banner(), banner("second.mrp")};
        auto main = start(paths);
        QStringList opened;
        for (const ProjectWindow* window : main->projectWindows())
            opened << window->project().FileName();
        QCOMPARE(opened, paths);
    }

    // The untouched untitled project is replaced by the opened file instead of staying open beside
    // it.
    void openingIntoAnUntouchedNewProjectReplacesIt() {
        auto main = start();
        QVERIFY(main->openProjectFile(banner()));
        QCOMPARE(main->projectWindows().size(), 1);
        // A saved project is not replaced: the next file gets a window of its own.
        QVERIFY(main->openProjectFile(banner("second.mrp")));
        QCOMPARE(main->projectWindows().size(), 2);
    }

    // Frame navigation stops at both ends: Next on frame 8 and Prev on frame 1 change nothing.
    void frameCommandsAndTheFrameNumberBox() {
        auto main = start({banner()});
        Project& project = main->activeProjectWindow()->project();
        run(*main, "mnuNext");
        QCOMPARE(project.CurrentFrame(), 2);
        QCOMPARE(pane(*main, 4), QString("Frame 2 of 8"));
        run(*main, "mnuLast");
        QCOMPARE(project.CurrentFrame(), 8);
        run(*main, "mnuNext"); // beyond the end: nothing
        QCOMPARE(project.CurrentFrame(), 8);
        run(*main, "mnuFirst");
        run(*main, "mnuPrev");
        QCOMPARE(project.CurrentFrame(), 1);

        QLineEdit* box = frameBox(*main);
        // selectAll makes the typed text replace the box's contents, and Return commits it.
        const auto type = [&](const QString& text) {
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Return);
        };
        // Both "Frame 5" and a bare "3" are accepted as frame numbers.
        type("Frame 5");
        QCOMPARE(project.CurrentFrame(), 5);
        QCOMPARE(box->text(), QString("Frame 5"));
        type("3");
        QCOMPARE(project.CurrentFrame(), 3);
        // 0 and 12 lie outside the 8 frames and "abc" is no number; each is ignored and the box
        // shows the current frame again.
        for (const QString& ignored : {QString("0"), QString("12"), QString("abc")}) {
            type(ignored);
            QCOMPARE(project.CurrentFrame(), 3);
            QCOMPARE(box->text(), QString("Frame 3"));
        }

        QVERIFY(!project.Modified());
        // The new frame goes after the current frame 3, becomes frame 4 and marks the project
        // modified, which adds "*" to the window title.
        run(*main, "mnuInsert");
        QCOMPARE(project.FrameCount(), 9);
        QCOMPARE(project.CurrentFrame(), 4);
        QVERIFY(project.Modified());
        QCOMPARE(main->activeProjectWindow()->windowTitle(), QString("banner.mrp*"));
        QCOMPARE(pane(*main, 4), QString("Frame 4 of 9"));
        run(*main, "mnuRemove");
        QCOMPARE(project.FrameCount(), 8);
        // Reversing the frames keeps the current frame number at 4.
        run(*main, "mnuReverse");
        QCOMPARE(project.CurrentFrame(), 4);
        for (const char* navigation : {"mnuFirst", "mnuPrev", "mnuNext", "mnuLast"})
            QVERIFY(main->action(navigation)->isEnabled());
    }

    void removingTheOnlyFrameIsRefusedWithAMessage() {
        auto main = start();
        run(*main, "mnuRemove");
        QCOMPARE(answers_.errors, QStringList{"Could not delete this frame."});
        QCOMPARE(main->activeProjectWindow()->project().FrameCount(), 1);
    }

    // With no project window left, every command that needs a project is disabled, while those of
    // the File and Help menus stay enabled.
    void closingTheLastWindowDisablesTheProjectCommands() {
        auto main = start();
        run(*main, "mnuClose");
        QCOMPARE(main->projectWindows().size(), 0);
        for (const char* name :
             {"mnuSave",    "mnuSaveAs",  "mnuClose",       "mnuCloseAll",  "mnuSaveAsBMP",  "mnuSaveAsBMPs",
              "mnuPreView", "mnuCopyObj", "mnuPasteObj",    "mnuCopyFrame", "mnuPasteFrame", "mnuInsert",
              "mnuRemove",  "mnuReverse", "mnuNext",        "mnuPrev",      "mnuFirst",      "mnuLast",
              "mnuCascade", "mnuTile",    "mnuMinimizeAll", "btnRectangle", "btnRndRect",    "btnEllipse",
              "btnPolygon", "btnText",    "btnPicture"})
            QVERIFY2(!main->action(name)->isEnabled(), name);
        for (const char* name : {"mnuNew", "mnuOpen", "mnuExit", "mnuLanguage", "mnuContents", "mnuAbout"})
            QVERIFY2(main->action(name)->isEnabled(), name);
        // The toolbar buttons follow their menu items.
        QVERIFY(!main->findChild<QToolButton*>("btnSave")->isEnabled());
        QVERIFY(main->findChild<QToolButton*>("btnNew")->isEnabled());
        QVERIFY(!frameBox(*main)->isEnabled());
        QVERIFY(frameBox(*main)->text().isEmpty());
        QVERIFY(pane(*main, 4).isEmpty());
        // An untouched new project was neither asked about nor recorded.
        QVERIFY(answers_.questions.isEmpty());
        // An untouched new project is closed without a question and never enters the recent files.
        QCOMPARE(recentFiles(), QStringList(5, QString()));
    }

    // Cancel leaves the window open and the project modified; No closes it without writing, yet
    // the file still enters the recent files.
    void theCloseQuestion() {
        const QString path = banner();
        const QByteArray original = test::readAll(path);
        auto main = start({path});
        ProjectWindow* window = main->activeProjectWindow();
        run(*main, "mnuInsert");

        answers_.yesNoCancel = {QMessageBox::Cancel};
        run(*main, "mnuClose");
        QCOMPARE(answers_.questions, QStringList{"Save changes to banner.mrp before closing?"});
        QCOMPARE(main->projectWindows(), QList<ProjectWindow*>{window});
        QVERIFY(window->project().Modified());

        answers_.yesNoCancel = {QMessageBox::No};
        run(*main, "mnuClose");
        QVERIFY(main->projectWindows().isEmpty());
        QCOMPARE(test::readAll(path), original);
        QCOMPARE(recentFiles().front(), path);
    }

    // Escape pressed on the canvas closes its project window.
    void escapeClosesTheProjectWindow() {
        auto main = start();
        QTest::keyClick(&main->activeProjectWindow()->canvas(), Qt::Key_Escape);
        QVERIFY(main->projectWindows().isEmpty());
    }

    // One answer is queued per modified project, in the order the questions come; each Yes saves
    // that project into its own file.
    void exitAsksForEachModifiedProjectAndSavesEachToItsOwnFile() {
        const QString first = banner("first.mrp");
        const QString second = banner("second.mrp");
        auto main = start({first});
        run(*main, "mnuInsert"); // first: 9 frames
        QVERIFY(main->openProjectFile(second));
        run(*main, "mnuRemove"); // second: 7 frames
        run(*main, "mnuNew");    // an untouched new project is not asked about

        answers_.yesNoCancel = {QMessageBox::Yes, QMessageBox::Yes};
        QVERIFY(main->close());
        QCOMPARE(answers_.questions, (QStringList{"Save changes to first.mrp before closing?",
                                                  "Save changes to second.mrp before closing?"}));
        QVERIFY(test::readAll(first).contains("[Frames=9]"));
        QVERIFY(test::readAll(second).contains("[Frames=7]"));
        // At exit every open project enters the recent files, the unsaved new one too.
        QCOMPARE(recentFiles().mid(0, 3),
                 (QStringList{dir_->filePath("documents/untitled-1.mrp"), second, first}));
    }

    // close() returns false when a question is cancelled, so the program keeps running.
    void cancelAtExitKeepsTheProgramRunning() {
        auto main = start();
        run(*main, "mnuInsert");
        answers_.yesNoCancel = {QMessageBox::Cancel};
        QVERIFY(!main->close());
        QCOMPARE(main->projectWindows().size(), 1);
    }

    // Close All skips the project whose question was cancelled and still closes the untouched new
    // one.
    void closeAllGoesOnPastACancel() {
        auto main = start();
        run(*main, "mnuInsert");
        ProjectWindow* modified = main->activeProjectWindow();
        run(*main, "mnuNew");
        answers_.yesNoCancel = {QMessageBox::Cancel};
        run(*main, "mnuCloseAll");
        QCOMPARE(main->projectWindows(), QList<ProjectWindow*>{modified});
    }

    // Save As into a folder that does not exist fails with one error, and the project keeps its
    // modified state and its old name.
    void aFailedSaveTellsWhyAndKeepsTheProjectModified() {
        auto main = start();
        run(*main, "mnuInsert");
        Project& project = main->activeProjectWindow()->project();
        const QString placeholder = project.FileName();
        answers_.savePath = dir_->filePath("no such folder/banner.mrp");
        run(*main, "mnuSaveAs");
        QCOMPARE(answers_.errors.size(), 1);
        QVERIFY(project.Modified());
        QCOMPARE(project.FileName(), placeholder);

        // Closing with Yes and a save that fails keeps the window open.
        QVERIFY(test::writeAll(dir_->filePath("documents"), "a file where the folder would be"));
        answers_.yesNoCancel = {QMessageBox::Yes};
        run(*main, "mnuClose");
        QCOMPARE(answers_.errors.size(), 2);
        QCOMPARE(main->projectWindows().size(), 1);
        QVERIFY(project.Modified());
    }

    // After one inserted frame the project has 2 frames, and Save As writes them under the new
    // name.
    void saveAsMakesASavedProjectUnderTheNewName() {
        auto main = start();
        run(*main, "mnuInsert");
        answers_.savePath = dir_->filePath("mine.mrp");
        run(*main, "mnuSaveAs");
        const Project& project = main->activeProjectWindow()->project();
        QCOMPARE(project.FileName(), answers_.savePath);
        QVERIFY(!project.Modified());
        QVERIFY(!project.IsNew());
        QCOMPARE(main->activeProjectWindow()->windowTitle(), QString("mine.mrp"));
        QVERIFY(test::readAll(answers_.savePath).contains("[Frames=2]"));
    }

    // A crash loses neither the recent files nor the places: they are written a moment after they change.
    void settingsAreWrittenWhenTheyChangeNotOnlyAtExit() {
        const QString path = banner();
        auto main = start({path});
        QWidget* exportDialog = main->findChild<QWidget*>("frmGIFexport");
        QVERIFY(QTest::qWaitFor([&] { return recentFiles().front() == path; }, 3000));
        const QPoint moved = exportDialog->geometry().topLeft() + QPoint(13, 7);
        exportDialog->setGeometry(QRect(moved, exportDialog->size()));
        QVERIFY(QTest::qWaitFor(
            [&] {
                const std::optional<WindowSettings> stored = ReadWindowSettings(*OpenUserSettings());
                return stored && stored->toolWindows.gifExport == moved;
            },
            3000));
        QVERIFY(main->isVisible()); // written while the editor runs
    }

    // a, then b, then a again: the entry already listed keeps its place, so the list reads b
    // before a.
    void recentFilesOrderAndReopening() {
        const QString a = banner("a.mrp");
        const QString b = banner("b.mrp");
        auto main = start({a});
        run(*main, "mnuClose");
        QVERIFY(main->openProjectFile(b));
        run(*main, "mnuClose");
        QVERIFY(main->openProjectFile(a));
        run(*main, "mnuClose"); // already listed: stays where it is
        QCOMPARE(recentFiles().mid(0, 2), (QStringList{b, a}));

        QMenu* file = main->findChild<QMenu*>("mnuFile");
        // The recent-file actions mrud1, mrud2 and so on are filled when the File menu is about to
        // show; with two files listed, the third stays hidden.
        emit file->aboutToShow();
        QAction* second = main->findChild<QAction*>("mrud2");
        QVERIFY(second->isVisible());
        QCOMPARE(second->text(), "&2 " + a);
        QVERIFY(!main->findChild<QAction*>("mrud3")->isVisible());
        second->trigger();
        QCOMPARE(main->activeProjectWindow()->project().FileName(), a);

        // A listed file that was deleted: nothing opens, and the user is told.
        run(*main, "mnuClose");
        // mrud1 is b, the most recent entry, removed from the disk just before it is chosen.
        QFile::remove(b);
        emit file->aboutToShow();
        main->findChild<QAction*>("mrud1")->trigger();
        QVERIFY(main->projectWindows().isEmpty());
        QCOMPARE(answers_.errors.size(), 1);
        QVERIFY(answers_.errors.front().startsWith("Could not open the file b.mrp"));
    }

    void aRefusedFileShowsTheMessageAndChangesNoWindow() {
        const QString bad = dir_->filePath("bad.mrp");
        // A file with the header and frame count but no frame contents is refused.
        QVERIFY(test::writeAll(bad, "[Morlo Project File v.1.0]\r\n[Frames=1]\r\n"));
        auto main = start({banner()});
        ProjectWindow* before = main->activeProjectWindow();
        QVERIFY(!main->openProjectFile(bad));
        QCOMPARE(answers_.errors.size(), 1);
        QVERIFY(answers_.errors.front().startsWith("Could not open the file bad.mrp"));
        QCOMPARE(main->projectWindows(), QList<ProjectWindow*>{before});
        QCOMPARE(before->project().FrameCount(), 8);
    }

    // Of three dropped files only the first opens, and it takes the untouched new project's place.
    void droppedFilesOpenOnlyTheFirst() {
        auto main = start();
        QVERIFY(main->openDroppedFiles({QUrl::fromLocalFile(banner("one.mrp")),
                                        QUrl::fromLocalFile(banner("two.mrp")),
                                        QUrl::fromLocalFile(banner("three.mrp"))}));
        QCOMPARE(main->projectWindows().size(), 1); // it took the place of the untouched new project
        QCOMPARE(main->activeProjectWindow()->project().FileName(), dir_->filePath("one.mrp"));
    }

    // A picture dropped on a project's canvas becomes a picture object centred at the drop point in every
    // frame, as one step of the history; it is told by its content, not its name.
    void aDroppedPictureBecomesAnObjectWhereItWasDropped() {
        // The picture is saved as PNG under a .dat name, so the drop is accepted by its content,
        // not its extension.
        auto main = start({banner()});
        ProjectWindow* window = main->activeProjectWindow();
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString picture = dir_->filePath("photo.dat");
        QVERIFY(image.save(picture, "PNG"));
        const auto allFrames = [&main, window] {
            QList<QStringList> frames;
            for (int n = 1; n <= window->project().FrameCount(); ++n)
                frames << test::FrameLines(*main, n);
            return frames;
        };
        const QList<QStringList> before = allFrames();
        const int steps = window->history().stack().count();

        CanvasWidget& canvas = window->canvas();
        const QPoint framePoint(100, 50);
        // framePoint minus the canvas origin turns frame coordinates into canvas coordinates,
        // which mapTo then turns into the main window's coordinates.
        QVERIFY(main->dropFiles({QUrl::fromLocalFile(picture)},
                                canvas.mapTo(main.get(), framePoint - canvas.origin())));
        QCoreApplication::processEvents(); // the step is recorded when the event ends
        QCOMPARE(answers_.errors, QStringList());
        QCOMPARE(main->projectWindows(), QList<ProjectWindow*>{window});
        const int frames = window->project().FrameCount();
        for (int n = 1; n <= frames; ++n) {
            const QStringList lines = test::FrameLines(*main, n);
            QCOMPARE(lines.size(), before[n - 1].size() + 1);
            // The picture's line is the second last in each frame's list.
            const QString line = lines[lines.size() - 2];
            QVERIFY2(line.startsWith("Picture"), qPrintable(line));
            // The picture is centred on the drop point: a width of 20 gives X = 100 - 10 = 90.
            QCOMPARE(DecodeInt(line, "X"), 100 - DecodeInt(line, "W") / 2);
            QCOMPARE(DecodeInt(line, "Y"), 50 - DecodeInt(line, "H") / 2);
            QCOMPARE(DecodeInt(line, "Visible"), 1);
        }
        // The object added to every frame is a single step of the history, so one undo restores
        // all frames.
        QCOMPARE(window->history().stack().count(), steps + 1);
        window->history().stack().undo();
        QCOMPARE(allFrames(), before);
    }

    void theCanvasShowsTheFrameCentred() {
        auto main = start({banner()});
        ProjectWindow* window = main->activeProjectWindow();
        CanvasWidget& canvas = window->canvas();
        // Adds the difference between the wanted and the present canvas size to the window, so the
        // canvas becomes exactly 752 wide.
        window->resize(window->size() + QSize(752, 292) - canvas.size());
        QCOMPARE(canvas.width(), 752);
        const Project& project = window->project();
        const int frameWidth = project.LiveFrame().layer(0).effectiveWidth();
        // The frame is centred: a frame 452 wide leaves 300 pixels, so MinX is -150 and the frame
        // starts 150 pixels into the canvas.
        QCOMPARE(project.MinX(), -((752 - frameWidth) / 2));
        QCOMPARE(canvas.origin(), QPoint(project.MinX(), project.MinY()));
        // The frame's top-left pixel shows at the centred place, and the desktop colour around it.
        const QImage frame = project.LiveFrame().compose(QRect(0, 0, 1, 1));
        // The shown picture starts at the canvas origin, so the frame's pixel (0, 0) lies at
        // (-MinX, -MinY) in it.
        QCOMPARE(canvas.shownPicture().pixel(-project.MinX(), -project.MinY()), frame.pixel(0, 0));
        QCOMPARE(QColor(canvas.shownPicture().pixel(0, 0)), project.LiveFrame().backgroundColor);

        // A change in one place recomposes only that place.
        canvas.refreshArea(QRect(5, 5, 10, 4));
        // The area is given in frame coordinates and recomposed in canvas coordinates: with MinX =
        // -150, x = 5 becomes 155.
        QCOMPARE(canvas.lastRecomposedArea(), QRect(5 - project.MinX(), 5 - project.MinY(), 10, 4));
    }

    // The second frame is saved as one BMP with a success message; then all 8 frames are saved to
    // a folder as banner-1.bmp to banner-8.bmp.
    void exportingFramesAsBmpFiles() {
        auto main = start({banner()});
        run(*main, "mnuNext");
        answers_.bmpPath = dir_->filePath("frame.bmp");
        run(*main, "mnuSaveAsBMP");
        QVERIFY(QFileInfo(answers_.bmpPath).size() > 0);
        QCOMPARE(answers_.informations, QStringList{"The file frame.bmp has been successfully created!"});

        const QString folder = dir_->filePath("frames");
        QVERIFY(QDir().mkdir(folder));
        answers_.folder = folder;
        run(*main, "mnuSaveAsBMPs");
        QCOMPARE(QDir(folder).entryList({"*.bmp"}, QDir::Files).size(), 8);
        QVERIFY(QFileInfo::exists(folder + "/banner-8.bmp"));
        QVERIFY(answers_.errors.isEmpty() && answers_.warnings.isEmpty());

        // Cancelled dialogs write nothing.
        answers_.folder.clear();
        answers_.bmpPath.clear();
        run(*main, "mnuSaveAsBMPs");
        run(*main, "mnuSaveAsBMP");
        // The cancelled exports add no second success message.
        QCOMPARE(answers_.informations.size(), 1);
    }

    // The GIF saved from the preview must match, byte for byte, the one the headless export writes
    // for the same project; RunHeadlessCommand returns 0 on success.
    void theEditorSavesTheSameGifAsTheCommandLine() {
        const QString project = banner();
        auto main = start({project});
        run(*main, "mnuPreView");
        auto* save = main->findChild<QPushButton*>("btnSaveGIF");
        QVERIFY(save && save->isEnabled());
        answers_.gifPath = dir_->filePath("editor.gif");
        save->click();
        QCOMPARE(answers_.informations, QStringList{"The file editor.gif has been successfully created!"});

        const QString exported = dir_->filePath("exported.gif");
        CommandLine command;
        command.kind = CommandKind::ExportGif;
        command.output = exported;
        command.projects = {project};
        QCOMPARE(RunHeadlessCommand(command), 0);
        const QByteArray bytes = test::readAll(exported);
        QVERIFY(bytes.startsWith("GIF89a"));
        QCOMPARE(test::readAll(answers_.gifPath), bytes);
    }

    // The stored places of the frames inspector and export dialog are used as they are, while the
    // object inspector's place far off the screen is pulled back into the available area.
    void storedPlacesOfTheToolWindowsAreKeptOnTheScreen() {
        WindowSettings values;
        values.mainWindow = QRect(20, 30, 772, 424);
        values.toolWindows.framesInspector = QPoint(400, 10);
        values.toolWindows.objectInspector = QPoint(30000, 40000); // from a larger screen
        values.toolWindows.gifExport = QPoint(15, 250);
        values.toolWindows.palette = QPoint(250, 250);
        values.lastDir = dir_->path();
        WriteWindowSettings(*OpenUserSettings(), values);

        auto main = start();
        QCoreApplication::processEvents();
        QCOMPARE(main->framesInspector()->geometry().topLeft(), QPoint(400, 10));
        QCOMPARE(main->findChild<QWidget*>("frmGIFexport")->geometry().topLeft(), QPoint(15, 250));
        const QRect work = main->screen()->availableGeometry();
        QVERIFY(work.contains(main->objectInspector()->frameGeometry()));
    }

    // Reads each control's name through the accessibility interface, the way a screen reader
    // would, and returns a marker instead of crashing when a control is missing.
    void controlsTellTheirNames() {
        auto main = start();
        const auto nameOf = [&](const char* objectName) {
            QWidget* widget = main->findChild<QWidget*>(objectName);
            if (!widget)
                return QString("(missing %1)").arg(objectName);
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            return accessible ? accessible->text(QAccessible::Name) : QString();
        };
        QCOMPARE(nameOf("btnSave"), QString("Save"));
        QCOMPARE(nameOf("btnNext"), QString("Next Frame"));
        QCOMPARE(nameOf("btnPreView"), QString("Create GIF"));
        QCOMPARE(nameOf("btnEllipse"), QString("Add new Ellipse"));
        QCOMPARE(nameOf("EFrameNr"), QString("Frame number"));
        QCOMPARE(nameOf("LiveFrame"), QString("Frame canvas"));
        // The frame pane has no separate name: its accessible name is the text it shows.
        QCOMPARE(nameOf("RzPane4"), QString("Frame 1 of 1")); // its purpose is its description
        // Every toolbar button whose name starts with btn must have a tooltip.
        for (QToolButton* button : main->findChildren<QToolButton*>()) {
            if (button->objectName().startsWith("btn"))
                QVERIFY2(!button->toolTip().isEmpty(), qPrintable(button->objectName()));
        }
    }
};

MORLO_TEST(MainWindowTests)
#include "main_window_tests.moc"
