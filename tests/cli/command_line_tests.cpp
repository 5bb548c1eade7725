// The morlo executable's command line: exit statuses, messages and the files the export commands write.

#include "common/file_helpers.h"
#include "common/program_run.h"
#include "common/test_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Run = morlo::test::ProgramRun;

Run runMorlo(const QStringList& arguments) {
    return morlo::test::runProgram(QCoreApplication::applicationDirPath() + "/morlo", arguments);
}

const QString kBanner = QStringLiteral(MORLO_SOURCE_DIR "/samples/banner.mrp");

} // namespace

class CommandLineTests : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void versionAndHelp() {
        Run run = runMorlo({"--version"});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString("Morlo GIF Creator v.2.1\n"));
        run = runMorlo({"--help"});
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.contains("--export-gif [--optimize | --exact] OUT.gif PROJECT.mrp"));
    }

    void usageErrorsExitWithTwo_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown option") << QStringList{"--frobnicate"};
        QTest::newRow("export-gif without project") << QStringList{"--export-gif", "x.gif"};
        QTest::newRow("export-gif told both ways")
            << QStringList{"--export-gif", "--optimize", "--exact", "x.gif", "p.mrp"};
        QTest::newRow("export-frame with a word") << QStringList{"--export-frame", "two", "x.bmp", "p.mrp"};
        QTest::newRow("info with two files") << QStringList{"--info", "a.mrp", "b.mrp"};
        QTest::newRow("version with an argument") << QStringList{"--version", "x"};
        QTest::newRow("folders with an argument") << QStringList{"--folders", "x"};
    }
    void usageErrorsExitWithTwo() {
        QFETCH(QStringList, arguments);
        const Run run = runMorlo(arguments);
        QCOMPARE(run.status, 2);
        QVERIFY(run.err.startsWith("morlo: "));
    }

    void failuresExitWithOneAndOneLine() {
        Run run = runMorlo({"--info", dir.filePath("missing.mrp")});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY(run.err.contains("missing.mrp"));

        QFile bad(dir.filePath("bad.mrp"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("[Morlo Project File v.1.0]\r\n");
        bad.close();
        run = runMorlo({"--export-gif", dir.filePath("bad.gif"), bad.fileName()});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("Could not open the file bad.mrp"), qPrintable(run.err));
        QVERIFY(!QFile::exists(dir.filePath("bad.gif")));

        run = runMorlo({"--export-frame", "9", dir.filePath("f.bmp"), kBanner});
        QCOMPARE(run.status, 1);
        QVERIFY(run.err.contains("there is no frame 9"));

        run = runMorlo({"--export-gif", dir.filePath("no/such/folder/x.gif"), kBanner});
        QCOMPARE(run.status, 1);
        QVERIFY(run.err.contains("x.gif"));
    }

    void exportsWriteTheirFiles() {
        Run run = runMorlo({"--info", kBanner});
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.contains("Frame size: 468 x 60\nFrames: 8\nFrame 1: delay 120 ms, 4 objects\n"));

        run = runMorlo({"--export-frame", "3", dir.filePath("three.bmp"), kBanner});
        QCOMPARE(run.status, 0);
        QCOMPARE(QImage(dir.filePath("three.bmp")).size(), QSize(468, 60));

        QDir(dir.path()).mkdir("frames");
        run = runMorlo({"--export-bmp", dir.filePath("frames"), kBanner});
        QCOMPARE(run.status, 0);
        QCOMPARE(QDir(dir.filePath("frames")).entryList(QDir::Files).size(), 8);
        QVERIFY(QFile::exists(dir.filePath("frames/banner-8.bmp")));

        run = runMorlo({"--export-gif", dir.filePath("banner.gif"), kBanner});
        QCOMPARE(run.status, 0);
        QVERIFY(run.err.isEmpty());
        QFile gif(dir.filePath("banner.gif"));
        QVERIFY(gif.open(QIODevice::ReadOnly));
        QVERIFY(gif.readAll().startsWith("GIF89a"));
    }

    // --export-gif builds what the project chose (the smaller file when its line 0 says SmallerFile=1);
    // --optimize and --exact override that choice.
    void exportGifFollowsTheProjectUnlessTold() {
        QFile source(kBanner);
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray chosen = source.readAll();
        QByteArrayList lines = chosen.split('\n');
        for (QByteArray& line : lines)
            if (line.startsWith("Main Background,"))
                line.insert(line.endsWith('\r') ? line.size() - 1 : line.size(), ",SmallerFile=1");
        QFile smaller(dir.filePath("smaller.mrp"));
        QVERIFY(smaller.open(QIODevice::WriteOnly) && smaller.write(lines.join('\n')) > 0);
        smaller.close();

        const auto gifOf = [&](const QStringList& arguments, const QString& name) {
            const Run run = runMorlo(QStringList{"--export-gif"} + arguments.mid(0, arguments.size() - 1) +
                                     QStringList{dir.filePath(name), arguments.last()});
            QFile gif(dir.filePath(name));
            return run.status == 0 && gif.open(QIODevice::ReadOnly) ? gif.readAll() : QByteArray();
        };
        const QByteArray exact = gifOf({kBanner}, "exact.gif");
        const QByteArray smallerFile = gifOf({smaller.fileName()}, "smaller.gif");
        QVERIFY(!exact.isEmpty() && !smallerFile.isEmpty());
        QVERIFY(smallerFile.size() < exact.size());
        QCOMPARE(gifOf({"--optimize", kBanner}, "optimize.gif"), smallerFile);
        QCOMPARE(gifOf({"--exact", smaller.fileName()}, "told-exact.gif"), exact);
    }

    // A refused project says why after the could-not-open message.
    void refusedProjectsGiveTheReason_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        const QByteArray header = "[Morlo Project File v.2.0]\r\n";
        QTest::newRow("empty file") << QByteArray() << "it does not begin with the project file header";
        QTest::newRow("header only") << header << "it has no frame count";
        const QString text = QString::fromLatin1(header + "[Frames=1]\r\n");
        QTest::newRow("UTF-16") << QByteArray("\xff\xfe") +
                                       QByteArray(reinterpret_cast<const char*>(text.utf16()),
                                                  text.size() * 2)
                                << "it does not begin with the project file header";
        QTest::newRow("negative frame count") << header + "[Frames=-3]\r\n"
                                              << "its frame count is not a number from 1 up";
        QTest::newRow("bad picture name") << header + "{Picture=../x.png\r\nQUJD\r\n}\r\n[Frames=1]\r\n"
                                          << "the picture name \"../x.png\" is not a plain file name";
        QTest::newRow("right-to-left override in a picture name")
            << header + "{Picture=gpj\xe2\x80\xae"
                        "exe.png\r\nQUJD\r\n}\r\n[Frames=1]\r\n"
            << "the picture name \"gpj\\u202eexe.png\" is not a plain file name";
    }
    void refusedProjectsGiveTheReason() {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QFile file(dir.filePath("refused.mrp"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const Run run = runMorlo({"--info", file.fileName()});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("Could not open the file refused.mrp: " + reason + ".\n"),
                 qPrintable(run.err));
        QCOMPARE(run.err.count('\n'), 1);
    }

    // A path holding a line break and an escape sequence is printed escaped, on one line.
    void controlCharactersInPathsArePrintedEscaped() {
        const QString name = dir.filePath("two\nlines\x1b[31m.mrp");
        const Run run = runMorlo({"--info", name});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY2(run.err.contains("two\\nlines\\x1b[31m.mrp"), qPrintable(run.err));
        QVERIFY(!run.err.contains(QChar(0x1b)));
    }

    // A damaged picture used by several objects and frames is named once, and the image reader's own
    // warnings stay off standard error; the export goes on without the picture.
    void damagedPictureIsNamedOnce() {
        QByteArray project = morlo::test::readAll(MORLO_SOURCE_DIR "/samples/picture.mrp");
        const qsizetype firstLine = project.indexOf("\n", project.indexOf("{Picture=")) + 1;
        const qsizetype secondLine = project.indexOf("\n", firstLine) + 1;
        QVERIFY(firstLine > 0 && secondLine > firstLine);
        // The PNG signature and header (the first line of base64) stay, the data after them is damaged.
        project.replace(secondLine + 8, 60, QByteArray(60, 'A'));
        QVERIFY(morlo::test::writeAll(dir.filePath("damaged.mrp"), project));
        const Run run = runMorlo({"--export-gif", dir.filePath("damaged.gif"), dir.filePath("damaged.mrp")});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err.count("is left out"), 1);
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY2(!run.err.contains("libpng"), qPrintable(run.err));
    }

    // A MaxColors value other than the offered ones is read as the largest offered budget below it.
    void infoTellsHowMaxColorsIsRead() {
        QByteArray project = morlo::test::readAll(kBanner);
        QVERIFY(project.contains("MaxColors=256"));
        Run run = runMorlo({"--info", kBanner});
        QVERIFY2(run.out.endsWith("Colours per frame: 256\n"), qPrintable(run.out));
        project.replace("MaxColors=256", "MaxColors=100");
        QVERIFY(morlo::test::writeAll(dir.filePath("colours.mrp"), project));
        run = runMorlo({"--info", dir.filePath("colours.mrp")});
        QCOMPARE(run.status, 0);
        QVERIFY2(
            run.out.contains("Colours per frame: 64 (MaxColors 100 is not one of 256, 128, 64, 32, 16 and 8; "
                             "read as 64)"),
            qPrintable(run.out));
    }
};

MORLO_TEST(CommandLineTests)
#include "command_line_tests.moc"
