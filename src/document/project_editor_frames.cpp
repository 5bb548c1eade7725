// The project editor's operations on several frames at once: those the frame strip offers for the frames
// picked in it.

#include "document/frame_rules.h"
#include "document/project.h"
#include "document/project_editor.h"
#include "document/project_texts.h"
#include "model/frame_order.h"
#include "model/limits.h"
#include "model/line_builder.h"

#include <algorithm>

namespace morlo {

bool ProjectEditor::MoveFrames(const QString& stepName, const std::vector<int>& frames, int insertBefore) {
    const int count = project_.FrameCount();
    const std::vector<int> order = OrderAfterMove(count, frames, insertBefore);
    // OrderAfterMove lists the old frame numbers in their new order. A sorted order means every
    // frame keeps its number, so nothing changes and no step opens.
    if (count < 1 || std::is_sorted(order.begin(), order.end()))
        return false;
    EditScope scope(project_, {stepName, {}});
    // Stored first so that edits still on LiveFrame move with their frame.
    project_.StoreCurrentFrame();
    std::vector<QStringList>& stored = project_.Frames();
    // The rebuilt list starts with an empty scratch entry, followed by the frames in the new
    // order.
    std::vector<QStringList> moved(1); // the scratch entry
    moved.reserve(stored.size());
    for (int frame : order)
        moved.push_back(std::move(stored[size_t(frame)]));
    stored = std::move(moved);
    project_.SetModified(true);
    // NewFrameNumber finds where the shown frame went, so the same frame stays on show with its
    // layer selected.
    project_.ShowFrame(NewFrameNumber(order, project_.CurrentFrame()), project_.LiveFrame().currentLayer());
    return true;
}

int ProjectEditor::DuplicateFrames(const QString& stepName, const std::vector<int>& frames) {
    const std::vector<int> selection = ValidFrameSelection(frames, project_.FrameCount());
    // Same room-left limit test as AppendFrames.
    if (selection.empty() || qint64(selection.size()) > limits::kMaxFrames - project_.FrameCount())
        return 0;
    EditScope scope(project_, {stepName, {}});
    project_.StoreCurrentFrame();
    std::vector<QStringList>& stored = project_.Frames();
    std::vector<QStringList> copies;
    copies.reserve(selection.size());
    for (int frame : selection)
        copies.push_back(stored[size_t(frame)]);
    // Copies go after the last picked frame: picking {2,4} inserts the copies at 5 and 6 and shows
    // 5, the copy of 2.
    const int firstCopy = selection.back() + 1;
    stored.insert(stored.begin() + firstCopy, copies.begin(), copies.end());
    project_.SetModified(true);
    project_.ShowFrame(firstCopy, project_.LiveFrame().currentLayer());
    return int(copies.size());
}

bool ProjectEditor::RemoveFrames(const QString& stepName, const std::vector<int>& frames) {
    const int count = project_.FrameCount();
    const std::vector<int> selection = ValidFrameSelection(frames, count);
    if (selection.empty())
        return false;
    // Removing as many frames as there are would leave none.
    if (int(selection.size()) >= count) {
        project_.ReportProblem(kCouldNotDeleteFrameMessage);
        return false;
    }
    EditScope scope(project_, {stepName, {}});
    const int current = project_.CurrentFrame();
    // binary_search and lower_bound rely on the selection being ascending.
    const bool currentRemoved = std::binary_search(selection.begin(), selection.end(), current);
    int shown = current;
    if (currentRemoved) {
        // The live state of a removed frame is discarded; the frame that takes its place is shown.
        shown = selection.front();
    } else {
        project_.StoreCurrentFrame();
        // The number drops by the count of removed frames before it: showing 5 and removing {2,3}
        // shows 3.
        shown -= int(std::lower_bound(selection.begin(), selection.end(), current) - selection.begin());
    }
    std::vector<QStringList>& stored = project_.Frames();
    for (auto frame = selection.rbegin(); frame != selection.rend(); ++frame)
        stored.erase(stored.begin() + *frame);
    project_.SetModified(true);
    // Clamped when the last frames went: with 5 frames, removing {4,5} while showing 5 gives 4,
    // clamped to the new last frame 3.
    project_.ShowFrame(std::min(shown, project_.FrameCount()),
                       currentRemoved ? 0 : project_.LiveFrame().currentLayer());
    return true;
}

int ProjectEditor::SetFrameDelays(const QString& stepName, const std::vector<int>& frames, int delayMs) {
    const std::vector<int> selection = ValidFrameSelection(frames, project_.FrameCount());
    const SpinRange range = FindFrameFieldRule(QStringLiteral("E_Delay0"))->range;
    // The delay is kept within the range of the frame delay field's rule.
    delayMs = std::clamp(delayMs, range.min, range.max);
    EditScope scope(project_, {stepName, {}});
    // Stored so the shown frame's delay is edited in its entry and not overwritten by stale live
    // lines.
    project_.StoreCurrentFrame();
    int changed = 0;
    for (int frame : selection) {
        QStringList& lines = project_.Frames()[size_t(frame)];
        if (lines.isEmpty())
            continue;
        BackgroundValues values = DecodeBackgroundValues(lines.front());
        // Frames that already have this delay are not rewritten and not counted.
        if (values.delay == delayMs)
            continue;
        values.delay = delayMs;
        lines.front() = BuildBackgroundLine(values);
        ++changed;
    }
    if (changed > 0) {
        project_.SetModified(true);
        // The live frame takes its new line 0 from the stored frame.
        project_.ShowFrame(project_.CurrentFrame(), project_.LiveFrame().currentLayer());
    }
    return changed;
}

} // namespace morlo
