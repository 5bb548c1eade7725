// The private temporary folder: refusals, pictures that never replace or follow what is there.

#include "common/test_registry.h"
#include "model/file_name_rules.h"
#include "model/temp_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace morlo;

// Each test opens its own TempFolder under a fresh QTemporaryDir, so no state passes between
// tests; folder->path() is the private folder itself, not the base.
class TempFolderTests : public QObject {
    Q_OBJECT
private slots:
    // A bare name is one stored picture name: no path parts, no drive colon, no shell wildcards or
    // quotes, no control or bidirectional control characters, and at most 255 bytes.
    void bareFileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bare");
        QTest::newRow("plain") << "logo.png" << true;
        QTest::newRow("unicode") << QString::fromUtf8("日本 ü.gif") << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dotdot") << ".." << false;
        QTest::newRow("slash") << "a/b.png" << false;
        QTest::newRow("backslash") << "a\\b.png" << false;
        QTest::newRow("drive") << "c:x.png" << false;
        QTest::newRow("star") << "*.png" << false;
        QTest::newRow("question") << "a?.png" << false;
        QTest::newRow("quote") << "a\".png" << false;
        QTest::newRow("angle") << "a<b>.png" << false;
        QTest::newRow("pipe") << "a|b" << false;
        QTest::newRow("newline") << "a\nb" << false;
        QTest::newRow("nul") << QString(QChar(0)) << false;
        // Shown as "logo.exe.png" or the like, the name would read otherwise than it is.
        QTest::newRow("right-to-left override") << QString::fromUtf8("gpj\u202Eexe.png") << false;
        QTest::newRow("left-to-right embedding") << QString::fromUtf8("a\u202Ab.png") << false;
        QTest::newRow("first strong isolate") << QString::fromUtf8("a\u2068b.png") << false;
        QTest::newRow("pop directional isolate") << QString::fromUtf8("a\u2069b.png") << false;
        // Right-to-left letters are allowed; only the invisible direction controls are refused.
        QTest::newRow("hebrew letters") << QString::fromUtf8("\u05D0\u05D1.png") << true;
        QTest::newRow("255 bytes") << QString(255, 'a') << true;
        QTest::newRow("256 bytes") << QString(256, 'a') << false;
        // 128 copies of U+00E9 are 128 characters but 256 bytes in UTF-8, so the limit counts
        // encoded bytes, not characters.
        QTest::newRow("128 two-byte characters") << QString(128, QChar(0xE9)) << false;
    }
    void bareFileNames() {
        QFETCH(QString, name);
        QFETCH(bool, bare);
        QCOMPARE(IsBareFileName(name), bare);
    }

    void refusesLinksAndOpenFolders() {
        QTemporaryDir base;
        // The private folder is named after the user id inside the base; the test builds that path
        // itself so it can plant things there before Open.
        const QString own = base.filePath(QString("morlo-%1").arg(::getuid()));
        QTemporaryDir elsewhere;
        // A symbolic link in place of the folder must make Open fail with an error naming a link.
        QVERIFY(QFile::link(elsewhere.path(), own));
        QString error;
        QVERIFY(!TempFolder::Open(&error, base.path()));
        QVERIFY(error.contains("link"));

        QVERIFY(QFile::remove(own));
        QVERIFY(QDir().mkdir(own));
        // Mode 0777 lets other users write into the folder, so Open must refuse it.
        QVERIFY(::chmod(QFile::encodeName(own).constData(), 0777) == 0);
        QVERIFY(!TempFolder::Open(&error, base.path()));
        QVERIFY(error.contains("open to other users"));

        // With owner-only mode 0700 the same existing folder is accepted.
        QVERIFY(::chmod(QFile::encodeName(own).constData(), 0700) == 0);
        QVERIFY(TempFolder::Open(&error, base.path()));
    }

    void storesPicturesWithoutReplacingOrFollowing() {
        QTemporaryDir base;
        QString error;
        auto folder = TempFolder::Open(&error, base.path());
        QVERIFY(folder);
        // StorePicture returns the name it actually used, which callers must keep instead of the
        // name they asked for.
        QCOMPARE(folder->StorePicture("logo.png", "first", &error), QString("logo.png"));
        // The same bytes reuse the file; different bytes get a name of their own.
        QCOMPARE(folder->StorePicture("logo.png", "first", &error), QString("logo.png"));
        QCOMPARE(folder->StorePicture("logo.png", "second", &error), QString("logo-2.png"));
        QCOMPARE(*folder->ReadPicture("logo.png", &error), QByteArray("first"));
        QCOMPARE(*folder->ReadPicture("logo-2.png", &error), QByteArray("second"));
        // A percent sign stays as it is, and the numeric suffix still goes before the extension.
        QCOMPARE(folder->StorePicture("logo%2.png", "first", &error), QString("logo%2.png"));
        QCOMPARE(folder->StorePicture("logo%2.png", "other", &error), QString("logo%2-2.png"));
        // Commas become "_".
        QCOMPARE(folder->StorePicture("a,b.png", "x", &error), QString("a_b.png"));

        // A planted link is neither followed for writing nor for reading.
        QTemporaryDir outside;
        const QString target = outside.filePath("victim.txt");
        // The link sits inside the folder under a picture name and points at a file that does not
        // exist yet.
        QVERIFY(QFile::link(target, folder->filePath("planted.png")));
        // Storing under the link's name takes the next free name, so nothing is written through
        // the link and the target is never created.
        QCOMPARE(folder->StorePicture("planted.png", "data", &error), QString("planted-2.png"));
        QVERIFY(!QFile::exists(target));
        QVERIFY(!folder->ReadPicture("planted.png", &error));
        QVERIFY(error.contains("symbolic link"));

        // A name with a parent part is refused with an empty result, and filePath gives an empty
        // path for it too.
        QVERIFY(folder->StorePicture("../x.png", "data", &error).isEmpty());
        QVERIFY(folder->filePath("../x.png").isEmpty());
        // No partly written .incoming-* file is left behind by the stores and refusals above.
        QVERIFY(QDir(folder->path()).entryList({".incoming-*"}, QDir::Files | QDir::Hidden).isEmpty());
    }

    // Holds are hard links of a picture inside a .held-<process id> folder; Open removes holds
    // whose process has ended, and pictures no hold keeps.
    void releasesPicturesHeldByEndedCopies() {
        QTemporaryDir base;
        QString error;
        auto folder = TempFolder::Open(&error, base.path());
        QVERIFY(folder);
        // A copy that crashed left its hold on "lost.png"; one that runs still holds "kept.png".
        const QString lost = folder->filePath("lost.png"), kept = folder->filePath("kept.png");
        QVERIFY(QFile(lost).open(QIODevice::WriteOnly) && QFile(kept).open(QIODevice::WriteOnly));
        // 999999999 is taken as a process that does not run, while getppid names the test's
        // parent, which runs for the whole test.
        const QString crashed = folder->path() + "/.held-999999999",
                      running = folder->path() + QString("/.held-%1").arg(::getppid());
        QVERIFY(QDir().mkdir(crashed) && QDir().mkdir(running));
        // A hard link, not a copy, so the hold and the picture are the same file.
        QVERIFY(::link(QFile::encodeName(lost).constData(),
                       QFile::encodeName(crashed + "/lost.png").constData()) == 0);
        QVERIFY(::link(QFile::encodeName(kept).constData(),
                       QFile::encodeName(running + "/kept.png").constData()) == 0);
        // The folder is closed before reopening, so the cleanup on Open sees only the planted
        // holds.
        folder.reset();
        QVERIFY(TempFolder::Open(&error, base.path()));
        QVERIFY(!QFile::exists(lost));
        QVERIFY(!QDir(crashed).exists());
        QVERIFY(QFile::exists(kept));
    }

    void removesPicturesWrittenAsideByEndedCopies() {
        QTemporaryDir base;
        QString error;
        auto folder = TempFolder::Open(&error, base.path());
        QVERIFY(folder);
        // A copy killed while it stored a picture left it written aside; a running copy's stays, and so
        // does a fresh one that names no process, while an old one goes.
        const QString path = folder->path();
        // Files written aside carry the writer's process id when they have an owner; the two
        // without one are told apart only by their age.
        const QString ended = path + "/.incoming-999999999-AbCdEf",
                      running = path + QString("/.incoming-%1-AbCdEf").arg(::getppid()),
                      oldUnowned = path + "/.incoming-QwErTy", freshUnowned = path + "/.incoming-AsDfGh";
        for (const QString& file : {ended, running, oldUnowned, freshUnowned}) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("partial picture");
        }
        QFile old(oldUnowned);
        QVERIFY(old.open(QIODevice::ReadWrite));
        // Set two days back, this unowned file counts as old; the fresh one was just written.
        QVERIFY(old.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
        old.close();
        folder.reset();
        // Opening the folder again runs the cleanup that these checks observe.
        QVERIFY(TempFolder::Open(&error, base.path()));
        QVERIFY(!QFile::exists(ended));
        QVERIFY(!QFile::exists(oldUnowned));
        QVERIFY(QFile::exists(running));
        QVERIFY(QFile::exists(freshUnowned));
    }

    void aSecondHolderLetsGoOfItsPicturesAlone() {
        QTemporaryDir base;
        QString error;
        auto folder = TempFolder::Open(&error, base.path());
        QVERIFY(folder);
        QCOMPARE(folder->StorePicture("shared.png", "open project", &error), QString("shared.png"));
        {
            // The preview is a second holder of the same folder with holds of its own.
            TempFolder preview = folder->NewHolder();
            QCOMPARE(preview.StorePicture("shared.png", "open project", &error), QString("shared.png"));
            QCOMPARE(preview.StorePicture("only.png", "previewed", &error), QString("only.png"));
            // Within the preview's view the bytes differ from the stored shared.png, so a new name
            // is chosen as in the single-holder case.
            QCOMPARE(preview.StorePicture("shared.png", "other bytes", &error), QString("shared-2.png"));
            QVERIFY(QFile::exists(folder->filePath("only.png")));
        }
        // What only the preview held is gone; what the open project holds stays readable.
        QVERIFY(!QFile::exists(folder->filePath("only.png")));
        // shared-2.png was held only by the preview, so it goes when the preview ends, while
        // shared.png stays with the project's hold.
        QVERIFY(!QFile::exists(folder->filePath("shared-2.png")));
        QCOMPARE(*folder->ReadPicture("shared.png", &error), QByteArray("open project"));
        // Only the open project's hold folder remains.
        QCOMPARE(QDir(folder->path()).entryList({".held-*"}, QDir::Dirs | QDir::Hidden).size(), 1);
    }

    void deletesRegisteredFilesAtTheEnd() {
        QTemporaryDir base;
        QString error;
        QString path;
        {
            auto folder = TempFolder::Open(&error, base.path());
            QVERIFY(folder);
            QCOMPARE(folder->StorePicture("p.png", "x", &error), QString("p.png"));
            path = folder->filePath("p.png");
            QVERIFY(QFile::exists(path));
            // frameFilesDir is only checked to be non-empty while the folder is open.
            QVERIFY(!folder->frameFilesDir().isEmpty());
        }
        // Closing the folder at the end of the scope deletes what it stored.
        QVERIFY(!QFile::exists(path));
    }
};

MORLO_TEST(TempFolderTests)
#include "temp_folder_tests.moc"
