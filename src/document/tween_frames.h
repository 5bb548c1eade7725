#pragma once
// Tweening a project between two key frames: in-between frames inserted between them, or the frames
// already between them filled, each with the lines the tween rules give (model/tween_rules.h).

#include "model/tween_rules.h"

#include <utility>

namespace morlo {

class Project;

struct TweenRequest {
    int startFrame = 1; // key frames, from 1, startFrame < endFrame
    int endFrame = 2;
    // Insert this many in-between frames right after the start frame (so before any frames that already
    // lie between the key frames); ignored when fillBetween is set.
    int inBetween = 1;
    // Fill the frames already between the key frames instead of inserting any.
    bool fillBetween = false;
    Easing easing = Easing::Linear;
};

enum class TweenRefusal {
    None,
    KeyFrames,      // the key frames are not two frames of the project, the start before the end
    NothingBetween, // filling, but no frame lies between the key frames
    NoInBetween,    // inserting, but fewer than one in-between frame asked
    TooManyFrames,  // the frames inserted would pass the frame limit
};

// The key frames the dialog proposes when the user is on frame `current`: it and the frame after it, or,
// on the last frame, the frame before it and it.
std::pair<int, int> DefaultTweenKeys(int frameCount, int current);

// Whether a project of `frameCount` frames can take `request`.
TweenRefusal CheckTween(int frameCount, const TweenRequest& request);

struct TweenOutcome {
    TweenRefusal refusal = TweenRefusal::None;
    int framesWritten = 0; // in-between frames inserted or filled
    int keysWritten = 0;   // keys they received from the tween, all frames together
};

// Runs the tween on the project's frames (the live frame stored first) and shows the first in-between
// frame. Nothing changes when the request is refused.
TweenOutcome TweenFrames(Project& project, const TweenRequest& request);

} // namespace morlo
