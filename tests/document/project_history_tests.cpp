// The undo history of a project without windows: a change, undo, redo, merged keystrokes, the bound, and
// the modified state against the saved one.

#include "common/test_registry.h"
#include "document/object_operations.h"
#include "document/project_history.h"
#include "model/object_line.h"

#include <QTest>

using namespace morlo;

namespace {

// The lines of every frame, the live one stored.
std::vector<QStringList> linesOf(Project& project) {
    // The live frame is stored first so its edits appear in Frames(); element 0 is skipped because
    // frames are numbered from 1, so linesOf(project)[0] is frame 1.
    project.StoreCurrentFrame();
    return {project.Frames().begin() + 1, project.Frames().end()};
}

// The line is rewritten, that one layer redrawn and the project marked modified, as an edit does
// before its Checkpoint records it.
void setAngle(Project& project, int index, int angle) {
    Layer& layer = project.LiveFrame().layer(index);
    layer.name = ReplaceValue(layer.name, "Angle=", angle);
    project.RepaintLayerAt(index);
    project.SetModified(true);
}

} // namespace

class ProjectHistoryTests : public QObject {
    Q_OBJECT
private slots:
    void undoAndRedoBringTheLinesBack() {
        Project project;
        project.NewProject({}, "/tmp");
        ProjectHistory& history = project.History();
        // Reset makes the new project's state the base that the first undo returns to.
        history.Reset();
        const auto empty = linesOf(project);
        AddObject(project, ObjectKind::Ellipse);
        history.Checkpoint("Add new Ellipse");
        const auto withEllipse = linesOf(project);
        QVERIFY(project.Modified());
        QCOMPARE(history.stack().undoText(), QString("Add new Ellipse"));

        history.stack().undo();
        QCOMPARE(linesOf(project), empty);
        // Back to the background and the border only.
        QCOMPARE(project.LiveFrame().count(), 2);
        QVERIFY(!project.Modified()); // back at the state it was opened in
        history.stack().redo();
        QCOMPARE(linesOf(project), withEllipse);
        QVERIFY(project.Modified());
        // After redo the added ellipse, at index 1, is the current layer again.
        QCOMPARE(project.LiveFrame().currentLayer(), 1);
    }

    void keystrokesOfOneFieldMergeUntilABoundary() {
        Project project;
        project.NewProject({}, "/tmp");
        ProjectHistory& history = project.History();
        history.Reset();
        AddObject(project, ObjectKind::Ellipse);
        history.Checkpoint("Add new Ellipse");
        setAngle(project, 1, 5);
        history.Checkpoint("Angle", MergeKey::Field("E_Angle1", 1));
        setAngle(project, 1, 50);
        // Same key as the previous step, so 5 and 50 merge into one step: the add and this one
        // make 2.
        history.Checkpoint("Angle", MergeKey::Field("E_Angle1", 1));
        QCOMPARE(history.stack().count(), 2);
        // The boundary ends the merge, so the next edit with the same key starts a step of its
        // own.
        history.SetBoundary();
        setAngle(project, 1, 60);
        history.Checkpoint("Angle", MergeKey::Field("E_Angle1", 1));
        QCOMPARE(history.stack().count(), 3);
        history.stack().undo();
        // The first undo takes back 60 and the second the merged 5 and 50 together, which leaves
        // the angle at 0.
        history.stack().undo();
        QCOMPARE(DecodeInt(linesOf(project)[0][1], "Angle"), 0);
        // Nothing changed: no step.
        history.Checkpoint("Nothing");
        // After the two undos the index is 1, and a checkpoint with nothing changed leaves it
        // there.
        QCOMPARE(history.stack().index(), 1);
    }

    void undoReturnsToTheFrameAndObjectOfTheStep() {
        Project project;
        project.NewProject({}, "/tmp");
        ProjectHistory& history = project.History();
        history.Reset();
        for (int i = 0; i < 3; ++i)
            AddObject(project, ObjectKind::Rectangle);
        project.AddFrame();
        project.AddFrame();
        // Three rectangles in three frames, recorded as one step.
        history.Checkpoint("setup");
        project.FirstFrame();
        project.LastFrame();
        project.LiveFrame().setCurrentLayer(2);
        // The step that follows is noted as made on frame 3 with layer 2 current; undo must go
        // back there.
        history.NotePosition();
        DeleteObject(project, 2);
        history.Checkpoint("Delete");
        // Showing another frame before undo makes the test prove that undo moves back to frame 3.
        project.FirstFrame();
        history.stack().undo();
        QCOMPARE(project.CurrentFrame(), 3);
        QCOMPARE(project.LiveFrame().currentLayer(), 2);
        // After undo every frame again holds five lines: background, three rectangles, border.
        for (const QStringList& frame : linesOf(project))
            QCOMPARE(frame.size(), 5);
    }

    void undoOnTheShownFrameDrawsWhatAWholeRebuildDraws() {
        // Undo on the frame shown draws only the layers the step changed; the picture must be the one a
        // rebuild of every layer gives, and the windows must hear of the area that changed.
        struct AreaRecorder : ProjectObserver {
            QRect area;
            // Areas are united, so one recorder holds everything a single undo or redo reports.
            void frameAreaChanged(const QRect& changed) override { area |= changed; }
        } recorder;
        Project project(&recorder);
        project.NewProject({}, "/tmp");
        ProjectHistory& history = project.History();
        history.Reset();
        AddObject(project, ObjectKind::Ellipse);
        AddObject(project, ObjectKind::Text);
        AddObject(project, ObjectKind::Polygon);
        history.Checkpoint("setup");
        const QRect frame(0, 0, 468, 60);
        // ShowFrame redraws every layer of the same frame; its picture and current layer must
        // equal what the partial redraw left.
        const auto expectWholeRebuild = [&] {
            const QImage drawn = project.LiveFrame().compose(frame);
            const int current = project.LiveFrame().currentLayer();
            project.ShowFrame(project.CurrentFrame(), current);
            QCOMPARE(project.LiveFrame().compose(frame), drawn);
            QCOMPARE(project.LiveFrame().currentLayer(), current);
        };
        setAngle(project, 1, 40);
        history.Checkpoint("Angle");
        BringFront(project, 1);
        history.Checkpoint("Bring to front");
        // Bring to front moved the ellipse from 1 to 2, so this is its place before the delete.
        const QRect deleted = project.LiveFrame().layer(2).boundingRect(); // the ellipse, moved up
        DeleteObject(project, 2);
        history.Checkpoint("Delete");
        for (int i = 0; i < 3; ++i) {
            recorder.area = QRect();
            history.stack().undo();
            expectWholeRebuild();
            QVERIFY(!recorder.area.isEmpty());
        }
        // After the three undos the ellipse is back at 1 with angle 0, and the reported area must
        // cover it.
        QVERIFY(
            recorder.area.contains(project.LiveFrame().layer(1).boundingRect())); // the ellipse turned back
        for (int i = 0; i < 3; ++i) {
            recorder.area = QRect();
            history.stack().redo();
            expectWholeRebuild();
        }
        QVERIFY(recorder.area.contains(deleted)); // the deleted object's place is composed again
        // Redoing the delete leaves the background, two objects and the border.
        QCOMPARE(project.LiveFrame().count(), 4);
    }

    void theSavedStateIsTheCleanOne() {
        Project project;
        project.NewProject({}, "/tmp");
        ProjectHistory& history = project.History();
        history.Reset();
        AddObject(project, ObjectKind::Ellipse);
        history.Checkpoint("one");
        // MarkClean together with SetModified(false) makes the state after "one" the saved one.
        history.MarkClean();
        project.SetModified(false);
        AddObject(project, ObjectKind::Ellipse);
        history.Checkpoint("two");
        QVERIFY(project.Modified());
        history.stack().undo();
        QVERIFY(!project.Modified());
        history.stack().undo();
        // Undoing past the saved state differs from the file on disk, so the project reads
        // modified again.
        QVERIFY(project.Modified());
    }

    void aStepCountsWhatItHolds() {
        // On a long project an edit holds the frame it changed, not the list of every frame; a step that
        // adds a frame holds both frame lists, and counts them.
        Project project;
        project.NewProject({}, "/tmp");
        AddObject(project, ObjectKind::Ellipse);
        // 2000 frames, so a step holding every frame list would far exceed the 4096 bytes checked
        // below.
        for (int i = 1; i < 2000; ++i)
            project.AddFrame();
        ProjectHistory& history = project.History();
        history.Reset();
        setAngle(project, 1, 5);
        history.Checkpoint("Angle");
        const qint64 edit = history.heldBytes();
        QVERIFY(edit > 0);
        QVERIFY2(edit < 4096, qPrintable(QString::number(edit)));
        project.AddFrame();
        history.Checkpoint("Add a New Frame");
        // The added frame's step holds the frame list before and after: at least two lists of 2000
        // entries each.
        QVERIFY(history.heldBytes() - edit >= 2 * 2000 * qint64(sizeof(QStringList)));
        QVERIFY(history.heldBytes() - edit < 2 * 2001 * qint64(sizeof(QStringList)) + 4096);

        history.stack().undo();
        QCOMPARE(project.FrameCount(), 2000);
        history.stack().undo();
        QCOMPARE(DecodeInt(linesOf(project)[1999][1], "Angle"), 0);
        history.stack().redo();
        history.stack().redo();
        QCOMPARE(project.FrameCount(), 2001);
        // CurrentFrame() is 1-based while linesOf skips element 0, hence the -1; after both redos
        // the shown frame holds angle 5 again.
        QCOMPARE(DecodeInt(linesOf(project)[project.CurrentFrame() - 1][1], "Angle"), 5);
    }

    void theHistoryIsBounded() {
        Project project;
        project.NewProject({}, "/tmp");
        ProjectHistory& history = project.History();
        history.Reset();
        AddObject(project, ObjectKind::Ellipse);
        history.Checkpoint("add");
        // SetBoundary before each checkpoint keeps every angle its own step, kMaxSteps + 20 of
        // them, so the bound must drop the oldest.
        for (int i = 1; i <= ProjectHistory::kMaxSteps + 20; ++i) {
            setAngle(project, 1, i % 360);
            history.SetBoundary();
            history.Checkpoint("Angle", MergeKey::Field("E_Angle1", 1));
        }
        QVERIFY(history.stack().count() <= ProjectHistory::kMaxSteps);
        QVERIFY(history.stack().count() > 0);
        // What is kept still undoes to the right lines.
        const int before = DecodeInt(linesOf(project)[0][1], "Angle");
        history.stack().undo();
        // Each step set the angle one above the last, modulo 360: if before is 0, the step undone
        // leaves 359.
        QCOMPARE(DecodeInt(linesOf(project)[0][1], "Angle"), (before + 359) % 360);
        // The bound holds for the bytes held as well as for the count of steps.
        QVERIFY(history.heldBytes() < ProjectHistory::kMaxBytes);
    }
};

MORLO_TEST(ProjectHistoryTests)
#include "project_history_tests.moc"
