#pragma once
// The one way to change a project: every edit a window makes (a command, a field, a drag, an arrow, a
// paste, an export setting) is an operation here. Each opens a named step of the project's history, applies
// the rule's result through one function, and closes the step, so that one edit is one undo step named
// after the command or the field that made it. Windows listen to the project's observer for what to show.
//
// Steps nest: an operation run while another step is open joins it (the inspector fields a drag passes
// through are part of the one "Move").

#include "document/apply_to_all.h"
#include "document/arrange_rules.h"
#include "document/edit_step.h"
#include "document/frame_rules.h"
#include "document/picture_import.h"
#include "document/property_rules.h"
#include "document/tween_frames.h"
#include "model/object_kind.h"

#include <QPoint>
#include <functional>
#include <optional>
#include <vector>

namespace morlo {

class Project;

// Keeps a step of the project's history open while it lives; the step is recorded when the outermost one
// ends, also when the edit is left by an exception.
class EditScope {
public:
    EditScope(Project& project, const EditStep& step);
    ~EditScope();
    EditScope(const EditScope&) = delete;
    EditScope& operator=(const EditScope&) = delete;

private:
    Project& project_;
};

class ProjectEditor {
public:
    explicit ProjectEditor(Project& project) : project_(project) {}

    Project& project() { return project_; }

    // Runs `edit` as the step `step`.
    void Run(const EditStep& step, const std::function<void()>& edit);
    // The next step starts afresh even with the same key (a new drag, another press of a spin).
    void StartFreshStep();

    // Objects. Each returns the index of the object to select afterwards, -1 when nothing changed.
    int AddObject(const QString& stepName, ObjectKind kind);
    // A picture taken in with ImportPicture, placed like a new object or centred on `centre`.
    int AddPicture(const QString& stepName, const ImportedPicture& picture, std::optional<QPoint> centre);
    int Restack(const QString& stepName, int index, bool toFront);
    int DeleteObject(const QString& stepName, int index);
    // Clipboard texts; -1 / false with the reason in *error when the text is refused.
    int PasteObject(const QString& stepName, const QString& text, QString* error);
    bool PasteFrame(const QString& stepName, const QString& text, QString* error);

    // Frames.
    void AddFrame(const QString& stepName);
    bool RemoveFrame(const QString& stepName);
    void ReverseFrames(const QString& stepName);
    // `frames` appended after the last frame, the first of them shown; false, changing nothing, when the
    // project would pass the frame limit.
    bool AppendFrames(const QString& stepName, const std::vector<QStringList>& frames);
    // Frames picked in the frame strip, by number from 1 (repeats and numbers out of range are left out).
    // `frames` moved, in their order, before frame `insertBefore` (FrameCount() + 1: after the last); the
    // shown frame stays on show. False when the order stays as it was.
    bool MoveFrames(const QString& stepName, const std::vector<int>& frames, int insertBefore);
    // Copies of `frames` inserted after the last of them, the first copy shown. Returns how many frames
    // were added: 0 when the project would pass the frame limit.
    int DuplicateFrames(const QString& stepName, const std::vector<int>& frames);
    // `frames` removed; refused with kCouldNotDeleteFrameMessage when no frame would be left.
    bool RemoveFrames(const QString& stepName, const std::vector<int>& frames);
    // The delay of `frames` set to `delayMs` (kept within the delay field's range). Returns how many
    // frames changed.
    int SetFrameDelays(const QString& stepName, const std::vector<int>& frames, int delayMs);
    // In-between frames inserted between two key frames, or the frames between them filled, as one step.
    TweenOutcome TweenFrames(const QString& stepName, const TweenRequest& request);

    // The result of an object property's rule written into the live frame: the line it names (the layer
    // at `inspectedIndex`, the background or the border), redrawn as the rule says, the project marked
    // modified. Returns the index of the line written, -1 when the rule wrote none.
    int ApplyPropertyChange(const EditStep& step, const PropertyChange& change, int inspectedIndex);
    // The result of a frame setting's rule (frame size, delay, colours, output settings): line 0 of the
    // shown frame, the keys every frame takes, and the frame shown anew when its size or colour changed.
    // Returns how many frames could not take the keys.
    int ApplyFrameChange(const EditStep& step, const FrameChange& change);
    // An arrow's row copied from the live frame into every frame.
    ApplyOutcome ApplyToAllFrames(const QString& stepName, const QString& arrow, int inspectedIndex);
    // A layer placed by the canvas written into its line (when no inspector field carries it there); a
    // `finished` drag or resize marks the project modified.
    bool WritePlacement(const EditStep& step, int index, bool withSize, bool finished);

    // Several objects at once (line indexes of the shown frame; the background, the border and bad indexes
    // are left out). Each is one step.
    // The layers the canvas moved together written into their lines, as WritePlacement writes one.
    void PlaceObjects(const EditStep& step, const std::vector<int>& indexes, bool finished);
    // Moves each object by its shift in the shown frame (the arrow keys on a selection, alignment).
    // Returns whether any object moved.
    bool ShiftObjects(const EditStep& step, const std::vector<int>& indexes,
                      const std::vector<QPoint>& shifts);
    // Aligns the objects by their drawn bounds: to the frame when there is one, to their united bounds when
    // there are several. Distributes three or more with equal gaps.
    bool AlignObjects(const QString& stepName, const std::vector<int>& indexes, Alignment alignment);
    bool DistributeObjects(const QString& stepName, const std::vector<int>& indexes,
                           Distribution distribution);
    // Moves each object one place toward the border (front) or the background, in every frame; an object
    // blocked by the border, the background or a selected neighbour that cannot move stays. Returns the
    // objects' new indexes (ascending), empty when nothing moved.
    std::vector<int> RestackObjects(const QString& stepName, const std::vector<int>& indexes, bool toFront);
    // Deletes the objects from every frame; returns the index to select afterwards (the layer below the
    // lowest one deleted), -1 when nothing was deleted.
    int DeleteObjects(const QString& stepName, const std::vector<int>& indexes);
    // An arrow's row copied from the live frame into every frame, for each object.
    ApplyOutcome ApplyToAllFrames(const QString& stepName, const QString& arrow,
                                  const std::vector<int>& indexes);

private:
    Project& project_;
};

} // namespace morlo
