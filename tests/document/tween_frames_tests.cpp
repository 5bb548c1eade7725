// Tweening a project through its editor: frames inserted or filled, refused requests, and one undo step.

#include "common/test_registry.h"
#include "document/project.h"
#include "document/project_editor.h"
#include "document/project_history.h"
#include "model/default_lines.h"
#include "model/object_line.h"

#include <QTest>

using namespace morlo;

// Tests tweening of a project's frames through ProjectEditor::TweenFrames and of the CheckTween
// validation behind it. Each test loads frames with one ellipse whose X the tween interpolates,
// then reads every frame's X back. The tests check four things: the frames and counts a tween
// writes, the one undo step it records, the refusals for bad requests, and the use of unstored
// live-frame edits as a key. The metatype declaration lets TweenRefusal be a data column in
// refusals.
Q_DECLARE_METATYPE(morlo::TweenRefusal)

namespace {

// A frame of `delay` holding one ellipse at `x`.
QStringList Frame(int x, int delay = 100) {
    return {ReplaceValue(DefaultBackgroundLine(), "Delay=", delay),
            ReplaceValue(NewObjectLine(ObjectKind::Ellipse), "X=", x), DefaultBorderLine()};
}

// Storing the live frame first makes its unsaved edits visible in Frames(), which is read with
// 1-based frame numbers.
QList<int> Xs(Project& project) {
    project.StoreCurrentFrame();
    QList<int> xs;
    for (int n = 1; n <= project.FrameCount(); ++n)
        xs << DecodeInt(project.Frames()[size_t(n)].value(1), "X");
    return xs;
}

} // namespace

class TweenFramesTests : public QObject {
    Q_OBJECT
private slots:
    void insertsInBetweensAsOneStep() {
        Project project;
        project.LoadFrames({Frame(0), Frame(10), Frame(50)}, "/p/banner.mrp");
        project.History().Reset();
        ProjectEditor editor(project);
        // Linear from X=0 to X=10 with 4 in-betweens steps by 10/5 = 2, giving 2, 4, 6 and 8.
        const TweenOutcome outcome = editor.TweenFrames("Tween Frames", {1, 2, 4, false, Easing::Linear});
        QCOMPARE(outcome.refusal, TweenRefusal::None);
        QCOMPARE(outcome.framesWritten, 4);
        QCOMPARE(outcome.keysWritten, 4);
        QCOMPARE(Xs(project), (QList<int>{0, 2, 4, 6, 8, 10, 50}));
        // The editor moves to the first in-between, frame 2, and its live frame shows that frame.
        QCOMPARE(project.CurrentFrame(), 2);
        QCOMPARE(DecodeInt(project.LiveFrame().layer(1).name, "X"), 2);
        QCOMPARE(project.History().stack().count(), 1);
        QCOMPARE(project.History().stack().undoText(), QString("Tween Frames"));
        project.History().stack().undo();
        // Undoing the single step also clears the modified flag that the load left unset.
        QCOMPARE(Xs(project), (QList<int>{0, 10, 50}));
        QVERIFY(!project.Modified());

        // With frames between the key frames, the in-betweens go right after the start frame.
        editor.TweenFrames("Tween Frames", {1, 3, 1, false, Easing::Linear});
        // The only in-between lies halfway from 0 to 50, so it is 25, placed before the old frame
        // 2.
        QCOMPARE(Xs(project), (QList<int>{0, 25, 10, 50}));
    }

    void fillsTheFramesBetweenKeepingWhatTheKeysAgreeOn() {
        Project project;
        project.LoadFrames({Frame(0), Frame(0, 40), Frame(0, 70), Frame(30)}, "/p/banner.mrp");
        ProjectEditor editor(project);
        // Filling frames 2 and 3 between keys 0 and 30 gives three equal steps of 10.
        const TweenOutcome outcome = editor.TweenFrames("Tween Frames", {1, 4, 0, true, Easing::Linear});
        QCOMPARE(outcome.framesWritten, 2);
        QCOMPARE(Xs(project), (QList<int>{0, 10, 20, 30}));
        // The delays of the filled frames are their own: both key frames have the same.
        QCOMPARE(DecodeInt(project.Frames()[2].first(), "Delay"), 40);
        QCOMPARE(DecodeInt(project.Frames()[3].first(), "Delay"), 70);
    }

    void refusals_data() {
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("inBetween");
        QTest::addColumn<bool>("fill");
        QTest::addColumn<TweenRefusal>("refusal");
        // Each row gives the frame count, start, end, in-between count and fill flag, then the
        // expected refusal.
        QTest::newRow("fine") << 2 << 1 << 2 << 3 << false << TweenRefusal::None;
        QTest::newRow("end before start") << 3 << 3 << 1 << 3 << false << TweenRefusal::KeyFrames;
        QTest::newRow("same frame") << 3 << 2 << 2 << 3 << false << TweenRefusal::KeyFrames;
        QTest::newRow("end past the last") << 3 << 1 << 4 << 3 << false << TweenRefusal::KeyFrames;
        QTest::newRow("start before the first") << 3 << 0 << 2 << 3 << false << TweenRefusal::KeyFrames;
        // With fill set, adjacent keys leave no frame to fill. Without fill, zero in-betweens is a
        // separate refusal.
        QTest::newRow("nothing between to fill") << 3 << 1 << 2 << 0 << true << TweenRefusal::NothingBetween;
        QTest::newRow("no in-between") << 3 << 1 << 2 << 0 << false << TweenRefusal::NoInBetween;
        // 3 frames plus 9997 in-betweens makes 10000 and passes, but one more in-between is
        // refused.
        QTest::newRow("past the frame limit") << 3 << 1 << 2 << 9998 << false << TweenRefusal::TooManyFrames;
        QTest::newRow("up to the frame limit") << 3 << 1 << 2 << 9997 << false << TweenRefusal::None;
    }
    void refusals() {
        QFETCH(int, frames);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, inBetween);
        QFETCH(bool, fill);
        QFETCH(TweenRefusal, refusal);
        // CheckTween needs only the frame count, so the rules are tested without a project.
        QCOMPARE(CheckTween(frames, {start, end, inBetween, fill, Easing::Linear}), refusal);
    }

    void aRefusedTweenChangesNothing() {
        Project project;
        project.LoadFrames({Frame(0), Frame(10)}, "/p/banner.mrp");
        ProjectEditor editor(project);
        // Frames 1 and 2 are adjacent, so fill is refused before any change or history entry.
        const TweenOutcome outcome = editor.TweenFrames("Tween Frames", {1, 2, 0, true, Easing::Linear});
        QCOMPARE(outcome.refusal, TweenRefusal::NothingBetween);
        QCOMPARE(Xs(project), (QList<int>{0, 10}));
        QCOMPARE(project.History().stack().count(), 0);
        QVERIFY(!project.Modified());
    }

    void unstoredEditsOfTheLiveFrameAreTheKey() {
        Project project;
        project.LoadFrames({Frame(0), Frame(0)}, "/p/banner.mrp");
        // Going to the last frame makes frame 2 the live frame, whose edit below is never stored.
        project.LastFrame();
        project.LiveFrame().layer(1).name = ReplaceValue(project.LiveFrame().layer(1).name, "X=", 20);
        ProjectEditor editor(project);
        editor.TweenFrames("Tween Frames", {1, 2, 1, false, Easing::Linear});
        // The edited end key X=20 is used, so the single in-between is 10, not 0.
        QCOMPARE(Xs(project), (QList<int>{0, 10, 20}));
    }
};

MORLO_TEST(TweenFramesTests)
#include "tween_frames_tests.moc"
