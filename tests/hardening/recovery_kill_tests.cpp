// Autosave under a real kill: a child process edits a project and writes its recovery file after every
// edit, and is killed with SIGKILL at random moments, many of them in the middle of a write. A second
// start must find the recovery file of the ended process and restore the last complete state from it,
// with its picture.

#include "common/test_registry.h"
#include "document/recovery_store.h"
#include "hardening/child_process.h"
#include "model/temp_folder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

using namespace morlo;

class RecoveryKillTests : public QObject {
    Q_OBJECT
private slots:
    void aKilledEditorLeavesItsLastCompleteState() {
        int midWrite = 0;
        for (int run = 0; run < 12; ++run) {
            QTemporaryDir dir;
            const QString recovery = dir.filePath("recovery");
            test::ChildProcess child;
            QVERIFY(child.start({"autosave", recovery, dir.filePath("temp")}));
            // A few whole writes first, timed, then a kill at a random moment within the next ones.
            const int before = 2 + QRandomGenerator::global()->bounded(8);
            QElapsedTimer timer;
            QVERIFY(child.waitForLine("written").startsWith("written"));
            timer.start();
            for (int i = 1; i < before; ++i)
                QVERIFY(child.waitForLine("written").startsWith("written"));
            const qint64 perWrite = std::max<qint64>(timer.nsecsElapsed() / 1000 / (before - 1), 100);
            std::this_thread::sleep_for(
                std::chrono::microseconds(QRandomGenerator::global()->bounded(perWrite * 2)));
            child.kill(SIGKILL);
            const test::ChildResult result = child.wait();
            QCOMPARE(result.signal, SIGKILL);
            int acknowledged = 0;
            for (const QByteArray& line : result.output.split('\n'))
                if (line.startsWith("written "))
                    acknowledged = line.mid(8).toInt();
            QVERIFY(acknowledged >= 2);

            // The next start.
            QString error;
            QVERIFY(QDir().mkpath(dir.filePath("temp2")));
            auto temp = TempFolder::Open(&error, dir.filePath("temp2"));
            QVERIFY(temp);
            RecoveryStore store(recovery);
            const std::vector<RecoveryEntry> found = store.Abandoned();
            QCOMPARE(found.size(), size_t(1));
            QCOMPARE(found[0].originalPath, dir.filePath("temp") + "/work.mrp");
            OpenFailure failure;
            const auto frames = RecoveryStore::Read(found[0], *temp, &failure);
            QVERIFY2(frames, qPrintable(failure.message));
            const int restored = int(frames->size());
            // The last write that reported, or the one after it when the kill came after its rename.
            QVERIFY2(restored == acknowledged || restored == acknowledged + 1,
                     qPrintable(QString("run %1: %2 frames restored, %3 acknowledged")
                                    .arg(run)
                                    .arg(restored)
                                    .arg(acknowledged)));
            midWrite += restored == acknowledged ? 1 : 0;
            QVERIFY(frames->back()[1].contains("FileName=logo.png"));
            QVERIFY(temp->ReadPicture("logo.png", &error));
            // Nothing but the recovery file and the ended process's lock is left, and discarding it
            // takes both.
            QCOMPARE(QDir(recovery).entryList(QDir::Files | QDir::Hidden).size(), 2);
            store.Discard(found[0]);
            QCOMPARE(QDir(recovery).entryList(QDir::Files | QDir::Hidden), QStringList());
        }
        qInfo(
            "12 autosaving editors killed: %d restored the last acknowledged state (killed during or before "
            "the next write), %d one write past it",
            midWrite, 12 - midWrite);
    }

    void aRunningCopysFilesAreNotOffered() {
        QTemporaryDir dir;
        const QString recovery = dir.filePath("recovery");
        test::ChildProcess child;
        QVERIFY(child.start({"autosave", recovery, dir.filePath("temp")}));
        QVERIFY(child.waitForLine("written").startsWith("written"));
        QVERIFY(RecoveryStore(recovery).Abandoned().empty());
        child.kill(SIGKILL);
        child.wait();
        QCOMPARE(RecoveryStore(recovery).Abandoned().size(), size_t(1));
    }
};

MORLO_TEST(RecoveryKillTests)
#include "recovery_kill_tests.moc"
