#pragma once
// The undo history of one project. Every change of the project's content becomes one step. A step that
// keeps the number of frames holds only the frames it changed, their lines before and after it; one that
// adds, removes or reorders frames holds both frame lists. Unchanged lines share their storage with the
// project and the other steps. Undo and redo bring the lines back and show the frame and object the step
// changed. The modified state follows the history: back at the state last saved or opened, the project is
// not modified. The bound on the history's memory counts what the steps hold: their frame lists, the
// lists of lines and the lines themselves.

#include "document/edit_step.h"
#include "document/project.h"

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <vector>

namespace morlo {

// The content of a project at one moment, and where the user was.
struct ProjectState {
    std::vector<QStringList> frames; // entry 0 unused, as in the project
    int currentFrame = 0;
    int currentLayer = 0;
};

// What one step changes between two states: the frames that differ (`indices`, with their lines before and
// after, in `before.frames` and `after.frames` in the same order), or, when `whole` is set, the whole frame
// lists. Positions are those of the states.
struct StepChange {
    bool whole = false;
    std::vector<int> indices;
    ProjectState before;
    ProjectState after;
};

// The change from `from` to `to`; no frame and not whole when the content is the same.
StepChange ChangeBetween(const ProjectState& from, const ProjectState& to);
// Bytes that a change holds: its lists of frames and of lines, and each line once (lines shared between
// its two sides count once).
qint64 HeldBytesOf(const StepChange& change);

class ProjectHistory : public QObject {
    Q_OBJECT
public:
    // At most this many steps, and about this many bytes of lines held by them; the oldest steps go.
    static constexpr int kMaxSteps = 500;
    static constexpr qint64 kMaxBytes = 64LL * 1024 * 1024;

    explicit ProjectHistory(Project& project, QObject* parent = nullptr);

    QUndoStack& stack() { return stack_; }

    // Every change made from BeginStep to the matching EndStep becomes one step named `step.name`,
    // recorded when the outermost step ends (none when the content is as it was at the start); a step
    // begun inside another joins it (a drag's move that
    // passes through the inspector's fields is one "Move"). Undoing the step comes back to where the user
    // was when it began.
    void BeginStep(const EditStep& step);
    void EndStep();
    bool InStep() const { return depth_ > 0; }
    // Records a step named `name` when the project's content differs from the last recorded state (the
    // live frame is stored first). A step with the same key as the step before it joins that step, unless
    // a boundary was set in between.
    void Checkpoint(const QString& name, const MergeKey& mergeKey = {});
    // Where the user is now (frame and object) is where the next step starts: undoing it comes back here.
    void NotePosition();
    // The next step starts afresh even with the same merge key (a new drag, another press of a spin).
    void SetBoundary() { boundary_ = true; }
    // The current content is the base: no steps, and it is the clean (saved or opened) state.
    void Reset();
    // The current content was just saved: undoing back to it clears the modified state.
    void MarkClean();
    // The current content differs from the file (work brought back from a recovery file): the project is
    // modified, and no state of the history is the saved one.
    void MarkUnsaved();

    // Bytes of lines that the steps hold beyond what they share with each other and the project.
    qint64 heldBytes() const;

private:
    ProjectState capture();
    // Makes the project show one side of a change (`after`: redo; else undo).
    void apply(const StepChange& change, bool after);
    void trim();

    friend class ProjectStep;
    Project& project_;
    QUndoStack stack_;
    ProjectState last_;
    bool boundary_ = true;
    bool applying_ = false;
    int depth_ = 0;
    EditStep open_;
    std::vector<QStringList> atStepStart_; // the frames when the open step began
};

} // namespace morlo
