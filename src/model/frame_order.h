#pragma once
// Moving and picking frames by number (from 1), as the frame strip does: plain rules over frame numbers,
// used by the project's editor and tested without a project.

#include <vector>

namespace morlo {

// `frames` sorted, without repeats and without numbers outside 1 to `frameCount`.
std::vector<int> ValidFrameSelection(const std::vector<int>& frames, int frameCount);

// The order of the frames after the frames `moved` (a valid selection) are taken out and put back, in
// their order, before frame `insertBefore` (frameCount + 1: after the last). Entry i holds the number, in
// the old order, of the frame that becomes frame i + 1. The order is unchanged when nothing moves.
std::vector<int> OrderAfterMove(int frameCount, const std::vector<int>& moved, int insertBefore);

// Where frame `frame` (old number) is after a move that gave `order`; 0 when it is not there.
int NewFrameNumber(const std::vector<int>& order, int frame);

} // namespace morlo
