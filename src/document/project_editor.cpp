#include "document/project_editor.h"

#include "document/clipboard_operations.h"
#include "document/object_operations.h"
#include "document/project.h"
#include "document/project_history.h"
#include "model/limits.h"

namespace morlo {

EditScope::EditScope(Project& project, const EditStep& step) : project_(project) {
    project_.History().BeginStep(step);
}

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
    if (project_.CurrentFrame() < 1 || frames.empty() ||
        qint64(frames.size()) > limits::kMaxFrames - project_.FrameCount())
        return false;
    EditScope scope(project_, {stepName, {}});
    project_.StoreCurrentFrame();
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
        view.layer(written).name = change.line;
        if (change.after != AfterChange::Nothing)
            project_.RepaintLayerAt(written);
    }
    if (change.markModified)
        project_.SetModified(true);
    return written;
}

int ProjectEditor::ApplyFrameChange(const EditStep& step, const FrameChange& change) {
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
    if (finished)
        project_.SetModified(true);
    return written;
}

} // namespace morlo
