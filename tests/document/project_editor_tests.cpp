// Edits through the project editor: each operation is one named step, nested edits join the outer one,
// keys join keystrokes and drags, an edit that changes nothing makes no step, and a step closes when its
// edit throws. Pictures are taken in once and refused whole.

#include "common/test_registry.h"
#include "document/object_bounds.h"
#include "document/picture_import.h"
#include "document/project_editor.h"
#include "document/project_history.h"
#include "model/object_line.h"
#include "model/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

using namespace morlo;

namespace {

int angleOf(Project& project, int frame, int index) {
    project.StoreCurrentFrame();
    return DecodeInt(project.Frames()[static_cast<size_t>(frame)][index], "Angle");
}

// What the inspector's Angle field writes: the rule's new line, redrawn.
PropertyChange angleChange(Project& project, int index, int angle) {
    PropertyChange change;
    change.handled = true;
    change.line = ReplaceValue(project.LiveFrame().layer(index).name, "Angle=", angle);
    return change;
}

} // namespace

class ProjectEditorTests : public QObject {
    Q_OBJECT
private slots:
    void eachOperationIsOneNamedStep() {
        Project project;
        project.NewProject({}, "/tmp");
        project.History().Reset();
        ProjectEditor editor(project);
        const int ellipse = editor.AddObject("Add new Ellipse", ObjectKind::Ellipse);
        editor.AddFrame("Add a New Frame");
        editor.ApplyToAllFrames("Apply to all frames", "Apply_Left1", ellipse);
        QUndoStack& stack = project.History().stack();
        QCOMPARE(stack.count(), 2); // the arrow copied a value every frame holds already: no step
        QCOMPARE(stack.undoText(), QString("Add a New Frame"));
        stack.undo();
        QCOMPARE(project.FrameCount(), 1);
        stack.undo();
        QCOMPARE(project.LiveFrame().count(), 2);
        QVERIFY(!project.Modified());
    }

    void fieldEditsJoinByKeyAndNestedEditsJoinTheOuterStep() {
        Project project;
        project.NewProject({}, "/tmp");
        ProjectEditor editor(project);
        const int index = editor.AddObject("Add new Ellipse", ObjectKind::Ellipse);
        QUndoStack& stack = project.History().stack();
        const EditStep angle{"Angle", MergeKey::Field("E_Angle1", index)};
        for (int value : {5, 50})
            editor.ApplyPropertyChange(angle, angleChange(project, index, value), index);
        QCOMPARE(stack.count(), 2);
        // Another field of the same object, or the same field after a fresh start, is a step of its own.
        editor.ApplyPropertyChange({"Angle", MergeKey::Field("E_Transp1", index)},
                                   angleChange(project, index, 60), index);
        editor.StartFreshStep();
        editor.ApplyPropertyChange(angle, angleChange(project, index, 70), index);
        QCOMPARE(stack.count(), 4);

        // A drag that passes through a field is one "Move", named after the drag.
        editor.StartFreshStep();
        editor.Run({"Move", MergeKey::Drag(index)}, [&] {
            editor.ApplyPropertyChange(angle, angleChange(project, index, 80), index);
            editor.ApplyPropertyChange(angle, angleChange(project, index, 90), index);
        });
        QCOMPARE(stack.count(), 5);
        QCOMPARE(stack.undoText(), QString("Move"));
        stack.undo();
        QCOMPARE(angleOf(project, 1, index), 70);
        stack.undo();
        stack.undo();
        stack.undo();
        QCOMPARE(angleOf(project, 1, index), 0);
    }

    void anEditThatChangesNothingMakesNoStepAndAThrowingEditClosesItsStep() {
        Project project;
        project.NewProject({}, "/tmp");
        ProjectEditor editor(project);
        editor.Run({"Nothing", {}}, [] {});
        QCOMPARE(project.History().stack().count(), 0);
        QVERIFY(!project.Modified());

        const int index = editor.AddObject("Add new Ellipse", ObjectKind::Ellipse);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, editor.Run({"Angle", {}}, [&] {
            editor.ApplyPropertyChange({"Angle", {}}, angleChange(project, index, 30), index);
            throw std::runtime_error("stopped");
        }));
        QVERIFY(!project.History().InStep());
        // What the edit changed before it stopped is its step, and the next edit is a step of its own.
        QCOMPARE(project.History().stack().undoText(), QString("Angle"));
        editor.AddFrame("Add a New Frame");
        QCOMPARE(project.History().stack().count(), 3);
    }

    void aPictureIsTakenInOnceOrNotAtAll() {
        QTemporaryDir dir;
        QString error;
        std::optional<TempFolder> temp = TempFolder::Open(&error, dir.path());
        QVERIFY2(temp, qPrintable(error));
        const QString png = dir.filePath("logo.png");
        QImage image(7, 5, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(png));
        const std::optional<ImportedPicture> picture = ImportPicture(png, *temp, &error);
        QVERIFY2(picture, qPrintable(error));
        QCOMPARE(picture->naturalSize, QSize(7, 5));
        QFile original(png), stored(QDir(temp->path()).filePath(picture->storedName));
        QVERIFY(original.open(QIODevice::ReadOnly) && stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), original.readAll());

        // A file that is not a picture, or none at all, stores nothing and says why.
        const QStringList before = QDir(temp->path()).entryList(QDir::Files);
        const QString junk = dir.filePath("junk.png");
        QFile file(junk);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a picture") > 0);
        file.close();
        for (const QString& path : {junk, dir.filePath("missing.png")}) {
            error.clear();
            QVERIFY(!ImportPicture(path, *temp, &error));
            QVERIFY(!error.isEmpty());
        }
        QCOMPARE(QDir(temp->path()).entryList(QDir::Files), before);
    }
    void aSelectionMovesRestacksAlignsAndDeletesAsOneStepInEveryFrame() {
        Project project;
        project.NewProject({}, "/tmp");
        ProjectEditor editor(project);
        // Three ellipses (the later ones copies of the first) and a rectangle; a second frame.
        for (ObjectKind kind :
             {ObjectKind::Ellipse, ObjectKind::Ellipse, ObjectKind::Ellipse, ObjectKind::Rectangle})
            editor.AddObject("Add", kind);
        editor.AddFrame("Add a New Frame");
        QUndoStack& stack = project.History().stack();
        const int steps = stack.count();
        const auto line = [&](int frame, int index) {
            project.StoreCurrentFrame();
            return project.Frames()[static_cast<size_t>(frame)][index];
        };

        QVERIFY(editor.ShiftObjects({"Move", {}}, {1, 3}, {QPoint(10, 5), QPoint(-4, 0)}));
        QCOMPARE(stack.count(), steps + 1);
        QCOMPARE(DecodeInt(line(2, 1), "X"), 10);
        QCOMPARE(DecodeInt(line(2, 3), "X"), -4);
        QCOMPARE(DecodeInt(line(1, 1), "X"), 0); // the shown frame only

        // Aligned by their drawn bounds to the selection's left edge, then one object centred on the frame.
        QVERIFY(editor.AlignObjects("Align Left", {1, 3}, Alignment::Left));
        QCOMPARE(DecodeInt(line(2, 1), "X"), -4);
        QVERIFY(editor.AlignObjects("Align Centre", {4}, Alignment::Centre));
        const QRect drawn = DrawnBounds(project.LiveFrame().layer(4));
        QCOMPARE(2 * drawn.left() + drawn.width(), project.LiveFrame().layer(0).effectiveWidth());
        QCOMPARE(stack.undoText(), QString("Align Centre"));
        QVERIFY(!editor.AlignObjects("Align Centre", {4}, Alignment::Centre)); // already centred: no step

        // Bring to front moves each one place; the top one is blocked by the border and holds the one below.
        const QString rectangle = line(2, 4);
        QCOMPARE(editor.RestackObjects("Bring to front", {2, 4}, true), (std::vector<int>{3, 4}));
        QCOMPARE(line(2, 4), rectangle);
        QCOMPARE(editor.RestackObjects("Bring to front", {3, 4}, true), std::vector<int>());
        QCOMPARE(editor.RestackObjects("Send to back", {1, 3}, false), (std::vector<int>{1, 2}));

        const int before = stack.count();
        QCOMPARE(editor.DeleteObjects("Delete", {2, 4, 0, 5}), 1); // the background and the border stay
        QCOMPARE(stack.count(), before + 1);
        QCOMPARE(project.LiveFrame().count(), 4);
        QCOMPARE(project.Frames()[1].size(), 4);
        stack.undo();
        QCOMPARE(project.LiveFrame().count(), 6);
        QCOMPARE(line(2, 4), rectangle);
    }

    void aTextIsCentredByItsLettersNotItsBox() {
        Project project;
        project.NewProject({}, "/tmp");
        ProjectEditor editor(project);
        const int text = editor.AddObject("Add new Text", ObjectKind::Text);
        const Layer& layer = project.LiveFrame().layer(text);
        // The box holds the line's full height and the extrusion; the letters "Text" fill less of it.
        const QRect box = layer.boundingRect();
        const QRect letters = DrawnBounds(layer);
        QVERIFY2(box.contains(letters) && letters.height() < box.height(),
                 qPrintable(QStringLiteral("%1 %2 %3 %4")
                                .arg(box.top())
                                .arg(box.height())
                                .arg(letters.top())
                                .arg(letters.height())));
        QVERIFY(editor.AlignObjects("Align Centre", {text}, Alignment::Centre));
        const QRect centred = DrawnBounds(project.LiveFrame().layer(text));
        QVERIFY(std::abs(2 * centred.left() + centred.width() - 468) <= 1);
        // Centring the box instead would have put the letters elsewhere (its right part is empty).
        QVERIFY(std::abs(2 * (centred.left() - letters.left() + box.left()) + box.width() - 468) > 1);
    }

    void theArrowOfAPositionReachesEveryFrameForEachSelectedObject() {
        Project project;
        project.NewProject({}, "/tmp");
        ProjectEditor editor(project);
        editor.AddObject("Add", ObjectKind::Ellipse);
        editor.AddObject("Add", ObjectKind::Rectangle);
        editor.AddFrame("Add a New Frame");
        editor.ShiftObjects({"Move", {}}, {1, 2}, {QPoint(7, 0), QPoint(9, 0)});
        const int steps = project.History().stack().count();
        QVERIFY(
            editor.ApplyToAllFrames("Apply to all frames", "Apply_Left1", std::vector<int>{1, 2}).applied);
        QCOMPARE(project.History().stack().count(), steps + 1);
        project.StoreCurrentFrame();
        QCOMPARE(DecodeInt(project.Frames()[1][1], "X"), 7);
        QCOMPARE(DecodeInt(project.Frames()[1][2], "X"), 9);
    }
};

MORLO_TEST(ProjectEditorTests)
#include "project_editor_tests.moc"
