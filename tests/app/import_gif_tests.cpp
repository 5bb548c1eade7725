// "Import Animated GIF..." in the editor: a new project of the GIF's frames, frames appended to the active
// project as one undo step, and a damaged file refused with a message and nothing kept.

#include "app/main_window.h"
#include "app/project_window.h"
#include "common/test_registry.h"
#include "editor_fixture.h"
#include "editor_test_case.h"
#include "model/object_line.h"

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace morlo;

namespace {

// Two 1 x 1 frames (black for 10, white for 20 hundredths of a second), looping.
const QByteArray kTwoFrames = QByteArray::fromHex("474946383961"
                                                  "01000100"
                                                  "800000"
                                                  "000000ffffff" // header, 1 x 1 screen, two colours
                                                  "21ff0b"
                                                  "4e45545343415045322e30"
                                                  "0301000000" // loop for ever
                                                  "21f904000a000000"
                                                  "2c00000000010001000002024401"
                                                  "00" // 10 hundredths, index 0
                                                  "21f9040014000000"
                                                  "2c00000000010001000002024c01"
                                                  "00" // 20 hundredths, index 1
                                                  "3b");

// Returns the path of the written file, or an empty string when opening fails or fewer bytes are
// written.
QString WriteFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}

} // namespace

// Each test starts its own editor in EditorTestCase's fresh dir_ and calls importAnimatedGif
// directly; a second argument of false makes a new project and true appends to the active one.
class ImportGifTests : public test::EditorTestCase {
    Q_OBJECT
private slots:
    void aGifBecomesANewProject() {
        auto main = test::StartEditor(*dir_);
        const int windows = main->projectWindows().size();
        QVERIFY(main->importAnimatedGif(WriteFile(*dir_, "blink.gif", kTwoFrames), false));
        QCOMPARE(main->projectWindows().size(), windows + 1);
        Project& project = test::ActiveProject(*main);
        QCOMPARE(project.FrameCount(), 2);
        // An imported project is new and modified, so it has no file yet and counts as unsaved
        // work.
        QVERIFY(project.IsNew());
        QVERIFY(project.Modified());
        const QStringList second = test::FrameLines(*main, 2);
        QCOMPARE(DecodeInt(second[0], "W"), 1);
        // The file's 20 hundredths of a second become Delay=200, so frame delays are kept in
        // milliseconds.
        QCOMPARE(DecodeInt(second[0], "Delay"), 200);
        QCOMPARE(DecodeInt(second[0], "Loop"), 1);
        // Each frame's picture is named after the GIF's base name and the frame number, as
        // blink-2.png for frame 2.
        QCOMPARE(DecodeStr(second[1], "FileName"), QString("blink-2.png"));
        // Layer 1 of the live frame, which is frame 1, holds the first frame's black pixel.
        QCOMPARE(project.LiveFrame().layer(1).bitmap.pixel(0, 0), qRgb(0, 0, 0));
    }

    void framesAppendedToTheActiveProjectAreOneStep() {
        auto main = test::StartEditor(*dir_);
        main->action("btnEllipse")->trigger();
        Project& project = test::ActiveProject(*main);
        const QString background = test::FrameLines(*main, 1)[0];
        QVERIFY(main->importAnimatedGif(WriteFile(*dir_, "blink.gif", kTwoFrames), true));
        QCOMPARE(project.FrameCount(), 3);
        // After appending, the current frame is 2, the first of the appended frames.
        QCOMPARE(project.CurrentFrame(), 2);
        // The appended frames keep the project's frame size.
        QCOMPARE(test::FrameLines(*main, 3)[0], ReplaceValue(background, "Delay=", 200));
        QVERIFY(main->action("mnuUndo")->text().startsWith("Undo Import Animated GIF"));
        // One undo removes both appended frames and leaves the project's single frame.
        main->action("mnuUndo")->trigger();
        QCOMPARE(project.FrameCount(), 1);
    }

    // A cut file, and a pipe that would never end, are refused whole, with the reason; nothing is kept.
    void aDamagedGifIsRefusedAndNothingKept_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("reason");
        // The cut file lacks the GIF's last 8 bytes; the pipe is a FIFO with no writer, so reading
        // it would wait without end.
        QTest::newRow("cut") << "cut.gif"
                             << "ends in the middle";
        QTest::newRow("pipe") << "pipe.gif"
                              << "not a regular file";
    }
    void aDamagedGifIsRefusedAndNothingKept() {
        QFETCH(QString, fileName);
        QFETCH(QString, reason);
        auto main = test::StartEditor(*dir_);
        const int windows = main->projectWindows().size();
        QString message, details;
        // The box is modal, so a zero-delay timer reads it from inside its event loop; accept
        // closes it so that importAnimatedGif can return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            message = box->text();
            details = box->informativeText() + box->detailedText();
            box->accept();
        });
        QString path = dir_->filePath(fileName);
        if (fileName == "pipe.gif")
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        else
            path = WriteFile(*dir_, "cut.gif", kTwoFrames.left(kTwoFrames.size() - 8));
        QVERIFY(!main->importAnimatedGif(path, false));
        QCOMPARE(message, QString("Could not import %1.").arg(fileName));
        // The reason may sit in the informative or the detailed text, so both are searched.
        QVERIFY2(details.contains(reason), qPrintable(details));
        QCOMPARE(main->projectWindows().size(), windows);
        // No picture of the refused file is left in the program's temporary folder.
        QVERIFY(QDir(dir_->filePath("temp")).exists());
        // Pictures of an import are named after the file's base name and a dash, like blink-2.png,
        // so any "cut-*" or "pipe-*" file under temp is one left over.
        QDirIterator stored(dir_->filePath("temp"), {QFileInfo(fileName).completeBaseName() + "-*"},
                            QDir::Files, QDirIterator::Subdirectories);
        // On failure the message shows the first path left over.
        QVERIFY2(!stored.hasNext(), qPrintable(stored.hasNext() ? stored.next() : QString()));
    }
};

MORLO_TEST(ImportGifTests)
#include "import_gif_tests.moc"
