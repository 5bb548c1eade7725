// "Tween Frames..." as a user meets it: the dialog's fields and what OK allows, and the command run from
// the Edit menu, one undo step with its count in the status bar.

#include "app/main_window.h"
#include "app/project_window.h"
#include "app/tween_dialog.h"
#include "common/test_registry.h"
#include "editor_fixture.h"
#include "editor_test_case.h"
#include "model/object_line.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace morlo;

// The base class supplies the dir_ used to start the editor.
class TweenDialogTests : public test::EditorTestCase {
    Q_OBJECT
private slots:
    void fieldsHaveBuddiesAndOkFollowsTheRequest() {
        // The dialog opens proposing key frames 1 and 2.
        TweenDialog dialog(nullptr, 5, 1, 2);
        auto* start = dialog.findChild<QSpinBox*>("E_TweenStart");
        auto* end = dialog.findChild<QSpinBox*>("E_TweenEnd");
        auto* count = dialog.findChild<QSpinBox*>("E_TweenCount");
        auto* fill = dialog.findChild<QCheckBox*>("CB_TweenFill");
        auto* easing = dialog.findChild<QComboBox*>("CB_TweenEasing");
        auto* ok = dialog.findChild<QPushButton*>("btnTweenOK");
        QVERIFY(start && end && count && fill && easing && ok);
        QCOMPARE(dialog.findChild<QLabel*>("lblTweenCount")->text(), QString("In-between frames:"));
        QCOMPARE(dialog.findChild<QLabel*>("lblTweenCount")->buddy(), count);
        QCOMPARE(dialog.findChild<QLabel*>("lblTweenEasing")->buddy(), easing);
        QCOMPARE(count->accessibleName(), QString("In-between frames"));
        QCOMPARE(easing->count(), 4);

        // Neighbours cannot be filled; with frames between them they can, and the count steps aside.
        QVERIFY(!fill->isEnabled());
        QVERIFY(ok->isEnabled());
        // End frame 4 leaves frames 2 and 3 between the keys, so filling becomes possible.
        end->setValue(4);
        QVERIFY(fill->isEnabled());
        fill->setChecked(true);
        // While filling, the number of in-between frames comes from the frames between the keys,
        // so the count field is disabled.
        QVERIFY(!count->isEnabled());
        easing->setCurrentIndex(3);
        const TweenRequest request = dialog.request();
        QCOMPARE(request.startFrame, 1);
        QCOMPARE(request.endFrame, 4);
        QVERIFY(request.fillBetween);
        QCOMPARE(request.easing, Easing::EaseInOut);
        // Key frames in the wrong order: nothing to fill, and OK stays off.
        start->setValue(5);
        QVERIFY(!fill->isChecked());
        QVERIFY(!ok->isEnabled());
    }

    void theCommandTweensAsOneStep() {
        auto main = test::StartEditor(*dir_);
        main->action("btnEllipse")->trigger();
        main->action("mnuInsert")->trigger();
        Project& project = test::ActiveProject(*main);
        LayerStack& live = project.LiveFrame();
        // Inserting added the second frame, which is live. Its ellipse is moved to X 30 while the
        // first frame keeps the other key.
        live.layer(1).name = ReplaceValue(live.layer(1).name, "X=", 30);
        project.FirstFrame(); // the dialog proposes frames 1 and 2
        // Runs inside the dialog's modal loop, once the menu command has opened it.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<TweenDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QSpinBox*>("E_TweenCount")->setValue(2);
            dialog->findChild<QPushButton*>("btnTweenOK")->click();
        });
        main->action("mnuTween")->trigger();
        // The 2 key frames plus the 2 in-between frames requested give 4 frames.
        QCOMPARE(project.FrameCount(), 4);
        QCOMPARE(DecodeInt(test::FrameLines(*main, 2)[1], "X"), 10);
        // Evenly spaced values of 10 and 20 between the keys mean the first key frame's X is 0,
        // stepping by 30 / 3 = 10.
        QCOMPARE(DecodeInt(test::FrameLines(*main, 3)[1], "X"), 20);
        QCOMPARE(main->findChild<QLabel*>("RzPane1")->text(), QString("Tween: 2 frames and 2 keys written"));
        QCOMPARE(main->action("mnuUndo")->text(), QString("Undo Tween Frames"));
        // A single undo removes both in-between frames.
        main->action("mnuUndo")->trigger();
        QCOMPARE(project.FrameCount(), 2);
    }
};

MORLO_TEST(TweenDialogTests)
#include "tween_dialog_tests.moc"
