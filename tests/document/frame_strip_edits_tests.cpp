// What the frame strip does to a project: moving, duplicating and removing several frames and setting
// their delay, each one undo step; and which thumbnails it keeps, asks for and drops.

#include "common/test_registry.h"
#include "document/frame_thumbnails.h"
#include "document/project.h"
#include "document/project_editor.h"
#include "document/project_history.h"
#include "document/project_observer.h"
#include "document/project_texts.h"
#include "model/object_line.h"

#include <QTest>

using namespace morlo;

namespace {

// A project of `count` frames, each told apart by the X of its one ellipse (frame n: X = n).
void MakeNumberedFrames(Project& project, int count) {
    project.NewProject({}, "/tmp");
    ProjectEditor editor(project);
    editor.AddObject("Add", ObjectKind::Ellipse);
    for (int frame = 2; frame <= count; ++frame)
        editor.AddFrame("Add");
    project.StoreCurrentFrame();
    for (int frame = 1; frame <= count; ++frame) {
        QStringList& lines = project.Frames()[size_t(frame)];
        lines[1] = ReplaceValue(lines[1], "X=", frame);
    }
    project.ShowFrame(1, 0);
    project.History().Reset();
}

// The X of every frame's ellipse, in frame order.
QList<int> Order(Project& project) {
    project.StoreCurrentFrame();
    QList<int> order;
    for (int frame = 1; frame <= project.FrameCount(); ++frame)
        order << DecodeInt(project.Frames()[size_t(frame)][1], "X");
    return order;
}

int DelayOf(Project& project, int frame) {
    project.StoreCurrentFrame();
    return DecodeInt(project.Frames()[size_t(frame)][0], "Delay");
}

struct ProblemRecorder : ProjectObserver {
    QStringList problems;
    void problemReported(const QString& message) override { problems << message; }
};

} // namespace

class FrameStripEditsTests : public QObject {
    Q_OBJECT
private slots:
    void pickedFramesMoveDuplicateAndGoAsOneStepEach() {
        Project project;
        MakeNumberedFrames(project, 5);
        ProjectEditor editor(project);
        QUndoStack& stack = project.History().stack();
        project.ChangeFrame(2);

        // The shown frame stays on show where it moves to.
        QVERIFY(editor.MoveFrames("Move Frames", {4, 2}, 1));
        QCOMPARE(Order(project), (QList<int>{2, 4, 1, 3, 5}));
        QCOMPARE(project.CurrentFrame(), 1);
        QVERIFY(!editor.MoveFrames("Move Frames", {1}, 2)); // dropped where it was: no step
        QCOMPARE(stack.count(), 1);
        QCOMPARE(stack.undoText(), QString("Move Frames"));

        QCOMPARE(editor.DuplicateFrames("Duplicate Frames", {1, 3}), 2);
        QCOMPARE(Order(project), (QList<int>{2, 4, 1, 2, 1, 3, 5}));
        QCOMPARE(project.CurrentFrame(), 4); // the first copy

        QCOMPARE(editor.SetFrameDelays("Set Delay", {2, 3, 99}, 250), 2);
        QCOMPARE(DelayOf(project, 2), 250);
        QCOMPARE(DelayOf(project, 3), 250);
        QCOMPARE(DelayOf(project, 1), 100);
        QCOMPARE(editor.SetFrameDelays("Set Delay", {2, 3}, 250), 0);     // nothing changes: no step
        QCOMPARE(editor.SetFrameDelays("Set Delay", {1}, 10'000'000), 1); // kept within the field's range
        QCOMPARE(DelayOf(project, 1), 655350);
        QCOMPARE(stack.count(), 4);

        for (int step = 0; step < 4; ++step)
            stack.undo();
        QCOMPARE(Order(project), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(DelayOf(project, 2), 100);
    }

    void removingKeepsAFrameAndTheShownOneWhenItStays() {
        Project project;
        ProblemRecorder recorder;
        Project watched(&recorder);
        MakeNumberedFrames(project, 5);
        ProjectEditor editor(project);
        project.ChangeFrame(4);
        // Frames before the shown one go: the shown frame stays on show under its new number.
        QVERIFY(editor.RemoveFrames("Remove Selected Frames", {1, 3}));
        QCOMPARE(Order(project), (QList<int>{2, 4, 5}));
        QCOMPARE(project.CurrentFrame(), 2);
        // The shown frame goes: the one that takes its place is shown.
        QVERIFY(editor.RemoveFrames("Remove Selected Frames", {2}));
        QCOMPARE(Order(project), (QList<int>{2, 5}));
        QCOMPARE(project.CurrentFrame(), 2);
        project.History().stack().undo();
        QCOMPARE(Order(project), (QList<int>{2, 4, 5}));

        // All frames: refused with the message of Remove, nothing changed.
        MakeNumberedFrames(watched, 2);
        QVERIFY(!ProjectEditor(watched).RemoveFrames("Remove Selected Frames", {1, 2}));
        QCOMPARE(watched.FrameCount(), 2);
        QCOMPARE(recorder.problems, QStringList{kCouldNotDeleteFrameMessage});
        QCOMPARE(watched.History().stack().count(), 0);
    }

    void thumbnailsAreKeptByTheirLines() {
        FrameThumbnails thumbnails;
        thumbnails.setGeometry(QSize(200, 100), QSize(40, 40));
        const QStringList a{"a"}, b{"b"}, c{"c"};
        std::vector<QStringList> frames{{}, a, b, a};
        QCOMPARE(thumbnails.sync(frames), (std::vector<int>{1, 2, 3}));
        // Frame 2 is on show, so it comes first; frame 3 shows frame 1's lines and needs no picture of its
        // own.
        const std::vector<ThumbnailRequest> asked = thumbnails.takeRequests(2, 2);
        QCOMPARE(asked.size(), size_t(2));
        QCOMPARE(asked[0].frame, 2);
        QCOMPARE(asked[1].frame, 1);
        QVERIFY(thumbnails.takeRequests(1, 3).empty()); // asked once only
        QImage picture(40, 20, QImage::Format_ARGB32);
        QCOMPARE(thumbnails.store(a, QSize(200, 100), QSize(40, 40), picture), (std::vector<int>{1, 3}));
        QCOMPARE(thumbnails.thumbnail(3).size(), QSize(40, 20));
        // A picture of an old size is dropped.
        QVERIFY(thumbnails.store(b, QSize(100, 100), QSize(40, 40), picture).empty());

        // Only the frame whose lines changed is new; moving frames back to lines seen before needs nothing.
        frames = {{}, a, c, a};
        QCOMPARE(thumbnails.sync(frames), (std::vector<int>{2}));
        frames = {{}, a, a};
        QCOMPARE(thumbnails.sync(frames), (std::vector<int>{2}));
        QVERIFY(!thumbnails.thumbnail(2).isNull());
        QVERIFY(thumbnails.takeRequests(1, 2).empty());
        // Another frame size composes everything again.
        thumbnails.setGeometry(QSize(300, 100), QSize(40, 40));
        QVERIFY(thumbnails.thumbnail(1).isNull());
    }

    void thumbnailSizesKeepTheFrameProportions_data() {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("thumbnail");
        QTest::newRow("banner") << QSize(468, 60) << QSize(96, 48) << QSize(96, 12);
        QTest::newRow("square") << QSize(250, 250) << QSize(96, 48) << QSize(48, 48);
        QTest::newRow("thin line stays visible") << QSize(4000, 1) << QSize(96, 48) << QSize(96, 1);
        QTest::newRow("small frames grow") << QSize(10, 5) << QSize(96, 48) << QSize(96, 48);
        QTest::newRow("empty frame") << QSize(0, 60) << QSize(96, 48) << QSize();
    }
    void thumbnailSizesKeepTheFrameProportions() {
        QFETCH(QSize, frame);
        QFETCH(QSize, box);
        QTEST(ThumbnailSize(frame, box), "thumbnail");
    }
};

MORLO_TEST(FrameStripEditsTests)
#include "frame_strip_edits_tests.moc"
