#include "document/project_history.h"

#include <QUndoCommand>
#include <memory>

namespace morlo {
namespace {

// Bytes of the lines of `frames` that are not shared with `other`: a frame list that both hold (the same
// storage) costs nothing.
qint64 unsharedBytes(const std::vector<QStringList>& frames, const std::vector<QStringList>& other) {
    qint64 bytes = 0;
    for (size_t f = 1; f < frames.size(); ++f) {
        if (f < other.size() && frames[f].isSharedWith(other[f]))
            continue;
        for (const QString& line : frames[f])
            bytes += line.size() * qint64(sizeof(QChar));
    }
    return bytes;
}

} // namespace

// One change: the states before and after. Pushing it does not apply it again (the change happened).
class ProjectStep : public QUndoCommand {
public:
    ProjectStep(ProjectHistory& history, const QString& name, const QString& mergeKey, ProjectState before,
                ProjectState after)
        : QUndoCommand(name), history_(history), mergeKey_(mergeKey), before_(std::move(before)),
          after_(std::move(after)), bytes_(unsharedBytes(before_.frames, after_.frames)) {}
    // A copy that has not been pushed: pushing it applies nothing.
    ProjectStep(const ProjectStep& other)
        : QUndoCommand(other.text()), startsAfresh_(other.startsAfresh_), history_(other.history_),
          mergeKey_(other.mergeKey_), before_(other.before_), after_(other.after_), bytes_(other.bytes_) {}

    void undo() override { history_.apply(before_); }
    void redo() override {
        if (pushed_)
            history_.apply(after_);
        pushed_ = true;
    }
    int id() const override { return mergeKey_.isEmpty() ? -1 : 1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const ProjectStep*>(other);
        if (next->mergeKey_ != mergeKey_ || next->startsAfresh_)
            return false;
        after_ = next->after_;
        bytes_ = unsharedBytes(before_.frames, after_.frames);
        return true;
    }
    // Counted once per change rather than on every new step: the bound is checked after each one.
    qint64 bytes() const { return bytes_; }

    bool startsAfresh_ = false;

private:
    ProjectHistory& history_;
    QString mergeKey_;
    ProjectState before_;
    ProjectState after_;
    qint64 bytes_ = 0;
    bool pushed_ = false;
};

ProjectHistory::ProjectHistory(Project& project, QObject* parent) : QObject(parent), project_(project) {
    // The modified state follows the history: back at the saved state the project is unmodified again.
    connect(&stack_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { project_.SetModifiedByHistory(!clean); });
    Reset();
}

ProjectState ProjectHistory::capture() {
    project_.StoreCurrentFrame();
    return {project_.Frames(), project_.CurrentFrame(), project_.IE1().currentLayer()};
}

void ProjectHistory::Reset() {
    stack_.clear();
    last_ = capture();
    stack_.setClean();
    boundary_ = true;
}

void ProjectHistory::MarkClean() {
    last_ = capture();
    stack_.setClean();
}

void ProjectHistory::NotePosition() {
    if (applying_ || project_.CurrentFrame() < 1)
        return;
    last_.currentFrame = project_.CurrentFrame();
    last_.currentLayer = project_.IE1().currentLayer();
}

void ProjectHistory::Checkpoint(const QString& name, const QString& mergeKey) {
    if (applying_ || project_.CurrentFrame() < 1)
        return;
    ProjectState now = capture();
    if (now.frames.size() == last_.frames.size() &&
        std::equal(now.frames.begin() + 1, now.frames.end(), last_.frames.begin() + 1)) {
        last_.currentFrame = now.currentFrame;
        last_.currentLayer = now.currentLayer;
        return;
    }
    auto* step = new ProjectStep(*this, name, mergeKey, last_, now);
    step->startsAfresh_ = boundary_;
    boundary_ = false;
    last_ = std::move(now);
    stack_.push(step);
    trim();
}

void ProjectHistory::apply(const ProjectState& state) {
    applying_ = true;
    project_.Frames() = state.frames;
    // On the frame shown, only the layers the step changed are drawn again.
    if (state.currentFrame == project_.CurrentFrame())
        project_.ShowChangedLayers(state.currentLayer);
    else
        project_.ShowFrame(state.currentFrame, state.currentLayer);
    last_ = state;
    boundary_ = true;
    applying_ = false;
}

qint64 ProjectHistory::heldBytes() const {
    qint64 bytes = 0;
    for (int i = 0; i < stack_.count(); ++i)
        bytes += static_cast<const ProjectStep*>(stack_.command(i))->bytes();
    return bytes;
}

void ProjectHistory::trim() {
    if (stack_.count() <= kMaxSteps && heldBytes() <= kMaxBytes)
        return;
    // QUndoStack cannot drop single old commands, so the history is rebuilt from its newest steps up to
    // the present, within half the bounds; steps that could be redone are given up with the oldest.
    const int index = stack_.index();
    const int cleanIndex = stack_.cleanIndex();
    std::vector<const ProjectStep*> newest;
    qint64 bytes = 0;
    for (int i = index - 1; i >= 0 && int(newest.size()) < kMaxSteps / 2; --i) {
        const auto* step = static_cast<const ProjectStep*>(stack_.command(i));
        bytes += step->bytes();
        if (bytes > kMaxBytes / 2 && !newest.empty())
            break;
        newest.push_back(step);
    }
    std::vector<std::unique_ptr<ProjectStep>> kept;
    for (auto it = newest.rbegin(); it != newest.rend(); ++it) {
        kept.push_back(std::make_unique<ProjectStep>(**it));
        kept.back()->startsAfresh_ = true; // a rebuilt step joins no other
    }
    const int firstKept = index - int(kept.size());
    stack_.clear();
    if (cleanIndex == firstKept)
        stack_.setClean();
    for (std::unique_ptr<ProjectStep>& step : kept) {
        stack_.push(step.release());
        if (stack_.index() + firstKept == cleanIndex)
            stack_.setClean();
    }
    if (cleanIndex < firstKept || cleanIndex > index)
        stack_.resetClean();
}

} // namespace morlo
