/*
 * Cleans frame selections and computes the renumbering that a drag in the frame strip produces;
 * OrderAfterMove cleans its selection first, and NewFrameNumber looks frames up in its result.
 */
#include "model/frame_order.h"

#include <algorithm>

namespace morlo {

std::vector<int> ValidFrameSelection(const std::vector<int>& frames, int frameCount) {
    std::vector<int> valid;
    for (int frame : frames) {
        if (frame >= 1 && frame <= frameCount)
            valid.push_back(frame);
    }
    std::sort(valid.begin(), valid.end());
    valid.erase(std::unique(valid.begin(), valid.end()), valid.end());
    return valid;
}

std::vector<int> OrderAfterMove(int frameCount, const std::vector<int>& moved, int insertBefore) {
    const std::vector<int> selection = ValidFrameSelection(moved, frameCount);
    // Targets outside the range are clamped: 0 acts as 1, and anything beyond frameCount + 1 puts
    // the moved frames last.
    insertBefore = std::clamp(insertBefore, 1, std::max(frameCount + 1, 1));
    std::vector<int> order;
    order.reserve(size_t(std::max(frameCount, 0)));
    const auto isMoved = [&](int frame) {
        return std::binary_search(selection.begin(), selection.end(), frame);
    };
    // Running to frameCount + 1 allows insertion after the last frame. For example, 5 frames with
    // moved {2,4} and insertBefore 1 give 2, 4, 1, 3, 5.
    for (int frame = 1; frame <= frameCount + 1; ++frame) {
        if (frame == insertBefore)
            order.insert(order.end(), selection.begin(), selection.end());
        if (frame <= frameCount && !isMoved(frame))
            order.push_back(frame);
    }
    return order;
}

int NewFrameNumber(const std::vector<int>& order, int frame) {
    const auto found = std::find(order.begin(), order.end(), frame);
    // This is a linear search: in the order 2, 4, 1, 3, 5, old frame 1 is at index 2 and becomes
    // frame 3.
    return found == order.end() ? 0 : int(found - order.begin()) + 1;
}

} // namespace morlo
