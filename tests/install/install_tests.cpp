// `cmake --install` of this build tree into a temporary prefix: the tree holds the program, its folders and
// the desktop integration, the files pass their validators and agree with each other, project files are
// recognised by name and by content, and the installed program finds its folders relative to itself.

#include "common/file_helpers.h"
#include "common/program_run.h"
#include "common/test_registry.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kSource = QStringLiteral(MORLO_SOURCE_DIR);
const QString kAppId = QStringLiteral("com.velmoran.Morlo");

using morlo::test::ProgramRun;
using morlo::test::runProgram;

// The files below `folder`, as paths relative to it, sorted.
QStringList relativeFiles(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The value of `key` in a desktop entry or another "key=value" text.
QString valueOf(const QString& text, const QString& key) {
    const QRegularExpressionMatch match = QRegularExpression("^" + QRegularExpression::escape(key) + "=(.*)$",
                                                             QRegularExpression::MultilineOption)
                                              .match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

// The source folder of the language files, when there is one.
QString languagesSource() {
    for (const QString& name : {QStringLiteral("languages"), QStringLiteral("Languages")}) {
        if (QFileInfo(kSource + "/" + name).isDir())
            return kSource + "/" + name;
    }
    return QString();
}

} // namespace

class InstallTests : public QObject {
    Q_OBJECT

    QTemporaryDir prefix_;
    QTemporaryDir home_;

    QString installed(const QString& relative) const { return prefix_.filePath(relative); }

    // The installed program's report of its folders, as name and path, with HOME in the test's folder.
    QMap<QString, QString> reportedFolders() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home_.path());
        environment.insert("XDG_CONFIG_HOME", home_.filePath("config"));
        const ProgramRun result = runProgram(installed("bin/morlo"), {"--folders"}, environment);
        QMap<QString, QString> folders;
        if (result.status != 0)
            return folders;
        for (const QString& line : result.out.split('\n', Qt::SkipEmptyParts)) {
            const qsizetype colon = line.indexOf(": ");
            folders.insert(line.left(colon), line.mid(colon + 2));
        }
        return folders;
    }

    void validate(const QString& validator, const QStringList& arguments) {
        const QString program = QStandardPaths::findExecutable(validator);
        if (program.isEmpty())
            QSKIP(qPrintable(validator + " is not installed"));
        const ProgramRun result = runProgram(program, arguments);
        QVERIFY2(result.status == 0, qPrintable(result.out + result.err));
    }

private slots:
    void initTestCase() {
        QVERIFY(prefix_.isValid() && home_.isValid());
        const ProgramRun result =
            runProgram(MORLO_CMAKE_COMMAND, {"--install", MORLO_BINARY_DIR, "--prefix", prefix_.path()});
        QVERIFY2(result.status == 0, qPrintable(result.out + result.err));
    }

    void treeHoldsTheProgramItsFoldersAndTheDesktopFiles() {
        QCOMPARE(QDir(installed("bin")).entryList(QDir::Files), QStringList{"morlo"});
        QVERIFY(QFileInfo(installed("bin/morlo")).isExecutable());
        // The editor's windows, which the program loads only when the editor starts.
        QCOMPARE(QDir(installed("lib/morlo/editor")).entryList(QDir::Files),
                 QStringList{"libmorlo-editor.so"});
        for (const QString& file : QStringList{
                 "share/applications/" + kAppId + ".desktop", "share/mime/packages/morlo.xml",
                 "share/icons/hicolor/scalable/apps/morlo.svg", "share/metainfo/" + kAppId + ".metainfo.xml"})
            QVERIFY2(QFileInfo(installed(file)).isFile(), qPrintable(file));

        // The shipped folders hold what the source tree holds.
        QStringList shipped = {"samples:Samples", "help:help"};
        if (!languagesSource().isEmpty())
            shipped << QFileInfo(languagesSource()).fileName() + ":Languages";
        else
            QVERIFY(!QFileInfo::exists(installed("share/morlo/Languages")));
        for (const QString& pair : shipped) {
            const QStringList names = pair.split(':');
            const QStringList files = relativeFiles(installed("share/morlo/" + names[1]));
            QVERIFY2(!files.isEmpty(), qPrintable(names[1]));
            QCOMPARE(files, relativeFiles(kSource + "/" + names[0]));
        }

        // The bitmap icons: their size, drawn (not blank) in the middle.
        for (const int size : {48, 256}) {
            const QImage icon(installed(QString("share/icons/hicolor/%1x%1/apps/morlo.png").arg(size)));
            QCOMPARE(icon.size(), QSize(size, size));
            QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
            QCOMPARE(qAlpha(icon.pixel(0, 0)), 0); // rounded corner
        }
    }

    void desktopFilesAgreeAndPassTheirValidators() {
        const QString entry =
            QString::fromUtf8(morlo::test::readAll(installed("share/applications/" + kAppId + ".desktop")));
        // Several files chosen together open in one editor.
        QCOMPARE(valueOf(entry, "Exec"), QString("morlo %F"));
        QCOMPARE(valueOf(entry, "GenericName"), QString("GIF Animation Editor"));
        QVERIFY(valueOf(entry, "Categories").split(';').contains("Graphics"));
        QCOMPARE(valueOf(entry, "MimeType"), QString("application/x-morlo-project;"));
        QVERIFY(QFileInfo::exists(
            installed("share/icons/hicolor/scalable/apps/" + valueOf(entry, "Icon") + ".svg")));

        const QString mime =
            QString::fromUtf8(morlo::test::readAll(installed("share/mime/packages/morlo.xml")));
        QVERIFY(mime.contains("type=\"application/x-morlo-project\""));
        const QString metainfo =
            QString::fromUtf8(morlo::test::readAll(installed("share/metainfo/" + kAppId + ".metainfo.xml")));
        QVERIFY(metainfo.contains("<id>" + kAppId + "</id>"));
        QVERIFY(metainfo.contains("<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>"));
        QVERIFY(metainfo.contains("<url type=\"homepage\">"));
        QVERIFY(metainfo.contains("<caption>"));
        QVERIFY(metainfo.contains("<mediatype>application/x-morlo-project</mediatype>"));

        validate("desktop-file-validate", {installed("share/applications/" + kAppId + ".desktop")});
        // The metainfo with the desktop entry and the icons it names.
        validate("appstreamcli", {"validate-tree", "--no-net", prefix_.path()});
    }

    void projectFilesAreRecognisedByNameAndByFirstLine() {
        qputenv("XDG_DATA_HOME", home_.filePath("data").toUtf8());
        qputenv("XDG_DATA_DIRS", (installed("share") + ":/usr/share").toUtf8());
        // Compiled as the system would compile it, when the compiler is there; otherwise Qt reads the
        // package.
        const QString compiler = QStandardPaths::findExecutable("update-mime-database");
        if (!compiler.isEmpty()) {
            const ProgramRun result = runProgram(compiler, {installed("share/mime")});
            QVERIFY2(result.status == 0 && (result.out + result.err).trimmed().isEmpty(),
                     qPrintable(result.out + result.err));
        }

        QVERIFY(morlo::test::writeAll(home_.filePath("notes.mrp"), "any text\n"));
        QVERIFY(QFile::copy(kSource + "/samples/banner.mrp", home_.filePath("banner-without-extension")));
        const QMimeDatabase database;
        QCOMPARE(database.mimeTypeForFile(home_.filePath("notes.mrp")).name(), "application/x-morlo-project");
        QCOMPARE(database.mimeTypeForFile(home_.filePath("banner-without-extension")).name(),
                 "application/x-morlo-project");
        QCOMPARE(database.mimeTypeForData(QByteArray("[Morlo Project File v.1.0]\r\n")).name(), "text/plain");
    }

    void installedProgramFindsItsFolders() {
        QMap<QString, QString> folders = reportedFolders();
        QCOMPARE(folders.value("Samples"), installed("share/morlo/Samples"));
        QCOMPARE(folders.value("Help"), installed("share/morlo/help"));
        QCOMPARE(folders.value("Languages"),
                 languagesSource().isEmpty() ? QString("none") : installed("share/morlo/Languages"));
        // New projects go to the user's documents, whether the installed samples may be written or not.
        QCOMPARE(folders.value("New projects"), home_.filePath("Documents/Morlo"));
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(installed("share/morlo/Samples"), readOnly));
        folders = reportedFolders();
        QCOMPARE(folders.value("Samples"), installed("share/morlo/Samples"));
        QCOMPARE(folders.value("New projects"), home_.filePath("Documents/Morlo"));
        QVERIFY(QFile::setPermissions(installed("share/morlo/Samples"), readOnly | QFile::WriteOwner));

        const ProgramRun info =
            runProgram(installed("bin/morlo"), {"--info", installed("share/morlo/Samples/banner.mrp")});
        QCOMPARE(info.status, 0);
        QVERIFY(info.out.contains("Frames: 8"));
    }

    // The build copies a shipped file beside the program only when it is missing there or older than its
    // source: a sample that was changed beside the program stays until its source changes.
    void buildCopiesOnlyMissingOrOlderFiles() {
        QTemporaryDir dir;
        const QString from = dir.filePath("samples");
        const QString to = dir.filePath("build/Samples");
        QVERIFY(QDir().mkpath(from + "/sub"));
        QVERIFY(morlo::test::writeAll(from + "/banner.mrp", "shipped"));
        QVERIFY(morlo::test::writeAll(from + "/sub/nested.mrp", "nested"));
        const auto copy = [&] {
            const ProgramRun result =
                runProgram(MORLO_CMAKE_COMMAND,
                           {"-DFROM=" + from, "-DTO=" + to, "-P", kSource + "/scripts/copy_newer.cmake"});
            QVERIFY2(result.status == 0, qPrintable(result.out + result.err));
        };
        const auto age = [](const QString& path, int seconds) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(seconds),
                                     QFileDevice::FileModificationTime));
        };
        copy();
        QCOMPARE(morlo::test::readAll(to + "/banner.mrp"), QByteArray("shipped"));
        QCOMPARE(morlo::test::readAll(to + "/sub/nested.mrp"), QByteArray("nested"));

        QVERIFY(morlo::test::writeAll(to + "/banner.mrp", "edited"));
        age(to + "/banner.mrp", 10);
        copy();
        QCOMPARE(morlo::test::readAll(to + "/banner.mrp"), QByteArray("edited"));

        QVERIFY(morlo::test::writeAll(from + "/banner.mrp", "shipped again"));
        age(from + "/banner.mrp", 20);
        copy();
        QCOMPARE(morlo::test::readAll(to + "/banner.mrp"), QByteArray("shipped again"));

        QVERIFY(QFile::remove(to + "/sub/nested.mrp"));
        copy();
        QCOMPARE(morlo::test::readAll(to + "/sub/nested.mrp"), QByteArray("nested"));
    }
};

MORLO_TEST(InstallTests)
#include "install_tests.moc"
