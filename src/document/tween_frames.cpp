/*
 * Validates a tween request and then runs it on the project's frame list. CheckTween refuses bad
 * key frames or counts before anything changes. TweenFrames stores the live frame and builds every
 * in-between frame from copies of the two key frames. It then either overwrites the frames between
 * the keys or inserts the new ones after the start key.
 */
#include "document/tween_frames.h"

#include "document/project.h"
#include "model/limits.h"

#include <algorithm>

namespace morlo {

std::pair<int, int> DefaultTweenKeys(int frameCount, int current) {
    // Example: with 5 frames and current 5, start is 4 and the keys are (4, 5). A single frame
    // gives (1, 1), which CheckTween refuses.
    const int start = std::clamp(current, 1, std::max(1, frameCount - 1));
    return {start, std::min(start + 1, std::max(frameCount, 1))};
}

TweenRefusal CheckTween(int frameCount, const TweenRequest& request) {
    if (request.startFrame < 1 || request.endFrame > frameCount || request.startFrame >= request.endFrame)
        return TweenRefusal::KeyFrames;
    if (request.fillBetween)
        return request.endFrame - request.startFrame < 2 ? TweenRefusal::NothingBetween : TweenRefusal::None;
    if (request.inBetween < 1)
        return TweenRefusal::NoInBetween;
    // Compared as a difference so that frameCount + inBetween cannot overflow.
    if (request.inBetween > limits::kMaxFrames - frameCount)
        return TweenRefusal::TooManyFrames;
    return TweenRefusal::None;
}

TweenOutcome TweenFrames(Project& project, const TweenRequest& request) {
    TweenOutcome outcome;
    outcome.refusal = CheckTween(project.FrameCount(), request);
    if (outcome.refusal != TweenRefusal::None)
        return outcome;
    // The live frame is stored first so that its edits are in Frames() when the key frames are
    // read.
    project.StoreCurrentFrame();
    std::vector<QStringList>& frames = project.Frames();
    const QStringList from = frames[size_t(request.startFrame)];
    const QStringList to = frames[size_t(request.endFrame)];
    // Filling between keys 2 and 6 gives 3 steps, for frames 3 to 5.
    const int count = request.fillBetween ? request.endFrame - request.startFrame - 1 : request.inBetween;
    std::vector<QStringList> tweened;
    tweened.reserve(size_t(count));
    for (int step = 1; step <= count; ++step) {
        const QStringList existing =
            request.fillBetween ? frames[size_t(request.startFrame + step)] : QStringList();
        TweenedFrame frame = TweenFrame(from, to, request.easing, step, count, existing);
        outcome.keysWritten += frame.keysWritten;
        tweened.push_back(std::move(frame.lines));
    }
    // Every tweened frame is built before the list changes, and is then moved over or inserted in
    // order starting right after the start key.
    const auto first = frames.begin() + request.startFrame + 1;
    if (request.fillBetween)
        std::move(tweened.begin(), tweened.end(), first);
    else
        frames.insert(first, std::make_move_iterator(tweened.begin()),
                      std::make_move_iterator(tweened.end()));
    outcome.framesWritten = count;
    project.SetModified(true);
    project.ShowFrame(request.startFrame + 1, project.LiveFrame().currentLayer());
    return outcome;
}

} // namespace morlo
