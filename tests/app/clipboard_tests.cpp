// Copy and paste of objects and frames through the system clipboard, between and within project windows.

#include "app/main_window.h"
#include "app/project_window.h"
#include "common/test_registry.h"
#include "editor_fixture.h"
#include "model/clipboard_texts.h"
#include "model/object_line.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace morlo;

// Each test starts a fresh editor through start(), drives it by triggering named actions, and
// checks the frame lines and the errors the editor reports; the application clipboard outlives
// every test, so init empties it.
class ClipboardTests : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir_;
    // Replaced before every test function by init, so each editor keeps its temporary folder,
    // samples and documents in an empty folder.
    std::unique_ptr<QTemporaryDir> dir_;
    // Collects the messages the editor hands to its error prompt instead of showing a box; init
    // clears them and craftedTextsLeaveTheProjectUnchanged counts them.
    QStringList errors_;

    // The error lambda captures this, so the returned window must not outlive the test object that
    // holds errors_.
    std::unique_ptr<MainWindow> start() {
        MainWindowOptions options;
        options.prompts.error = [this](const QString& message, const QString&) { errors_ << message; };
        return test::StartEditor(*dir_, std::move(options));
    }
    static Project& project(MainWindow& main) { return test::ActiveProject(main); }
    // FrameLines stores the live frame first, so the lines include edits not yet written back;
    // number 0 means the shown frame.
    static QStringList frame(MainWindow& main, int number) { return test::FrameLines(main, number); }
    // Setting the text directly feeds the paste commands texts that the copy commands would not
    // produce.
    static void setClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

private slots:
    void initTestCase() {
        // Points user-scope native settings at a temporary folder for the whole class, so editors
        // started here read and write their settings there.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        errors_.clear();
        // An empty clipboard keeps a text copied in one test from enabling paste in the next.
        setClipboard(QString());
    }

    void copyIsEnabledForObjectsOnly() {
        auto main = start();
        // A new project starts with the background selected, which does not count as an object for
        // copying.
        QVERIFY(!main->action("mnuCopyObj")->isEnabled()); // the background is selected
        main->action("btnEllipse")->trigger();
        QVERIFY(main->action("mnuCopyObj")->isEnabled());
        // With the ellipse at layer 1, layer 2 is the border, which disables object copy but
        // leaves frame copy enabled.
        project(*main).LiveFrame().setCurrentLayer(2); // the border
        main->ShowProperties();
        QVERIFY(!main->action("mnuCopyObj")->isEnabled());
        QVERIFY(main->action("mnuCopyFrame")->isEnabled());
    }

    void anObjectCopiedIntoAnotherProjectShowsInEveryFrame() {
        auto main = start();
        main->action("btnPolygon")->trigger();
        main->action("mnuCopyObj")->trigger();
        QVERIFY(main->action("mnuPasteObj")->isEnabled());
        const QString copied = frame(*main, 1)[1];

        main->action("mnuNew")->trigger();
        main->action("btnRectangle")->trigger();
        main->action("mnuInsert")->trigger(); // two frames
        main->action("mnuPasteObj")->trigger();
        Project& target = project(*main);
        // A negative MinX places the window's origin left of the frame, so the pasted X differs
        // from the copied one and the check below means something.
        QVERIFY(target.MinX() < 0); // the window is larger than the frame
        for (int f = 1; f <= 2; ++f) {
            const QStringList lines = frame(*main, f);
            QCOMPARE(lines.size(), 4);
            QVERIFY(lines[1].startsWith("Rectangle"));
            // The pasted line equals the copied one with only X and Y replaced by the target's
            // MinX and MinY.
            QCOMPARE(lines[2], ReplaceValue(ReplaceValue(copied, "X=", target.MinX()), "Y=", target.MinY()));
            QVERIFY(lines[3].startsWith("Border"));
        }
        // The pasted object lands at layer 2, between the rectangle at 1 and the border at 3, and
        // stays selected.
        QCOMPARE(target.LiveFrame().currentLayer(), 2);
        QVERIFY(target.Modified());
    }

    void aFramePastedOntoAnotherMakesThemEqual() {
        auto main = start();
        main->action("mnuInsert")->trigger();
        main->action("btnText")->trigger(); // frame 2 holds a text; frame 1 holds it hidden
        main->action("mnuCopyFrame")->trigger();
        main->action("mnuFirst")->trigger();
        // The frames differ before the paste, so equality after it shows that frame 2's lines were
        // copied.
        QVERIFY(frame(*main, 1) != frame(*main, 2));
        main->action("mnuPasteFrame")->trigger();
        QCOMPARE(frame(*main, 1), frame(*main, 2));
        QCOMPARE(project(*main).CurrentFrame(), 1);
    }

    void aFrameOfAnotherSizeChangesTheCurrentFrameOnly() {
        auto main = start();
        main->action("mnuInsert")->trigger();
        QStringList other = frame(*main, 1);
        other[0] = ReplaceValue(ReplaceValue(other[0], "W=", 200), "H=", 90);
        setClipboard(FrameClipboardText(other));
        main->action("mnuPasteFrame")->trigger();
        QCOMPARE(DecodeInt(frame(*main, 2)[0], "W"), 200);
        // Frame 2 is current after the insert, so only it takes the 200 x 90 size; frame 1 keeps
        // the width of 468.
        QCOMPARE(DecodeInt(frame(*main, 1)[0], "W"), 468);
        // The live background layer takes the pasted width too, not only the stored lines.
        QCOMPARE(project(*main).LiveFrame().layer(0).effectiveWidth(), 200);
    }

    void pasteFollowsTheTagsOnTheClipboard() {
        auto main = start();
        // The tag must match exactly: a lowercase object tag, or a frame tag after a space, leaves
        // paste disabled even with a valid line after it.
        setClipboard("[object-morlo]\r\n" + frame(*main, 1)[1]);
        QVERIFY(!main->action("mnuPasteObj")->isEnabled());
        setClipboard(" [Frame-Morlo]\r\n");
        QVERIFY(!main->action("mnuPasteFrame")->isEnabled());
        // The toolbar button for object paste follows the same check as the menu action.
        QVERIFY(!main->findChild<QWidget*>("btnPasteObj")->isEnabled());
    }

    void craftedTextsLeaveTheProjectUnchanged() {
        auto main = start();
        const QStringList before = frame(*main, 1);
        // A well-tagged Picture line is enough to enable the paste; it is refused only when the
        // paste runs.
        setClipboard("[Object-Morlo]\r\nPicture,X=0,Y=0,W=5,H=5,FileName=/etc/passwd\r\n");
        QVERIFY(main->action("mnuPasteObj")->isEnabled());
        main->action("mnuPasteObj")->trigger();
        setClipboard("[Frame-Morlo]\r\n");
        main->action("mnuPasteFrame")->trigger();
        // Each refused paste reports one error through the prompt and changes neither the frame
        // nor the modified flag.
        QCOMPARE(errors_.size(), 2);
        QCOMPARE(frame(*main, 1), before);
        QVERIFY(!project(*main).Modified());
    }
};

MORLO_TEST(ClipboardTests)
#include "clipboard_tests.moc"
