// Where the program finds the folders it ships with, and where a new project is saved: in the samples when
// the user may write there, otherwise in a folder of the user's documents that the first save makes.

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

constexpr QFile::Permissions kReadOnlyFolder = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
constexpr QFile::Permissions kWritableFolder = kReadOnlyFolder | QFile::WriteOwner;

} // namespace

class ProgramFoldersTests : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir_;
    std::unique_ptr<QTemporaryDir> dir_;
    QStringList errors_;

    QString path(const QString& relative) const { return dir_->filePath(relative); }

    std::unique_ptr<MainWindow> start(const QString& samples) {
        MainWindowOptions options;
        options.tempBase = path("temp");
        options.samplesFolder = samples;
        options.documentsFolder = path("home/Documents/Morlo");
        options.recoveryFolder = path("recovery");
        options.prompts.error = [this](const QString& message, const QString&) { errors_ << message; };
        QDir().mkpath(options.tempBase);
        auto window = std::make_unique<MainWindow>(std::move(options));
        window->show();
        return window;
    }

private slots:
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        errors_.clear();
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Velmoran", "Morlo").clear();
    }
    void cleanup() {
        // Read-only folders are made writable again so that the temporary folder can go.
        QFile::setPermissions(path("samples"), kWritableFolder);
    }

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
        QTest::newRow("other folder only") << QStringList{"share/morlo/help"} << ""
                                           << "bin/Samples";
        QTest::newRow("a file beside") << QStringList{"share/morlo/Samples"} << "bin/Samples"
                                       << "share/morlo/Samples";
        QTest::newRow("a file installed") << QStringList{"share/morlo"} << "share/morlo/Samples"
                                          << "bin/Samples";
    }
    void folderBesideTheProgramComesFirstThenTheSharedOne() {
        QFETCH(QStringList, folders);
        QFETCH(QString, file);
        QFETCH(QString, expected);
        QVERIFY(QDir().mkpath(path("bin")));
        for (const QString& folder : folders)
            QVERIFY(QDir().mkpath(path(folder)));
        if (!file.isEmpty())
            QVERIFY(test::writeAll(path(file), "not a folder"));
        QCOMPARE(ProgramFolderIn(path("bin"), "Samples"), path(expected));
    }

    void writabilityFollowsThePermissionBits() {
        // The bits decide, also for root, who could write into any folder.
        QVERIFY(QDir().mkpath(path("samples")));
        QVERIFY(FolderIsWritable(path("samples")));
        QCOMPARE(NewProjectFolder(path("samples"), path("docs")), path("samples"));
        QVERIFY(QFile::setPermissions(path("samples"), kReadOnlyFolder));
        QVERIFY(!FolderIsWritable(path("samples")));
        QCOMPARE(NewProjectFolder(path("samples"), path("docs")), path("docs"));
        QVERIFY(!FolderIsWritable(path("missing")));
        QVERIFY(test::writeAll(path("file"), "x"));
        QVERIFY(!FolderIsWritable(path("file")));
    }

    void newProjectOfReadOnlySamplesIsSavedInTheDocumentsFolder() {
        QVERIFY(QDir().mkpath(path("samples")));
        QVERIFY(QFile::setPermissions(path("samples"), kReadOnlyFolder));
        auto main = start(path("samples"));
        const QString placeholder = path("home/Documents/Morlo/untitled-1.mrp");
        QCOMPARE(main->activeProjectWindow()->project().FileName(), placeholder);
        QVERIFY(!QFileInfo::exists(path("home/Documents/Morlo"))); // made on the first save only
        QCOMPARE(QDir(main->LastDir()), QDir(path("samples")));    // the Open dialog starts in the samples

        QVERIFY(main->mnuSaveClick());
        QVERIFY(errors_.isEmpty());
        QVERIFY(test::readAll(placeholder).startsWith("[Morlo Project File v.2.0]"));
        QVERIFY(QDir(path("samples")).isEmpty());
    }

    void newProjectNeverTakesTheNameOfASavedFile() {
        QVERIFY(QDir().mkpath(path("samples")));
        QVERIFY(test::writeAll(path("samples/untitled-1.mrp"), "kept"));
        auto main = start(path("samples"));
        QCOMPARE(main->activeProjectWindow()->project().FileName(), path("samples/untitled-2.mrp"));
        QVERIFY(main->mnuSaveClick());
        QCOMPARE(test::readAll(path("samples/untitled-1.mrp")), QByteArray("kept"));
        QVERIFY(QFileInfo::exists(path("samples/untitled-2.mrp")));
        QVERIFY(!QFileInfo::exists(path("home/Documents/Morlo")));
    }
};

MORLO_TEST(ProgramFoldersTests)
#include "program_folders_tests.moc"
