// Where the program finds the folders it ships with, where a new project is saved (a folder of the user's
// documents that the first save makes, never the samples), and which saves are refused before a write.

#include "app/main_window.h"
#include "app/program_folders.h"
#include "app/project_window.h"
#include "common/file_helpers.h"
#include "common/test_registry.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace morlo;

namespace {

// Owner, group and others may list and enter a folder with these bits, but nobody may create or
// delete entries in it.
constexpr QFile::Permissions kReadOnlyFolder = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
// Adds only the owner's write bit. This is enough for the test process to add files and to let the
// temporary folder be removed again.
constexpr QFile::Permissions kWritableFolder = kReadOnlyFolder | QFile::WriteOwner;

} // namespace

// Each test runs against a fresh temporary tree and cleared settings, so folders, files and
// remembered paths never carry over from one test to the next.
class ProgramFoldersTests : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir_;
    // Replaced in init, so the previous test's tree is deleted when the pointer takes the new
    // folder.
    std::unique_ptr<QTemporaryDir> dir_;
    // Collects what the error prompt would show, instead of a message box. The message and details
    // are joined with " | ", or the message stands alone when the details are empty.
    QStringList errors_;

    // Resolves a path inside the current test's temporary tree.
    QString path(const QString& relative) const { return dir_->filePath(relative); }

    // Places every folder the window uses inside the temporary tree, so no real documents or
    // recovery files are touched. The documents folder is only named here, not made, which lets
    // the tests check that the first save creates it.
    std::unique_ptr<MainWindow> start(const QString& samples, MainWindowOptions options = {}) {
        options.tempBase = path("temp");
        options.samplesFolder = samples;
        options.documentsFolder = path("home/Documents/Morlo");
        options.recoveryFolder = path("recovery");
        options.prompts.error = [this](const QString& message, const QString& details) {
            errors_ << (details.isEmpty() ? message : message + " | " + details);
        };
        // Only the temp base is created up front; the documents and recovery folders are left to
        // the window.
        QDir().mkpath(options.tempBase);
        auto window = std::make_unique<MainWindow>(std::move(options));
        window->show();
        return window;
    }

private slots:
    void initTestCase() {
        // Redirects user-scope native settings to a temporary folder for the whole run, so the
        // real user's settings are neither read nor changed.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        errors_.clear();
        // Empties the program's stored user settings, so a remembered folder from an earlier test
        // cannot change what this one sees.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Velmoran", "Morlo").clear();
    }
    void cleanup() {
        // Read-only folders are made writable again so that the temporary folder can go.
        QFile::setPermissions(path("samples"), kWritableFolder);
    }

    // Each row lists the folders to make, an optional path to occupy with a plain file, and the
    // folder ProgramFolderIn must return. The folder beside the program wins if it is a real
    // folder. Otherwise the shared share/morlo folder is used. If neither exists, the answer still
    // falls back to the path beside the program.
    void folderBesideTheProgramComesFirstThenTheSharedOne_data() {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected");
        QTest::newRow("build tree") << QStringList{"bin/Samples"} << ""
                                    << "bin/Samples";
        QTest::newRow("installed") << QStringList{"share/morlo/Samples"} << ""
                                   << "share/morlo/Samples";
        QTest::newRow("both") << QStringList{"bin/Samples", "share/morlo/Samples"} << ""
                              << "bin/Samples";
        QTest::newRow("neither") << QStringList{} << ""
                                 << "bin/Samples";
        // A share/morlo folder without Samples inside does not count.
        QTest::newRow("other folder only") << QStringList{"share/morlo/help"} << ""
                                           << "bin/Samples";
        // A plain file named Samples beside the program is passed over for the shared folder.
        QTest::newRow("a file beside") << QStringList{"share/morlo/Samples"} << "bin/Samples"
                                       << "share/morlo/Samples";
        // A file in the shared place counts for nothing, so the result falls back to the path
        // beside the program even though no such folder exists.
        QTest::newRow("a file installed") << QStringList{"share/morlo"} << "share/morlo/Samples"
                                          << "bin/Samples";
    }
    void folderBesideTheProgramComesFirstThenTheSharedOne() {
        QFETCH(QStringList, folders);
        QFETCH(QString, file);
        QFETCH(QString, expected);
        // bin stands for the program's folder. The shared candidate is found from it at
        // ../share/morlo, so both sit under the same temporary root.
        QVERIFY(QDir().mkpath(path("bin")));
        for (const QString& folder : folders)
            QVERIFY(QDir().mkpath(path(folder)));
        if (!file.isEmpty())
            QVERIFY(test::writeAll(path(file), "not a folder"));
        QCOMPARE(ProgramFolderIn(path("bin"), "Samples"), path(expected));
    }

    // Checks the rules folder by folder: a missing path or a plain file is never a writable
    // folder, and a folder is never a writable file.
    void writabilityFollowsThePermissionBits() {
        // The bits decide, also for root, who could write into any folder.
        QVERIFY(QDir().mkpath(path("samples")));
        QVERIFY(FolderIsWritable(path("samples")));
        QVERIFY(QFile::setPermissions(path("samples"), kReadOnlyFolder));
        QVERIFY(!FolderIsWritable(path("samples")));
        QVERIFY(!FolderIsWritable(path("missing")));
        QVERIFY(test::writeAll(path("file"), "x"));
        QVERIFY(!FolderIsWritable(path("file")));
        QVERIFY(FileIsWritable(path("file")));
        // No write bit for anyone, so FileIsWritable must report false even though the file
        // exists.
        QVERIFY(QFile::setPermissions(path("file"), QFile::ReadOwner | QFile::ReadOther));
        QVERIFY(!FileIsWritable(path("file")));
        QVERIFY(!FileIsWritable(path("samples")));
    }

    // Which saves are refused before anything is written, whoever runs the program.
    void saveRefusals_data() {
        // Each row gives a path relative to the fixture built in saveRefusals and the refusal
        // expected, as an int.
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("refusal");
        QTest::newRow("a sample") << "samples/banner.mrp" << int(SaveRefusal::ProgramSamples);
        // The samples folder is writable in this fixture, so the refusal comes from where the file
        // lies, not from permission bits.
        QTest::newRow("a new file among the samples")
            << "samples/mine.mrp" << int(SaveRefusal::ProgramSamples);
        // The path is resolved before comparing, so reaching the samples through a sibling folder
        // and .. is still refused.
        QTest::newRow("the samples through ..")
            << "mine/../samples/banner.mrp" << int(SaveRefusal::ProgramSamples);
        QTest::newRow("a read-only file") << "mine/locked.mrp" << int(SaveRefusal::ReadOnlyFile);
        QTest::newRow("a read-only folder") << "locked/new.mrp" << int(SaveRefusal::ReadOnlyFolder);
        // A folder that does not exist is refused the same way as a read-only one.
        QTest::newRow("a missing folder") << "missing/new.mrp" << int(SaveRefusal::ReadOnlyFolder);
        QTest::newRow("a file of the user") << "mine/banner.mrp" << int(SaveRefusal::None);
        QTest::newRow("a new file of the user") << "mine/new.mrp" << int(SaveRefusal::None);
    }
    void saveRefusals() {
        QFETCH(QString, file);
        QFETCH(int, refusal);
        // samples and mine stay writable and only locked loses its write bit. Each refusal below
        // therefore points to a single cause.
        for (const char* folder : {"samples", "mine", "locked"})
            QVERIFY(QDir().mkpath(path(folder)));
        for (const char* name : {"samples/banner.mrp", "mine/banner.mrp", "mine/locked.mrp"})
            QVERIFY(test::writeAll(path(name), "x"));
        QVERIFY(QFile::setPermissions(path("mine/locked.mrp"), QFile::ReadOwner | QFile::ReadOther));
        // Applied after the files are written, because writing into locked afterwards would fail.
        QVERIFY(QFile::setPermissions(path("locked"), kReadOnlyFolder));
        QCOMPARE(int(ProjectSaveRefusal(path(file), path("samples"))), refusal);
        // Restored here because cleanup only gives write access back to samples.
        QVERIFY(QFile::setPermissions(path("locked"), kWritableFolder));
    }

    // New projects go to the user's documents folder whether the samples folder may be written or not.
    void newProjectsGoToTheDocumentsFolder_data() {
        QTest::addColumn<bool>("samplesWritable");
        QTest::newRow("writable samples") << true;
        QTest::newRow("read-only samples") << false;
    }
    void newProjectsGoToTheDocumentsFolder() {
        QFETCH(bool, samplesWritable);
        QVERIFY(QDir().mkpath(path("samples")));
        // Both rows must end the same way: nothing is written into samples even when it could be.
        QVERIFY(QFile::setPermissions(path("samples"), samplesWritable ? kWritableFolder : kReadOnlyFolder));
        auto main = start(path("samples"));
        // The first unused placeholder name, untitled-1, lies in the documents folder, which does
        // not exist yet.
        const QString placeholder = path("home/Documents/Morlo/untitled-1.mrp");
        QCOMPARE(main->activeProjectWindow()->project().FileName(), placeholder);
        QVERIFY(!QFileInfo::exists(path("home/Documents/Morlo"))); // made on the first save only
        QCOMPARE(QDir(main->LastDir()), QDir(path("samples")));    // the Open dialog starts in the samples

        // This first save has to create the documents folder and write the file without reporting
        // an error.
        QVERIFY(main->saveProject());
        QVERIFY(errors_.isEmpty());
        QVERIFY(test::readAll(placeholder).startsWith("[Morlo Project File v.2.0]"));
        QVERIFY(QDir(path("samples")).isEmpty());
    }

    void newProjectNeverTakesTheNameOfASavedFile() {
        QVERIFY(QDir().mkpath(path("samples")));
        QVERIFY(QDir().mkpath(path("home/Documents/Morlo")));
        // untitled-1 is taken, so the new project is named untitled-2. The "kept" bytes prove that
        // saving it leaves the older file alone.
        QVERIFY(test::writeAll(path("home/Documents/Morlo/untitled-1.mrp"), "kept"));
        auto main = start(path("samples"));
        QCOMPARE(main->activeProjectWindow()->project().FileName(),
                 path("home/Documents/Morlo/untitled-2.mrp"));
        QVERIFY(main->saveProject());
        QCOMPARE(test::readAll(path("home/Documents/Morlo/untitled-1.mrp")), QByteArray("kept"));
        QVERIFY(QFileInfo::exists(path("home/Documents/Morlo/untitled-2.mrp")));
    }

    // Saving a sample, even one the user could write, says why it is not changed and offers Save As, which
    // starts in the user's folder; the sample stays as it was.
    void savingASampleOffersSaveAs() {
        QVERIFY(QDir().mkpath(path("samples")));
        // Copies a real sample from the source tree, so the sample can be opened and saved like
        // any other project.
        QVERIFY(QFile::copy(MORLO_SOURCE_DIR "/samples/banner.mrp", path("samples/banner.mrp")));
        // Snapshot for checking, after both saves, that the sample's bytes never changed.
        const QByteArray sample = test::readAll(path("samples/banner.mrp"));
        QStringList offers;
        // The offer is declined on the first save and accepted on the second.
        bool accept = false;
        QString proposed;
        MainWindowOptions options;
        options.prompts.offerSaveAs = [&](const QString& message, const QString& details) {
            offers << message + " | " + details;
            return accept;
        };
        // Records what Save As proposes and answers with a path outside the documents folder, so
        // the test can tell the chosen path from the proposed one.
        options.prompts.saveProjectPath = [&](const QString& proposal) {
            proposed = proposal;
            return path("mine.mrp");
        };
        auto main = start(path("samples"), std::move(options));
        QVERIFY(main->openProjectFile(path("samples/banner.mrp")));
        // Inserting a frame marks the project modified. The sample's 8 frames become 9, which the
        // saved copy is checked for below.
        main->action("mnuInsert")->trigger();

        QVERIFY(!main->saveProject());
        QCOMPARE(offers, QStringList{"Could not save banner.mrp | banner.mrp is one of the samples that come "
                                     "with Morlo, which stay as they are.\n\nSave the project under another "
                                     "name?"});
        // When the offer is declined, no path is asked for and the project stays unsaved.
        QVERIFY(proposed.isEmpty());
        QVERIFY(main->activeProjectWindow()->project().Modified());

        accept = true;
        QVERIFY(main->saveProject());
        // The proposal keeps the sample's file name but moves it into the documents folder.
        QCOMPARE(proposed, path("home/Documents/Morlo/banner.mrp"));
        QCOMPARE(main->activeProjectWindow()->project().FileName(), path("mine.mrp"));
        QVERIFY(test::readAll(path("mine.mrp")).contains("[Frames=9]"));
        QCOMPARE(test::readAll(path("samples/banner.mrp")), sample);
        QVERIFY(errors_.isEmpty());
    }

    // A read-only file says so; declining Save As leaves the project modified and the file as it was.
    void savingAReadOnlyFileSaysWhy() {
        // No offerSaveAs prompt is set here. The question arrives through the error prompt, and
        // the save still returns false.
        QVERIFY(QDir().mkpath(path("mine")));
        QVERIFY(QFile::copy(MORLO_SOURCE_DIR "/samples/banner.mrp", path("mine/banner.mrp")));
        // Only the file loses its write bits; its folder stays writable, so the refusal is about
        // the file itself.
        QVERIFY(QFile::setPermissions(path("mine/banner.mrp"), QFile::ReadOwner | QFile::ReadOther));
        auto main = start(path("samples"));
        QVERIFY(main->openProjectFile(path("mine/banner.mrp")));
        main->action("mnuInsert")->trigger();
        QVERIFY(!main->saveProject());
        QCOMPARE(errors_,
                 QStringList{"Could not save banner.mrp | The file banner.mrp is read-only.\n\nSave the "
                             "project under another name?"});
        QVERIFY(main->activeProjectWindow()->project().Modified());
        // The file still holds the 8 frames it had before the inserted frame.
        QVERIFY(test::readAll(path("mine/banner.mrp")).contains("[Frames=8]"));
    }
};

MORLO_TEST(ProgramFoldersTests)
#include "program_folders_tests.moc"
