// Writes that fail: a full disk (a small tmpfs when the tests may mount one), a file size limit, output
// paths that are pipes, devices or folders, and the frame folder of a run killed in the middle. The user's
// previous file stays byte for byte, no scratch file stays, and the message gives the system's reason.

#include "common/file_helpers.h"
#include "common/test_registry.h"
#include "hardening/child_process.h"
#include "model/temp_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>

using namespace morlo;

namespace {

const QString kBanner = QStringLiteral(MORLO_SOURCE_DIR "/samples/banner.mrp");
const QByteArray kPrevious = "the user's previous file, which no failed write may touch\n";

QString morloPath() {
    return QCoreApplication::applicationDirPath() + "/morlo";
}

struct Run {
    int status = -1;
    QString err;
};

Run runMorlo(const QStringList& arguments) {
    QProcess process;
    process.start(morloPath(), arguments);
    Run run;
    if (!process.waitForFinished(120000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A tmpfs of 64 KiB mounted on a fresh folder while it lives; skips the test where mounting is not allowed.
class SmallDisk {
public:
    SmallDisk() {
        mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

} // namespace

class FailedWriteTests : public QObject {
    Q_OBJECT
private slots:
    // The banner's GIF (78 KB), one of its frames (48 KB) and the project itself do not fit beside the
    // previous file on a 64 KiB disk.
    void fullDiskKeepsThePreviousFile_data() {
        QTest::addColumn<QStringList>("arguments"); // OUT stands for the output file
        QTest::newRow("export-gif") << QStringList{"--export-gif", "OUT", kBanner};
        QTest::newRow("export-frame") << QStringList{"--export-frame", "2", "OUT", kBanner};
    }
    void fullDiskKeepsThePreviousFile() {
        QFETCH(QStringList, arguments);
        SmallDisk disk;
        if (!disk.mounted())
            QSKIP("cannot mount a tmpfs here; the file size limit tests stand in for a full disk");
        const QString out = disk.path() + "/banner.out";
        QVERIFY(test::writeAll(out, kPrevious));
        arguments.replace(arguments.indexOf("OUT"), out);
        const Run run = runMorlo(arguments);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("Could not write banner.out: No space left on device"),
                 qPrintable(run.err));
        QCOMPARE(run.err.count('\n'), 1);
        QCOMPARE(test::readAll(out), kPrevious);
        QCOMPARE(entries(disk.path()), QStringList{"banner.out"});
    }

    void fullDiskKeepsThePreviousProjectFile() {
        SmallDisk disk;
        if (!disk.mounted())
            QSKIP("cannot mount a tmpfs here; saveIntoFullDiskFailsAndKeepsOldFile uses a file size limit");
        const QString target = disk.path() + "/banner.mrp";
        QVERIFY(test::writeAll(target, kPrevious));
        const test::ChildResult result = test::runHelper({"save", target, "1"});
        QVERIFY2(result.exitCode == 1, result.output.constData());
        QVERIFY2(result.output.contains("Could not write banner.mrp: No space left on device"),
                 result.output.constData());
        QCOMPARE(test::readAll(target), kPrevious);
        QCOMPARE(entries(disk.path()), QStringList{"banner.mrp"});
    }

    // Under `ulimit -f` a write beyond the limit is an error with its own reason, not a silent death by
    // SIGXFSZ; the frame files of the GIF and an exported BMP both meet it (the banner's frame files are
    // larger than its GIF, so the GIF itself meets the full disk above instead).
    void fileSizeLimitIsReportedWithItsReason_data() {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("frame files") << "16384"
                                     << "--export-gif"
                                     << "Could not write the frame file";
        QTest::newRow("a BMP") << "16384"
                               << "--export-frame"
                               << "Could not write banner.out";
    }
    void fileSizeLimitIsReportedWithItsReason() {
        QFETCH(QString, limit);
        QFETCH(QString, command);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString out = dir.filePath("banner.out");
        QVERIFY(test::writeAll(out, kPrevious));
        QStringList arguments{"limited", limit, morloPath(), command};
        if (command == "--export-frame")
            arguments << "1";
        arguments << out << kBanner;
        const test::ChildResult result = test::runHelper(arguments);
        QVERIFY2(result.exited && result.exitCode == 1, result.output.constData());
        QVERIFY2(result.output.contains(message.toUtf8() + ' ') ||
                     result.output.contains(message.toUtf8() + ':'),
                 result.output.constData());
        QVERIFY2(result.output.contains(": File too large"), result.output.constData());
        QCOMPARE(test::readAll(out), kPrevious);
        QCOMPARE(entries(dir.path()), QStringList{"banner.out"});
    }

    void specialOutputFilesAreRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("reason");
        QTest::newRow("pipe, GIF") << "pipe"
                                   << "--export-gif"
                                   << "it is a pipe";
        QTest::newRow("pipe, frame") << "pipe"
                                     << "--export-frame"
                                     << "it is a pipe";
        QTest::newRow("device, GIF") << "device"
                                     << "--export-gif"
                                     << "it is a device";
        QTest::newRow("folder, frame") << "folder"
                                       << "--export-frame"
                                       << "it is a folder";
    }
    void specialOutputFilesAreRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, command);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString out = dir.filePath("out");
        if (kind == "pipe")
            QVERIFY(::mkfifo(QFile::encodeName(out).constData(), 0600) == 0);
        else if (kind == "folder")
            QVERIFY(QDir(dir.path()).mkdir("out"));
        else
            out = "/dev/null";
        QStringList arguments{command};
        if (command == "--export-frame")
            arguments << "1";
        arguments << out << kBanner;
        const Run run = runMorlo(arguments);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(out + ": " + reason), qPrintable(run.err));
        const QFileInfo after(out);
        QVERIFY(!after.isFile());
        QCOMPARE(entries(dir.path()), kind == "device" ? QStringList() : QStringList{"out"});
    }

    // A run killed while it builds a GIF leaves its frame folder; the next start removes it, but never the
    // folder of a copy that still runs.
    void frameFolderOfAKilledRunIsReleasedAtTheNextStart() {
        QTemporaryDir base;
        test::ChildProcess killed, running;
        QVERIFY(killed.start({"frames", base.path()}));
        QVERIFY(running.start({"frames", base.path()}));
        const QString killedFolder = QString::fromLocal8Bit(killed.waitForLine("frames ").mid(7));
        const QString runningFolder = QString::fromLocal8Bit(running.waitForLine("frames ").mid(7));
        QVERIFY(QFile::exists(killedFolder + "/1.bmp") && QFile::exists(runningFolder + "/1.bmp"));
        killed.kill(SIGKILL);
        killed.wait();
        QVERIFY(QDir(killedFolder).exists());

        QString error;
        QVERIFY2(TempFolder::Open(&error, base.path()), qPrintable(error));
        QVERIFY(!QDir(killedFolder).exists());
        QVERIFY(QFile::exists(runningFolder + "/1.bmp"));
        running.kill(SIGKILL);
        running.wait();
    }
};

MORLO_TEST(FailedWriteTests)
#include "failed_write_tests.moc"
