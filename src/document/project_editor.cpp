/*
 * Each ProjectEditor operation here runs its change inside an EditScope, so the project's history
 * takes a snapshot before the change and records a step when the outermost scope closes.
 * Operations on a single object or frame forward to free rule functions or to Project. Operations
 * on several objects first reduce the given indexes to the objects of the live frame. They then
 * change LiveFrame layers and write the placements back into their lines. Alignment and
 * distribution only compute shifts and leave the step to ShiftObjects. Operations that edit lines
 * directly set Modified themselves.
 */
#include "document/project_editor.h"

#include "document/clipboard_operations.h"
#include "document/frame_layers.h"
#include "document/object_bounds.h"
#include "document/object_operations.h"
#include "document/project.h"
#include "document/project_history.h"
#include "model/limits.h"

#include <algorithm>
#include <set>

namespace morlo {

// Only the outermost scope opens a step: BeginStep counts nesting depth and stores the live frame
// as the snapshot to compare against.
EditScope::EditScope(Project& project, const EditStep& step) : project_(project) {
    project_.History().BeginStep(step);
}

// The step is recorded only when the depth returns to zero and the frames differ from the
// snapshot, so an edit that changed nothing leaves no step.
EditScope::~EditScope() {
    project_.History().EndStep();
}

void ProjectEditor::Run(const EditStep& step, const std::function<void()>& edit) {
    EditScope scope(project_, step);
    edit();
}

void ProjectEditor::StartFreshStep() {
    project_.History().SetBoundary();
}

int ProjectEditor::AddObject(const QString& stepName, ObjectKind kind) {
    EditScope scope(project_, {stepName, {}});
    return morlo::AddObject(project_, kind);
}

int ProjectEditor::AddPicture(const QString& stepName, const ImportedPicture& picture,
                              std::optional<QPoint> centre) {
    EditScope scope(project_, {stepName, {}});
    return centre ? AddPictureObjectAt(project_, picture.naturalSize, picture.storedName, *centre)
                  : AddPictureObject(project_, picture.naturalSize, picture.storedName);
}

int ProjectEditor::Restack(const QString& stepName, int index, bool toFront) {
    EditScope scope(project_, {stepName, {}});
    return toFront ? BringFront(project_, index) : SendBack(project_, index);
}

int ProjectEditor::DeleteObject(const QString& stepName, int index) {
    EditScope scope(project_, {stepName, {}});
    // The layer below the deleted one is selected: deleting index 3 selects 2.
    return morlo::DeleteObject(project_, index) ? index - 1 : -1;
}

int ProjectEditor::PasteObject(const QString& stepName, const QString& text, QString* error) {
    EditScope scope(project_, {stepName, {}});
    return PasteObjectText(project_, text, error);
}

bool ProjectEditor::PasteFrame(const QString& stepName, const QString& text, QString* error) {
    EditScope scope(project_, {stepName, {}});
    return PasteFrameText(project_, text, error);
}

void ProjectEditor::AddFrame(const QString& stepName) {
    EditScope scope(project_, {stepName, {}});
    project_.AddFrame();
}

bool ProjectEditor::RemoveFrame(const QString& stepName) {
    EditScope scope(project_, {stepName, {}});
    return project_.RemoveFrame();
}

void ProjectEditor::ReverseFrames(const QString& stepName) {
    EditScope scope(project_, {stepName, {}});
    project_.ReverseFrames();
}

bool ProjectEditor::AppendFrames(const QString& stepName, const std::vector<QStringList>& frames) {
    // CurrentFrame 0 means the project has no frames yet. The limit is tested as room left
    // (kMaxFrames minus FrameCount) in 64 bits, so the sum is never formed. A refusal opens no
    // step.
    if (project_.CurrentFrame() < 1 || frames.empty() ||
        qint64(frames.size()) > limits::kMaxFrames - project_.FrameCount())
        return false;
    EditScope scope(project_, {stepName, {}});
    // ShowFrame does not store the frame that was live, so edits still on LiveFrame would be lost
    // without this.
    project_.StoreCurrentFrame();
    // Entry 0 is the scratch list, so with 4 frames the appended ones become frames 5 onward and
    // frame 5 is shown.
    const int first = project_.FrameCount() + 1;
    project_.Frames().insert(project_.Frames().end(), frames.begin(), frames.end());
    project_.SetModified(true);
    project_.ShowFrame(first, 0);
    return true;
}

TweenOutcome ProjectEditor::TweenFrames(const QString& stepName, const TweenRequest& request) {
    EditScope scope(project_, {stepName, {}});
    return morlo::TweenFrames(project_, request);
}

int ProjectEditor::ApplyPropertyChange(const EditStep& step, const PropertyChange& change,
                                       int inspectedIndex) {
    EditScope scope(project_, step);
    LayerStack& view = project_.LiveFrame();
    int written = -1;
    if (change.handled) {
        const int last = view.count() - 1;
        written = change.target == TargetLine::Background ? 0
                  : change.target == TargetLine::Border   ? last
                                                          : inspectedIndex;
        // Only the layer's line changes here. The stored frame takes it when the scope ends and
        // stores the live frame.
        view.layer(written).name = change.line;
        if (change.after != AfterChange::Nothing)
            project_.RepaintLayerAt(written);
    }
    // Applies even when the rule wrote no line, in which case -1 is returned.
    if (change.markModified)
        project_.SetModified(true);
    return written;
}

int ProjectEditor::ApplyFrameChange(const EditStep& step, const FrameChange& change) {
    // An unhandled change returns before any scope is opened.
    if (!change.handled)
        return 0;
    EditScope scope(project_, step);
    LayerStack& view = project_.LiveFrame();
    view.layer(0).name = change.line;
    const int skipped =
        change.allFrames.isEmpty() ? 0 : morlo::ApplyToAllFrames(project_, 0, change.allFrames);
    if (change.reshowFrame) {
        // Background and border take the new size or colour, the view its desktop colour; the objects keep
        // their places. The layer being edited stays the current one.
        project_.StoreCurrentFrame();
        project_.ShowFrame(project_.CurrentFrame(), view.currentLayer());
    }
    project_.SetModified(true);
    return skipped;
}

ApplyOutcome ProjectEditor::ApplyToAllFrames(const QString& stepName, const QString& arrow,
                                             int inspectedIndex) {
    EditScope scope(project_, {stepName, {}});
    return ApplyArrowToAllFrames(project_, arrow, inspectedIndex);
}

bool ProjectEditor::WritePlacement(const EditStep& step, int index, bool withSize, bool finished) {
    EditScope scope(project_, step);
    const bool written = WritePlacementToLine(project_, index, withSize);
    // Only a finished drag or resize marks the project; the steps written during the drag do not.
    if (finished)
        project_.SetModified(true);
    return written;
}

namespace {

// The object indexes among `indexes` in the shown frame, ascending, each once.
std::vector<int> objectIndexes(const Project& project, const std::vector<int>& indexes) {
    return ObjectIndexes(project.LiveFrame(), indexes);
}

// The bounds keep the order of `objects`, so bounds[k] belongs to objects[k].
std::vector<QRect> drawnBoundsOf(const Project& project, const std::vector<int>& objects) {
    std::vector<QRect> bounds;
    for (int index : objects)
        bounds.push_back(DrawnBounds(project.LiveFrame().layer(index)));
    return bounds;
}

QRect frameRect(const Project& project) {
    // The frame's rectangle at the origin, sized by the background's effective width and height.
    const Layer& background = project.LiveFrame().layer(0);
    return QRect(0, 0, background.effectiveWidth(), background.effectiveHeight());
}

} // namespace

void ProjectEditor::PlaceObjects(const EditStep& step, const std::vector<int>& indexes, bool finished) {
    EditScope scope(project_, step);
    // Positions only: sizes are not written (withSize false).
    for (int index : objectIndexes(project_, indexes))
        WritePlacementToLine(project_, index, false);
    if (finished)
        project_.SetModified(true);
}

bool ProjectEditor::ShiftObjects(const EditStep& step, const std::vector<int>& indexes,
                                 const std::vector<QPoint>& shifts) {
    EditScope scope(project_, step);
    // Objects lie strictly between the background (0) and the border (last index).
    const int border = project_.LiveFrame().count() - 1;
    bool moved = false;
    // Indexes and shifts pair by position; entries beyond the shorter vector are ignored.
    for (size_t k = 0; k < indexes.size() && k < shifts.size(); ++k) {
        const int index = indexes[k];
        // The background, the border, out-of-range indexes and zero shifts move nothing.
        if (index <= 0 || index >= border || shifts[k].isNull())
            continue;
        Layer& layer = project_.LiveFrame().layer(index);
        const QRect before = layer.boundingRect();
        layer.position += shifts[k];
        WritePlacementToLine(project_, index, false);
        // The place it left is shown anew as well.
        project_.FrameAreaChanged(before);
        moved = true;
    }
    // The project is marked modified only when at least one object moved.
    if (moved)
        project_.SetModified(true);
    return moved;
}

bool ProjectEditor::AlignObjects(const QString& stepName, const std::vector<int>& indexes,
                                 Alignment alignment) {
    // Computed before any scope opens: an empty selection returns false with no step.
    const std::vector<int> objects = objectIndexes(project_, indexes);
    if (objects.empty())
        return false;
    const std::vector<QRect> bounds = drawnBoundsOf(project_, objects);
    const QRect reference = AlignmentReference(bounds, frameRect(project_));
    // ShiftObjects opens the step itself, so the whole alignment is one undo step.
    return ShiftObjects({stepName, {}}, objects, AlignShifts(bounds, alignment, reference));
}

bool ProjectEditor::DistributeObjects(const QString& stepName, const std::vector<int>& indexes,
                                      Distribution distribution) {
    const std::vector<int> objects = objectIndexes(project_, indexes);
    // Equal gaps need at least three objects; with fewer nothing changes.
    if (objects.size() < 3)
        return false;
    return ShiftObjects({stepName, {}}, objects,
                        DistributeShifts(drawnBoundsOf(project_, objects), distribution));
}

std::vector<int> ProjectEditor::RestackObjects(const QString& stepName, const std::vector<int>& indexes,
                                               bool toFront) {
    EditScope scope(project_, {stepName, {}});
    std::vector<int> objects = objectIndexes(project_, indexes);
    // Moving to the front, the front-most object goes first, so the place it frees can take the
    // next one. With objects {2,3} both moving, 3 goes to 4, then 2 goes to 3, giving {3,4}. If 3
    // cannot move, it keeps 3, and 2 finds 3 taken and stays too.
    if (toFront)
        std::reverse(objects.begin(), objects.end());
    // The places the selection holds afterwards: an object moves only into a place no selected object
    // keeps, so the selection keeps its order.
    std::set<int> taken;
    bool moved = false;
    for (int index : objects) {
        const int target = toFront ? index + 1 : index - 1;
        const bool can = toFront ? CanBringFront(project_, index) : CanSendBack(project_, index);
        if (can && !taken.count(target)) {
            if (toFront)
                BringFront(project_, index);
            else
                SendBack(project_, index);
            taken.insert(target);
            moved = true;
        } else {
            taken.insert(index);
        }
    }
    // Holds every selected object's resulting index, those that stayed included, in ascending
    // order from the set.
    return moved ? std::vector<int>(taken.begin(), taken.end()) : std::vector<int>();
}

int ProjectEditor::DeleteObjects(const QString& stepName, const std::vector<int>& indexes) {
    EditScope scope(project_, {stepName, {}});
    const std::vector<int> objects = objectIndexes(project_, indexes);
    // Deleting from the highest index down keeps the lower indexes valid. For {2,4}, 4 goes first,
    // then 2.
    for (auto index = objects.rbegin(); index != objects.rend(); ++index)
        morlo::DeleteObject(project_, *index);
    // Tested after the loop, which does nothing on an empty list. The scope still closes without
    // recording a step.
    if (objects.empty())
        return -1;
    // The layer below the lowest deleted object: deleting {2,4} selects 1.
    project_.LiveFrame().setCurrentLayer(objects.front() - 1);
    return objects.front() - 1;
}

ApplyOutcome ProjectEditor::ApplyToAllFrames(const QString& stepName, const QString& arrow,
                                             const std::vector<int>& indexes) {
    EditScope scope(project_, {stepName, {}});
    ApplyOutcome outcome;
    for (int index : objectIndexes(project_, indexes)) {
        const ApplyOutcome one = ApplyArrowToAllFrames(project_, arrow, index);
        outcome.applied = outcome.applied || one.applied;
        // The outcome is applied when any object was applied. The skipped count is the largest for
        // any one object, not a sum.
        outcome.skippedFrames = std::max(outcome.skippedFrames, one.skippedFrames);
    }
    return outcome;
}

} // namespace morlo
