#include "document/project_history.h"

#include <QSet>
#include <QUndoCommand>
#include <algorithm>
#include <memory>
#include <utility>

namespace morlo {
namespace {

// A list of lines: its array of entries.
qint64 listBytes(const QStringList& lines) {
    return qint64(sizeof(QStringList)) + lines.size() * qint64(sizeof(QString));
}

qint64 lineBytes(const QString& line) {
    // The text, its terminator and the header of its storage.
    return (line.size() + 1) * qint64(sizeof(QChar)) + 16;
}

// Lines of `lines` whose storage `other` does not hold at the same index.
qint64 linesNotIn(const QStringList& lines, const QStringList* other) {
    qint64 bytes = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!other || i >= other->size() || !lines[i].isSharedWith((*other)[i]))
            bytes += lineBytes(lines[i]);
    return bytes;
}

} // namespace

StepChange ChangeBetween(const ProjectState& from, const ProjectState& to) {
    StepChange change;
    change.before.currentFrame = from.currentFrame;
    change.before.currentLayer = from.currentLayer;
    change.after.currentFrame = to.currentFrame;
    change.after.currentLayer = to.currentLayer;
    if (from.frames.size() != to.frames.size()) {
        change.whole = true;
        change.before.frames = from.frames;
        change.after.frames = to.frames;
        return change;
    }
    for (size_t f = 1; f < to.frames.size(); ++f) {
        // A frame the change did not touch shares its storage with the state before.
        if (to.frames[f].isSharedWith(from.frames[f]) || to.frames[f] == from.frames[f])
            continue;
        change.indices.push_back(int(f));
        change.before.frames.push_back(from.frames[f]);
        change.after.frames.push_back(to.frames[f]);
    }
    return change;
}

qint64 HeldBytesOf(const StepChange& change) {
    const std::vector<QStringList>& before = change.before.frames;
    const std::vector<QStringList>& after = change.after.frames;
    qint64 bytes = qint64(change.indices.capacity()) * qint64(sizeof(int)) +
                   qint64(before.capacity() + after.capacity()) * qint64(sizeof(QStringList));
    if (change.whole) {
        // The frames that both lists hold (those the change only moved) are the project's; the others are
        // what the step keeps alive.
        QSet<const QString*> inBefore, inAfter;
        for (const QStringList& frame : before)
            inBefore.insert(frame.constData());
        for (const QStringList& frame : after)
            inAfter.insert(frame.constData());
        for (const QStringList& frame : before)
            if (!inAfter.contains(frame.constData()))
                bytes += listBytes(frame) + linesNotIn(frame, nullptr);
        for (const QStringList& frame : after)
            if (!inBefore.contains(frame.constData()))
                bytes += listBytes(frame) + linesNotIn(frame, nullptr);
        return bytes;
    }
    // A changed frame's lines that both sides share (the objects the change did not touch) count once.
    for (size_t i = 0; i < after.size(); ++i)
        bytes += listBytes(before[i]) + listBytes(after[i]) + linesNotIn(before[i], nullptr) +
                 linesNotIn(after[i], &before[i]);
    return bytes;
}

// One change. Pushing it does not apply it again (the change happened).
class ProjectStep : public QUndoCommand {
public:
    ProjectStep(ProjectHistory& history, const QString& name, const MergeKey& mergeKey, StepChange change)
        : QUndoCommand(name), history_(history), mergeKey_(mergeKey), change_(std::move(change)),
          bytes_(HeldBytesOf(change_)) {}
    // A copy that has not been pushed: pushing it applies nothing.
    ProjectStep(const ProjectStep& other)
        : QUndoCommand(other.text()), startsAfresh_(other.startsAfresh_), history_(other.history_),
          mergeKey_(other.mergeKey_), change_(other.change_), bytes_(other.bytes_) {}

    void undo() override { history_.apply(change_, false); }
    void redo() override {
        if (pushed_)
            history_.apply(change_, true);
        pushed_ = true;
    }
    int id() const override { return mergeKey_.IsNone() ? -1 : 1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const ProjectStep*>(other);
        // Keystrokes of one field change the same frames; a change of the frame list stays a step of its
        // own.
        if (next->mergeKey_ != mergeKey_ || next->startsAfresh_ || change_.whole || next->change_.whole)
            return false;
        StepChange& mine = change_;
        const StepChange& theirs = next->change_;
        for (size_t i = 0; i < theirs.indices.size(); ++i) {
            const auto at = std::find(mine.indices.begin(), mine.indices.end(), theirs.indices[i]);
            if (at != mine.indices.end()) {
                mine.after.frames[size_t(at - mine.indices.begin())] = theirs.after.frames[i];
            } else {
                mine.indices.push_back(theirs.indices[i]);
                mine.before.frames.push_back(theirs.before.frames[i]);
                mine.after.frames.push_back(theirs.after.frames[i]);
            }
        }
        mine.after.currentFrame = theirs.after.currentFrame;
        mine.after.currentLayer = theirs.after.currentLayer;
        bytes_ = HeldBytesOf(mine);
        return true;
    }
    // Counted once per change rather than on every new step: the bound is checked after each one.
    qint64 bytes() const { return bytes_; }

    bool startsAfresh_ = false;

private:
    ProjectHistory& history_;
    MergeKey mergeKey_;
    StepChange change_;
    qint64 bytes_ = 0;
    bool pushed_ = false;
};

ProjectHistory::ProjectHistory(Project& project, QObject* parent) : QObject(parent), project_(project) {
    // The modified state follows the history: back at the saved state the project is unmodified again.
    // The edit that leaves the saved state has marked the project modified already: it is told once.
    connect(&stack_, &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (project_.Modified() == clean)
            project_.SetModified(!clean);
    });
    Reset();
}

ProjectState ProjectHistory::capture() {
    project_.StoreCurrentFrame();
    return {project_.Frames(), project_.CurrentFrame(), project_.LiveFrame().currentLayer()};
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

void ProjectHistory::MarkUnsaved() {
    stack_.resetClean();
    project_.SetModified(true);
}

void ProjectHistory::NotePosition() {
    if (applying_ || project_.CurrentFrame() < 1)
        return;
    last_.currentFrame = project_.CurrentFrame();
    last_.currentLayer = project_.LiveFrame().currentLayer();
}

void ProjectHistory::BeginStep(const EditStep& step) {
    if (depth_++ > 0)
        return;
    NotePosition();
    open_ = step;
    project_.StoreCurrentFrame();
    atStepStart_ = project_.Frames();
}

void ProjectHistory::EndStep() {
    if (depth_ == 0 || --depth_ > 0)
        return;
    const EditStep step = std::exchange(open_, EditStep());
    project_.StoreCurrentFrame();
    const std::vector<QStringList> before = std::exchange(atStepStart_, {});
    // An edit that changed nothing (a dialog cancelled, a value typed again) makes no step.
    if (project_.Frames() == before)
        return;
    Checkpoint(step.name, step.mergeKey);
}

void ProjectHistory::Checkpoint(const QString& name, const MergeKey& mergeKey) {
    if (applying_ || project_.CurrentFrame() < 1)
        return;
    ProjectState now = capture();
    if (now.frames.size() == last_.frames.size() &&
        std::equal(now.frames.begin() + 1, now.frames.end(), last_.frames.begin() + 1)) {
        last_.currentFrame = now.currentFrame;
        last_.currentLayer = now.currentLayer;
        return;
    }
    auto* step = new ProjectStep(*this, name, mergeKey, ChangeBetween(last_, now));
    step->startsAfresh_ = boundary_;
    boundary_ = false;
    last_ = std::move(now);
    stack_.push(step);
    trim();
}

void ProjectHistory::apply(const StepChange& change, bool after) {
    applying_ = true;
    const ProjectState& side = after ? change.after : change.before;
    std::vector<QStringList>& frames = project_.Frames();
    if (change.whole) {
        frames = side.frames;
    } else {
        for (size_t i = 0; i < change.indices.size(); ++i)
            if (size_t(change.indices[i]) < frames.size())
                frames[size_t(change.indices[i])] = side.frames[i];
    }
    // On the frame shown, only the layers the step changed are drawn again.
    if (side.currentFrame == project_.CurrentFrame())
        project_.ShowChangedLayers(side.currentLayer);
    else
        project_.ShowFrame(side.currentFrame, side.currentLayer);
    last_.frames = frames;
    last_.currentFrame = side.currentFrame;
    last_.currentLayer = side.currentLayer;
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
