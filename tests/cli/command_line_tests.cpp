// The morlo executable's command line: exit statuses, messages and the files the export commands write.

#include "common/file_helpers.h"
#include "common/program_run.h"
#include "common/test_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Run = morlo::test::ProgramRun;

// Runs the morlo executable that sits beside the test binary. The returned Run holds the exit
// status, standard output and error as text, and the raw output bytes.
Run runMorlo(const QStringList& arguments) {
    return morlo::test::runProgram(QCoreApplication::applicationDirPath() + "/morlo", arguments);
}

// Sample project whose facts the tests rely on: 468 × 60 pixels, 8 frames, 120 ms on frame 1, 4
// objects there, and MaxColors=256.
const QString kBanner = QStringLiteral(MORLO_SOURCE_DIR "/samples/banner.mrp");

// The sample banner's smaller GIF, built once by the plainest form of the command.
QByteArray optimizedBanner() {
    // Cached for the whole test process. An empty result is not kept as an answer, so a failed
    // build is tried again on the next call.
    static QByteArray gif;
    if (gif.isEmpty()) {
        QTemporaryDir dir;
        const QString out = dir.filePath("reference.gif");
        // The output goes to a temporary folder that is removed when the block ends; only the
        // bytes read from it are kept.
        if (runMorlo({"--export-gif", "--optimize", out, kBanner}).status == 0)
            gif = morlo::test::readAll(out);
    }
    return gif;
}

} // namespace

// Each slot runs the executable as a child process and checks its exit status, its standard error
// and output, and the files it writes. The temporary folder `dir` lives as long as the test
// object, so the tests share it and use distinct file names or remove old files first.
class CommandLineTests : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void versionAndHelp_data() {
        QTest::addColumn<QString>("option");
        for (const char* option : {"--version", "-v", "--help", "-h"})
            QTest::newRow(option) << option;
    }
    void versionAndHelp() {
        QFETCH(QString, option);
        const Run run = runMorlo({option});
        QCOMPARE(run.status, 0);
        QVERIFY(run.err.isEmpty());
        // Only the version options contain a 'v': "--version" and "-v" take this branch, while
        // "--help" and "-h" go on to check the usage text.
        if (option.contains('v')) {
            QCOMPARE(run.out, QString("Morlo GIF Creator v.2.1\n"));
            return;
        }
        QVERIFY(run.out.startsWith("Usage: morlo [PROJECT.mrp...]\n"));
        for (const char* text :
             {"--export-gif [--optimize | --exact] [--quality N] [--max-bytes N] OUT.gif PROJECT.mrp",
              "--output-dir=DIR", "--output=FILE", "--json", "--export-frame=N", "--folders",
              "standard input"})
            QVERIFY2(run.out.contains(text), text);
    }

    // Every option of --help is explained on the help's command-line page and in the README.
    void everyOptionIsDocumented() {
        const Run run = runMorlo({"--help"});
        // The lookbehind skips a "--" that directly follows a word character or a hyphen. For
        // example, "[--optimize" yields "--optimize", and the tail of "---x" yields nothing.
        const QRegularExpression option("(?<![\\w-])(--[a-z][a-z-]*)");
        const QByteArray page = morlo::test::readAll(MORLO_SOURCE_DIR "/help/command-line.html");
        const QByteArray readme = morlo::test::readAll(MORLO_SOURCE_DIR "/README.md");
        QStringList options;
        for (auto match = option.globalMatch(run.out); match.hasNext();)
            options << match.next().captured(1);
        // Options appear several times in the usage text, and each should be looked up only once.
        options.removeDuplicates();
        // A lower bound keeps an empty or cut-short help text from passing because there is
        // nothing to look up.
        QVERIFY(options.size() >= 12);
        for (const QString& name : options) {
            // The search is a plain byte search, so a shorter name such as "--output" is also
            // satisfied by "--output-dir" on the page.
            QVERIFY2(page.contains(name.toUtf8()), qPrintable(name + " is missing on command-line.html"));
            QVERIFY2(readme.contains(name.toUtf8()), qPrintable(name + " is missing in the README"));
        }
    }

    // A usage error is one line that names the problem and points to --help.
    void usageErrorsExitWithTwo_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("problem");
        // The message names the option without its leading dashes, for both long and short forms.
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "Unknown option 'frobnicate'";
        QTest::newRow("unknown short option") << QStringList{"-x", "p.mrp"} << "Unknown option 'x'";
        QTest::newRow("export-gif without project")
            << QStringList{"--export-gif", "x.gif"} << "needs OUT.gif";
        // The two export kinds exclude each other even when every other argument is right.
        QTest::newRow("export-gif told both ways")
            << QStringList{"--export-gif", "--optimize", "--exact", "x.gif", "p.mrp"} << "cannot be combined";
        QTest::newRow("optimize without export-gif")
            << QStringList{"--info", "--optimize", "p.mrp"} << "go with --export-gif";
        QTest::newRow("export-frame with a word")
            << QStringList{"--export-frame", "two", "x.bmp", "p.mrp"} << "needs a frame number N";
        QTest::newRow("export-frame without value") << QStringList{"--export-frame"} << "Missing value";
        QTest::newRow("two commands")
            << QStringList{"--info", "--export-gif", "x.gif", "p.mrp"} << "cannot be combined";
        QTest::newRow("a command twice") << QStringList{"--info", "--info", "p.mrp"} << "more than once";
        // One output file cannot take several projects; several projects need an output folder.
        QTest::newRow("several projects to one file")
            << QStringList{"--export-gif", "x.gif", "a.mrp", "b.mrp"} << "several projects need --output-dir";
        QTest::newRow("output and output-dir")
            << QStringList{"--export-gif", "-o", "x.gif", "-d", "out", "p.mrp"} << "cannot be combined";
        QTest::newRow("output-dir without projects")
            << QStringList{"--export-gif", "--output-dir=out"} << "needs OUT.gif and PROJECT.mrp";
        QTest::newRow("output-dir of standard output")
            << QStringList{"--export-gif", "--output-dir", "-", "p.mrp"} << "not to standard output";
        QTest::newRow("frames to standard output")
            << QStringList{"--export-bmp", "-", "p.mrp"} << "not to standard output";
        // A single "-" as the project is allowed (see the standard input test), but a second one
        // is a usage error.
        QTest::newRow("standard input twice")
            << QStringList{"--info", "-", "-"} << "standard input (\"-\") can be read only once";
        QTest::newRow("json without info")
            << QStringList{"--export-gif", "--json", "x.gif", "p.mrp"} << "--json goes with --info";
        QTest::newRow("info without project") << QStringList{"--info"} << "--info needs PROJECT.mrp";
        QTest::newRow("version with an argument") << QStringList{"--version", "x"} << "takes no arguments";
        QTest::newRow("folders with an argument") << QStringList{"--folders", "x"} << "takes no arguments";
        QTest::newRow("editor on standard input") << QStringList{"-"} << "not standard input";
        // Rejected quality values: above 100, negative, a word, and a fraction.
        for (const char* value : {"101", "-1", "high", "7.5"})
            QTest::newRow(qPrintable(QString("quality \"%1\"").arg(value)))
                << QStringList{"--export-gif", QString("--quality=") + value, "x.gif", "p.mrp"}
                << "--quality needs a whole number from 0 to 100";
        // Rejected budgets: zero, negative, and a number with a unit suffix.
        for (const char* value : {"0", "-5", "150kB"})
            QTest::newRow(qPrintable(QString("max-bytes \"%1\"").arg(value)))
                << QStringList{"--export-gif", "--max-bytes", value, "x.gif", "p.mrp"}
                << "--max-bytes needs a number of bytes of 1 or more";
        QTest::newRow("quality with exact")
            << QStringList{"--export-gif", "--exact", "--quality", "50", "x.gif", "p.mrp"}
            << "cannot be combined with --exact";
        // A fixed quality and a byte budget conflict, since the budget picks the quality itself.
        QTest::newRow("quality with max-bytes")
            << QStringList{"--export-gif", "--quality=50", "--max-bytes=9000", "x.gif", "p.mrp"}
            << "the budget chooses the quality";
        QTest::newRow("max-bytes without export-gif")
            << QStringList{"--info", "--max-bytes", "5000", "p.mrp"} << "go with --export-gif";
        QTest::newRow("export-webp without project")
            << QStringList{"--export-webp", "x.webp"} << "needs OUT.webp";
        // --quality is refused for APNG, while the WebP rows below are refused only for
        // out-of-range or non-numeric values.
        QTest::newRow("quality with export-apng")
            << QStringList{"--export-apng", "--quality", "50", "x.png", "p.mrp"} << "--quality goes with";
        QTest::newRow("quality beyond 100")
            << QStringList{"--export-webp", "--quality=101", "x.webp", "p.mrp"} << "from 0 to 100";
        QTest::newRow("quality a word")
            << QStringList{"--export-webp", "--quality", "best", "x.webp", "p.mrp"} << "from 0 to 100";
    }
    // For every row the status must be 2 and standard error exactly one line in the fixed "morlo:
    // ... (see morlo --help)" frame, with nothing on standard output. The project "p.mrp" never
    // exists, so the usage check must come before any attempt to read it.
    void usageErrorsExitWithTwo() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, problem);
        const Run run = runMorlo(arguments);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith("morlo: ") && run.err.endsWith(" (see morlo --help)\n"),
                 qPrintable(run.err));
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY2(run.err.contains(problem), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }

    // The same GIF whatever the order of the options, with --option=value, -o, and after "--".
    void exportGifFormsAgree_data() {
        QTest::addColumn<QStringList>("arguments");
        // OUT and PROJECT are placeholders that the test replaces with real paths.
        QTest::newRow("command first") << QStringList{"--export-gif", "--optimize", "OUT", "PROJECT"};
        QTest::newRow("option after the output")
            << QStringList{"--export-gif", "OUT", "--optimize", "PROJECT"};
        QTest::newRow("option last") << QStringList{"--export-gif", "OUT", "PROJECT", "--optimize"};
        QTest::newRow("command last") << QStringList{"--optimize", "OUT", "PROJECT", "--export-gif"};
        QTest::newRow("-o") << QStringList{"--optimize", "--export-gif", "-o", "OUT", "PROJECT"};
        QTest::newRow("--output=") << QStringList{"--export-gif", "PROJECT", "--optimize", "--output=OUT"};
        // After "--", "-PROJECT" is taken as a project name, not as an option.
        QTest::newRow("after --") << QStringList{"--export-gif", "--optimize", "--", "OUT", "-PROJECT"};
    }
    void exportGifFormsAgree() {
        QFETCH(QStringList, arguments);
        const QString out = dir.filePath("form.gif");
        // The old output is removed so that a failing row cannot pass on the previous row's file.
        QFile::remove(out);
        // A project whose name begins with "-" is reached after "--" only.
        const QString project = arguments.contains("-PROJECT") ? "-banner.mrp" : kBanner;
        QFile::remove(dir.filePath("-banner.mrp"));
        // The copy is made for every row, though only the "after --" row reaches it.
        QVERIFY(QFile::copy(kBanner, dir.filePath("-banner.mrp")));
        arguments.replaceInStrings("OUT", out);
        // The pattern matches only a whole argument of "PROJECT" or "-PROJECT", so other arguments
        // stay as they are.
        arguments.replaceInStrings(QRegularExpression("^-?PROJECT$"), project);
        // The working directory is `dir`, so the relative name "-banner.mrp" resolves to the copy
        // made above.
        Run run = morlo::test::runProgram(QCoreApplication::applicationDirPath() + "/morlo", arguments, {},
                                          {}, dir.path());
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QByteArray reference = optimizedBanner();
        // Every form must give byte for byte the GIF built by the plainest form.
        QCOMPARE(morlo::test::readAll(out), reference);
    }

    // "-" as the output is standard output, as the project standard input.
    void standardInputAndOutput() {
        const QByteArray gif = optimizedBanner();
        // With "-" as the output, the GIF goes to standard output and is compared as raw bytes,
        // not as text.
        Run run = runMorlo({"--export-gif", "--optimize", "-", kBanner});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.rawOut, gif);
        // "-" must not become a file of that name in the working directory.
        QVERIFY(!QFile::exists("-"));

        const QString out = dir.filePath("from-stdin.gif");
        // The fourth argument is fed to the child's standard input, and "-" as the project reads
        // from it.
        run = morlo::test::runProgram(QCoreApplication::applicationDirPath() + "/morlo",
                                      {"--export-gif", "--optimize", out, "-"}, {},
                                      morlo::test::readAll(kBanner));
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QCOMPARE(morlo::test::readAll(out), gif);

        // Pictures come from the project itself; a frame to standard output is the BMP file's bytes.
        run = morlo::test::runProgram(QCoreApplication::applicationDirPath() + "/morlo",
                                      {"--export-frame=2", "-", "-"}, {},
                                      morlo::test::readAll(MORLO_SOURCE_DIR "/samples/picture.mrp"));
        QVERIFY2(run.status == 0 && run.err.isEmpty(), qPrintable(run.err));
        // A frame written to standard output must be a BMP, which begins with "BM".
        QVERIFY(run.rawOut.startsWith("BM"));
        QVERIFY(runMorlo(
                    {"--export-frame", "2", dir.filePath("two.bmp"), MORLO_SOURCE_DIR "/samples/picture.mrp"})
                    .status == 0);
        // The bytes sent to standard output must equal the same frame exported to a file.
        QCOMPARE(run.rawOut, morlo::test::readAll(dir.filePath("two.bmp")));

        run = morlo::test::runProgram(QCoreApplication::applicationDirPath() + "/morlo", {"--info", "-"}, {},
                                      "not a project\n");
        // Input that is not a project fails with status 1, and the message calls the source
        // "stdin".
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QString("morlo: stdin: Could not open the file stdin: it does not begin with the "
                                  "project file header.\n"));
    }

    // Several projects in one run: each output named after its project, every failure one line naming its
    // project, the others still built, status 1.
    void batchBuildsEveryProject() {
        QDir(dir.path()).mkpath("batch/gifs");
        QDir(dir.path()).mkpath("batch/other");
        const QString bad = dir.filePath("batch/broken.mrp");
        // A file holding only the header; the refused-project rows show this is reported as having
        // no frame count.
        QVERIFY(morlo::test::writeAll(bad, "[Morlo Project File v.2.0]\r\n"));
        // The twin shares the name banner.mrp with kBanner, so its output name collides with one
        // already built in this run.
        const QString twin = dir.filePath("batch/other/banner.mrp");
        QVERIFY(QFile::copy(kBanner, twin));
        const QString transparent = MORLO_SOURCE_DIR "/samples/transparent.mrp";
        Run run = runMorlo({"--export-gif", "--optimize", "--output-dir", dir.filePath("batch/gifs"), kBanner,
                            bad, transparent, twin});
        // Failures make the status 1, yet the projects that could be built still are.
        QCOMPARE(run.status, 1);
        const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        // The lines follow the argument order: the broken project first, then the twin reported as
        // not built.
        QVERIFY2(lines[0].startsWith("morlo: " + bad + ": "), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith("morlo: " + twin + ": not built"), qPrintable(lines[1]));
        QCOMPARE(QDir(dir.filePath("batch/gifs")).entryList(QDir::Files),
                 (QStringList{"banner.gif", "transparent.gif"}));
        // A GIF built in a batch must equal the same project built on its own.
        QCOMPARE(morlo::test::readAll(dir.filePath("batch/gifs/banner.gif")), optimizedBanner());
        QVERIFY(
            runMorlo({"--export-gif", "--optimize", dir.filePath("transparent.gif"), transparent}).status ==
            0);
        QCOMPARE(morlo::test::readAll(dir.filePath("batch/gifs/transparent.gif")),
                 morlo::test::readAll(dir.filePath("transparent.gif")));

        // Frames of several projects into one folder, each under its project's name.
        QDir(dir.path()).mkpath("batch/frames");
        run = runMorlo({"--export-bmp", "-d", dir.filePath("batch/frames"), kBanner, transparent});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QStringList frames = QDir(dir.filePath("batch/frames")).entryList(QDir::Files);
        // Frames are named <project>-<n>.bmp; banner contributes its 8 frames, and all the rest
        // belong to transparent.
        QCOMPARE(frames.filter(QRegularExpression("^banner-\\d+\\.bmp$")).size(), 8);
        QCOMPARE(frames.filter(QRegularExpression("^transparent-\\d+\\.bmp$")).size(), frames.size() - 8);
        run = runMorlo(
            {"--export-frame=2", "--output-dir=" + dir.filePath("batch/other"), kBanner, transparent});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        // The frame exported into the folder keeps the banner's 468 × 60 size.
        QVERIFY(QImage(dir.filePath("batch/other/banner-2.bmp")).size() == QSize(468, 60));
        QVERIFY(QFile::exists(dir.filePath("batch/other/transparent-2.bmp")));

        // A missing output folder is not created; the run fails with one line.
        run = runMorlo({"--export-gif", "--output-dir", dir.filePath("missing"), kBanner});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err.count('\n'), 1);
    }

    // WebP and APNG: the same file to a path, to standard output and in a batch; lossy differs from
    // lossless. What the files show is checked by the output tests, decoded by other readers.
    void animationExports() {
        const QString transparent = MORLO_SOURCE_DIR "/samples/transparent.mrp";
        Run run = runMorlo({"--export-webp", dir.filePath("banner.webp"), kBanner});
        QVERIFY2(run.status == 0 && run.err.isEmpty(), qPrintable(run.err));
        const QByteArray webp = morlo::test::readAll(dir.filePath("banner.webp"));
        // A WebP file is a RIFF container: "RIFF", a four-byte size, then "WEBP" at bytes 8 to 11.
        QVERIFY(webp.startsWith("RIFF") && webp.mid(8, 4) == "WEBP");
        run = runMorlo({"--export-webp", "-o", "-", kBanner});
        QCOMPARE(run.status, 0);
        // Writing to standard output gives the same bytes as writing to a file, which also shows
        // that repeated builds are identical.
        QCOMPARE(run.rawOut, webp);
        // --quality may come before the command, and it yields a different WebP from the default.
        run = runMorlo({"--quality", "75", "--export-webp", "-", kBanner});
        QCOMPARE(run.status, 0);
        QVERIFY(run.rawOut.startsWith("RIFF") && run.rawOut != webp);

        run = runMorlo({"--export-apng", dir.filePath("banner.png"), kBanner});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QByteArray apng = morlo::test::readAll(dir.filePath("banner.png"));
        // Beside the PNG signature, an animated PNG carries an acTL animation-control chunk and
        // fdAT frame-data chunks.
        QVERIFY(apng.startsWith("\x89PNG\r\n\x1a\n") && apng.contains("acTL") && apng.contains("fdAT"));

        QDir(dir.path()).mkpath("formats");
        // Both formats write into one folder, where names differ only by extension.
        for (const QString& command : {QStringLiteral("--export-webp"), QStringLiteral("--export-apng")}) {
            run = runMorlo({command, "--output-dir", dir.filePath("formats"), kBanner, transparent});
            QVERIFY2(run.status == 0, qPrintable(run.err));
        }
        QCOMPARE(QDir(dir.filePath("formats")).entryList(QDir::Files),
                 (QStringList{"banner.png", "banner.webp", "transparent.png", "transparent.webp"}));
        QCOMPARE(morlo::test::readAll(dir.filePath("formats/banner.webp")), webp);
        QCOMPARE(morlo::test::readAll(dir.filePath("formats/banner.png")), apng);

        run = runMorlo({"--export-apng", dir.filePath("missing.png"), dir.filePath("missing.mrp")});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err.count('\n'), 1);
        // A failed export leaves no output file behind.
        QVERIFY(!QFile::exists(dir.filePath("missing.png")));
    }

    // The command line loads no widget code: the program needs QtGui, not QtWidgets; the editor's module
    // beside it does.
    void programLinksNoWidgets() {
        const QString folder = QCoreApplication::applicationDirPath();
        // ldd lists the shared libraries the dynamic loader would load, so the test needs a system
        // that has ldd.
        const Run program = morlo::test::runProgram("ldd", {folder + "/morlo"});
        QCOMPARE(program.status, 0);
        QVERIFY2(program.out.contains("libQt6Gui"), qPrintable(program.out));
        QVERIFY2(!program.out.contains("libQt6Widgets"), qPrintable(program.out));
        const Run module = morlo::test::runProgram("ldd", {folder + "/libmorlo-editor.so"});
        QVERIFY2(module.out.contains("libQt6Widgets"), qPrintable(module.out));
    }

    // --info --json: one object per project, an array for several.
    void infoAsJson() {
        Run run = runMorlo({"--info", "--json", kBanner});
        QCOMPARE(run.status, 0);
        const QJsonObject banner = QJsonDocument::fromJson(run.rawOut).object();
        QCOMPARE(banner.value("file").toString(), QString("banner.mrp"));
        QCOMPARE(banner.value("width").toInt(), 468);
        QCOMPARE(banner.value("height").toInt(), 60);
        QCOMPARE(banner.value("frames").toInt(), 8);
        QCOMPARE(banner.value("delays").toArray().size(), 8);
        QCOMPARE(banner.value("delays").toArray().first().toInt(), 120);
        // The objects array has one count per frame; 4 is frame 1's count.
        QCOMPARE(banner.value("objects").toArray().first().toInt(), 4);
        QCOMPARE(banner.value("colorsPerFrame").toInt(), 256);
        QCOMPARE(banner.value("smallerFile").toBool(), false);

        // Options and projects can be given in any order. Two projects produce a JSON array whose
        // first element equals the single-project object.
        run = runMorlo({"--json", kBanner, "--info", MORLO_SOURCE_DIR "/samples/transparent.mrp"});
        QCOMPARE(run.status, 0);
        const QJsonArray both = QJsonDocument::fromJson(run.rawOut).array();
        QCOMPARE(both.size(), 2);
        QCOMPARE(both[0].toObject(), banner);
        QCOMPARE(both[1].toObject().value("file").toString(), QString("transparent.mrp"));
    }

    // The editor without a display ends with one line and status 1, not with Qt's abort.
    void editorWithoutDisplaySaysSo_data() {
        QTest::addColumn<QString>("display");
        QTest::newRow("none set") << QString();
        // A display address that nothing listens on must fail the same way as having no display at
        // all.
        QTest::newRow("one that cannot be reached") << QString(":97");
    }
    void editorWithoutDisplaySaysSo() {
        QFETCH(QString, display);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With these variables removed, Qt cannot fall back to another platform or display left in
        // the test's environment.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(name);
        if (!display.isEmpty())
            environment.insert("DISPLAY", display);
        // HOME and XDG_CONFIG_HOME point into the temporary folder, so the child cannot touch the
        // settings of the user running the tests.
        environment.insert("HOME", dir.path());
        environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        const Run run = morlo::test::runProgram(QCoreApplication::applicationDirPath() + "/morlo", {kBanner},
                                                environment);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY2(run.err.startsWith("morlo: the editor needs a display"), qPrintable(run.err));
    }

    void failuresExitWithOneAndOneLine() {
        Run run = runMorlo({"--info", dir.filePath("missing.mrp")});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY(run.err.contains("missing.mrp"));

        QFile bad(dir.filePath("bad.mrp"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // Only a header line is written; the run below must refuse it.
        bad.write("[Morlo Project File v.1.0]\r\n");
        bad.close();
        run = runMorlo({"--export-gif", dir.filePath("bad.gif"), bad.fileName()});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("Could not open the file bad.mrp"), qPrintable(run.err));
        // A refused project leaves no output GIF.
        QVERIFY(!QFile::exists(dir.filePath("bad.gif")));

        // The banner has 8 frames, so asking for frame 9 fails.
        run = runMorlo({"--export-frame", "9", dir.filePath("f.bmp"), kBanner});
        QCOMPARE(run.status, 1);
        QVERIFY(run.err.contains("there is no frame 9"));

        // Missing folders in the output path are not created, and the message names the output
        // file.
        run = runMorlo({"--export-gif", dir.filePath("no/such/folder/x.gif"), kBanner});
        QCOMPARE(run.status, 1);
        QVERIFY(run.err.contains("x.gif"));
    }

    void exportsWriteTheirFiles() {
        Run run = runMorlo({"--info", kBanner});
        QCOMPARE(run.status, 0);
        // --info prints one line per frame after the frame size and count, in this exact wording.
        QVERIFY(run.out.contains("Frame size: 468 x 60\nFrames: 8\nFrame 1: delay 120 ms, 4 objects\n"));

        run = runMorlo({"--export-frame", "3", dir.filePath("three.bmp"), kBanner});
        QCOMPARE(run.status, 0);
        QCOMPARE(QImage(dir.filePath("three.bmp")).size(), QSize(468, 60));

        QDir(dir.path()).mkdir("frames");
        run = runMorlo({"--export-bmp", dir.filePath("frames"), kBanner});
        QCOMPARE(run.status, 0);
        // Exporting to a folder writes one BMP per frame, 8 in all, with banner-8.bmp as the last.
        QCOMPARE(QDir(dir.filePath("frames")).entryList(QDir::Files).size(), 8);
        QVERIFY(QFile::exists(dir.filePath("frames/banner-8.bmp")));

        run = runMorlo({"--export-gif", dir.filePath("banner.gif"), kBanner});
        QCOMPARE(run.status, 0);
        QVERIFY(run.err.isEmpty());
        QFile gif(dir.filePath("banner.gif"));
        QVERIFY(gif.open(QIODevice::ReadOnly));
        // The file must start with the GIF89a signature.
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

        // Puts the options between --export-gif and the output path and keeps the project last.
        // For example, {"--optimize", kBanner} becomes --export-gif --optimize <dir>/optimize.gif
        // kBanner. A failed run gives empty bytes.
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
        // --optimize on the plain banner must give the same file the project gets by choosing the
        // smaller file itself.
        QCOMPARE(gifOf({"--optimize", kBanner}, "optimize.gif"), smallerFile);
        // --exact must override the project's SmallerFile=1.
        QCOMPARE(gifOf({"--exact", smaller.fileName()}, "told-exact.gif"), exact);
    }

    // --quality builds the smaller file at that quality (the default quality is the smaller file as it
    // was); --max-bytes the highest quality that fits, telling it on standard error, or nothing at all
    // when even the lowest quality does not fit.
    void qualityAndBudgetOnTheCommandLine() {
        const QByteArray reference = optimizedBanner();
        QVERIFY(!reference.isEmpty());
        const auto build = [&](const QStringList& options, const QString& name) {
            const QString out = dir.filePath(name);
            Run run = runMorlo(QStringList{"--export-gif"} + options + QStringList{out, kBanner});
            return std::make_pair(run, morlo::test::readAll(out));
        };
        // Quality 70 reproduces the reference, since 70 is the default quality that --info
        // reports.
        QCOMPARE(build({"--quality", "70"}, "q70.gif").second, reference);
        const auto [lowRun, low] = build({"--quality=30"}, "q30.gif");
        QCOMPARE(lowRun.status, 0);
        QVERIFY(lowRun.err.isEmpty());
        // Quality 30 must save at least a tenth: with a 10000-byte reference, the result must stay
        // under 9000 bytes.
        QVERIFY2(!low.isEmpty() && low.size() < reference.size() * 9 / 10,
                 qPrintable(QString("%1 of %2").arg(low.size()).arg(reference.size())));

        // The budget lies midway between the two sizes, for example (10000 + 6000) / 2 = 8000. The
        // chosen quality should therefore lie at or above 30 and below 70.
        const qint64 budget = (reference.size() + low.size()) / 2;
        const auto [fitRun, fitted] = build({"--max-bytes", QString::number(budget)}, "fit.gif");
        QCOMPARE(fitRun.status, 0);
        QVERIFY(!fitted.isEmpty() && fitted.size() <= budget);
        // Standard error must hold exactly one line with the chosen quality, the actual size and
        // the budget. The path is escaped because it may contain characters that have a meaning in
        // a pattern.
        const QRegularExpression told(QString("^%1: quality (\\d+), %2 bytes \\(budget %3 bytes\\)\n$")
                                          .arg(QRegularExpression::escape(kBanner))
                                          .arg(fitted.size())
                                          .arg(budget));
        const QRegularExpressionMatch match = told.match(fitRun.err);
        QVERIFY2(match.hasMatch(), qPrintable(fitRun.err));
        const int quality = match.captured(1).toInt();
        QVERIFY(quality >= 30 && quality < 70);
        // Building again at the reported quality must reproduce the fitted file byte for byte.
        QCOMPARE(build({"--quality", QString::number(quality)}, "again.gif").second, fitted);

        // If 100 bytes cannot be met even at the lowest quality, the run fails with status 1 and
        // writes no file.
        const auto [tooSmall, nothing] = build({"--max-bytes=100"}, "none.gif");
        QCOMPARE(tooSmall.status, 1);
        QVERIFY(nothing.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath("none.gif")));
        QCOMPARE(tooSmall.err.count('\n'), 1);
        QVERIFY2(tooSmall.err.contains("does not fit in 100 bytes: even at the lowest quality it takes"),
                 qPrintable(tooSmall.err));
    }

    // A refused project says why after the could-not-open message.
    void refusedProjectsGiveTheReason_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        const QByteArray header = "[Morlo Project File v.2.0]\r\n";
        QTest::newRow("empty file") << QByteArray() << "it does not begin with the project file header";
        QTest::newRow("header only") << header << "it has no frame count";
        const QString text = QString::fromLatin1(header + "[Frames=1]\r\n");
        // A UTF-16 copy of an otherwise valid start, with a byte order mark, is refused for not
        // beginning with the header.
        QTest::newRow("UTF-16") << QByteArray("\xff\xfe") +
                                       QByteArray(reinterpret_cast<const char*>(text.utf16()),
                                                  text.size() * 2)
                                << "it does not begin with the project file header";
        QTest::newRow("negative frame count") << header + "[Frames=-3]\r\n"
                                              << "its frame count is not a number from 1 up";
        // A picture name that climbs out of its folder with "../" is refused.
        QTest::newRow("bad picture name") << header + "{Picture=../x.png\r\nQUJD\r\n}\r\n[Frames=1]\r\n"
                                          << "the picture name \"../x.png\" is not a plain file name";
        QTest::newRow("right-to-left override in a picture name")
            << header + "{Picture=gpj\xe2\x80\xae"
                        "exe.png\r\nQUJD\r\n}\r\n[Frames=1]\r\n"
            << "the picture name \"gpj\\u202eexe.png\" is not a plain file name";
    }
    // Each row writes the content to refused.mrp and runs --info. The status must be 1, with one
    // line that gives the reason after the could-not-open message.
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
        // The line break and the escape character appear as \n and \x1b, so the message stays on
        // one line.
        QVERIFY2(run.err.contains("two\\nlines\\x1b[31m.mrp"), qPrintable(run.err));
        // No raw escape character may reach the terminal.
        QVERIFY(!run.err.contains(QChar(0x1b)));
    }

    // A damaged picture used by several objects and frames is named once, and the image reader's own
    // warnings stay off standard error; the export goes on without the picture.
    void damagedPictureIsNamedOnce() {
        QByteArray project = morlo::test::readAll(MORLO_SOURCE_DIR "/samples/picture.mrp");
        // firstLine is where the line after "{Picture=" begins, and secondLine is where the line
        // after that begins.
        const qsizetype firstLine = project.indexOf("\n", project.indexOf("{Picture=")) + 1;
        const qsizetype secondLine = project.indexOf("\n", firstLine) + 1;
        QVERIFY(firstLine > 0 && secondLine > firstLine);
        // The PNG signature and header (the first line of base64) stay, the data after them is damaged.
        project.replace(secondLine + 8, 60, QByteArray(60, 'A'));
        QVERIFY(morlo::test::writeAll(dir.filePath("damaged.mrp"), project));
        const Run run = runMorlo({"--export-gif", dir.filePath("damaged.gif"), dir.filePath("damaged.mrp")});
        QCOMPARE(run.status, 0);
        // The export still succeeds, and the damaged picture is reported exactly once, on a single
        // line.
        QCOMPARE(run.err.count("is left out"), 1);
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY2(!run.err.contains("libpng"), qPrintable(run.err));
    }

    // A MaxColors value other than the offered ones is read as the largest offered budget below it.
    void infoTellsHowMaxColorsIsRead() {
        QByteArray project = morlo::test::readAll(kBanner);
        QVERIFY(project.contains("MaxColors=256"));
        Run run = runMorlo({"--info", kBanner});
        // The output ends with the export settings: 256 colours, Smaller file off, quality 70, and
        // no budget.
        QVERIFY2(run.out.endsWith("Colours per frame: 256\nSmaller file: off\nQuality: 70\nFit under: off\n"),
                 qPrintable(run.out));
        // 100 is not an offered value, so it is read as 64, the largest of 256, 128, 64, 32, 16
        // and 8 that lies below 100.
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
