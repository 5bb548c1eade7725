/*
 * Holds a project's frames as lists of object lines, with slot 0 left empty so that frame n sits
 * at frames_[n], and one live layer stack that shows the current frame. Moving between frames
 * first writes the live layers back into the current list through StoreCurrentFrame. ShowFrame
 * then draws the target list into the live stack and tells the observer. SetModified keeps the
 * caption's modified mark up to date.
 */
#include "document/project.h"

#include "document/editor_frame.h"
#include "document/frame_layers.h"
#include "document/project_history.h"
#include "model/default_lines.h"
#include "model/frame_texts.h"
#include "model/untitled_name.h"
#include "render/layer_renderer.h"

#include <algorithm>

namespace morlo {

Project::Project(ProjectObserver* observer) : observer_(observer) {
    history_ = std::make_unique<ProjectHistory>(*this);
}

Project::~Project() = default;

QString Project::Caption() const {
    return FileNameWithoutFolder(fileName_) + (modified_ ? QStringLiteral("*") : QString());
}

void Project::NewProject(const QStringList& openProjectPaths, const QString& samplesFolder) {
    isNew_ = true;
    modified_ = false;
    diskStamp_ = FileStamp();
    fileName_ = UntitledProjectPath(samplesFolder, openProjectPaths);
    // Slot 0 stays empty; a new project has one frame that holds only a background and a border.
    frames_.assign(2, QStringList());
    frames_[1] = {DefaultBackgroundLine(), DefaultBorderLine()};
    currentFrame_ = 1;
    liveFrame_.clearLayers();
    ShowFrame(1, 0);
}

void Project::LoadFrames(std::vector<QStringList> frames, const QString& fileName) {
    // A file with no frames still gets one empty frame, so FrameCount is at least 1 once slot 0 is
    // added.
    if (frames.empty()) {
        frames.emplace_back();
    }
    frames.insert(frames.begin(), QStringList());
    frames_ = std::move(frames);
    isNew_ = false;
    diskStamp_ = FileStamp();
    modified_ = false;
    fileName_ = fileName;
    currentFrame_ = 1;
    // ShowFrame keeps layers already drawn from the same lines, so clearing here keeps nothing
    // from the previous project's stack.
    liveFrame_.clearLayers();
    ShowFrame(1, 0);
}

void Project::MarkSaved(const QString& fileName) {
    fileName_ = fileName;
    isNew_ = false;
    SetModified(false);
}

void Project::SetMinMaxXY(int viewWidth, int viewHeight) {
    const Layer& frame = liveFrame_.layer(0);
    // Half the margin around a centred frame, negated: a view 800 wide with a frame 600 wide gives
    // minX_ = -100.
    minX_ = -((viewWidth - frame.effectiveWidth()) / 2);
    minY_ = -((viewHeight - frame.effectiveHeight()) / 2);
}

void Project::StoreCurrentFrame() {
    if (currentFrame_ < 1 || currentFrame_ > FrameCount()) {
        return;
    }
    // The live layers may hold edits not yet in the list, so their lines replace the frame's
    // stored lines.
    frames_[static_cast<size_t>(currentFrame_)] = FrameLinesOf(liveFrame_);
}

void Project::ShowFrame(int n, int layerToSelect) {
    if (n < 1 || n > FrameCount()) {
        return;
    }
    ProjectObserver& windows = observer();
    currentFrame_ = n;
    windows.frameShowStarted(n);
    windows.frameListChanged();

    // The layers whose pictures were drawn from the same lines are kept; another background (another frame
    // size, another colour) draws every layer again, as the border follows it.
    drawCurrentFrame(true);

    // Only a valid layerToSelect raises currentObjectChanged; any other value falls back to layer
    // 0 without that notification.
    const bool selectable = layerToSelect >= 0 && layerToSelect < liveFrame_.count();
    if (selectable) {
        liveFrame_.setCurrentLayer(layerToSelect);
        windows.currentObjectChanged();
    }
    liveFrame_.setCurrentLayer(selectable ? layerToSelect : 0);
    windows.frameShown(n);
}

void Project::ShowChangedLayers(int layerToSelect) {
    if (currentFrame_ < 1 || currentFrame_ > FrameCount())
        return;
    const QStringList& lines = frames_[static_cast<size_t>(currentFrame_)];
    // An empty frame or another background line (size or colour) may change every layer, so the
    // full ShowFrame path is taken. Otherwise only the changed layers are drawn and only their
    // area is reported.
    if (lines.isEmpty() || liveFrame_.layer(0).name != lines.first()) {
        ShowFrame(currentFrame_, layerToSelect);
        return;
    }
    ProjectObserver& windows = observer();
    windows.frameListChanged();
    const QRect changed = drawCurrentFrame(true);
    const bool selectable = layerToSelect >= 0 && layerToSelect < liveFrame_.count();
    liveFrame_.setCurrentLayer(selectable ? layerToSelect : 0);
    windows.currentObjectChanged();
    FrameAreaChanged(changed);
}

QRect Project::drawCurrentFrame(bool onlyChanged) {
    const EditorFrameDrawing drawn = DrawFrameForEditing(
        liveFrame_, frames_[static_cast<size_t>(currentFrame_)], renderContext_, onlyChanged, drawingBudget_);
    layersLeftOut_ = drawn.leftOut;
    // Once toldTooHeavy_ is set, later drawings that leave layers out only update layersLeftOut_
    // and are not reported again.
    if (drawn.leftOut > 0 && !toldTooHeavy_) {
        toldTooHeavy_ = true;
        observer().problemReported(texts_.frameTooHeavy);
    }
    return drawn.changed;
}

void Project::RepaintLayerAt(int index) {
    if (index < 0 || index >= liveFrame_.count())
        return;
    const QRect before = liveFrame_.layer(index).boundingRect();
    RepaintLayer(liveFrame_, index, renderContext_);
    // Both the old and the new bounds are reported, so the area the layer moved off is repainted
    // as well.
    FrameAreaChanged(before | liveFrame_.layer(index).boundingRect());
}

void Project::FrameAreaChanged(const QRect& area) {
    if (!area.isEmpty())
        observer().frameAreaChanged(area);
}

void Project::AddFrame() {
    if (currentFrame_ < 1) {
        return;
    }
    StoreCurrentFrame();
    const auto current = frames_.begin() + currentFrame_;
    // The current frame is stored first, so its copy holds the live edits; the copy goes right
    // after it and becomes the current frame.
    frames_.insert(current + 1, *current);
    ++currentFrame_;
    SetModified(true);
    ShowFrame(currentFrame_, liveFrame_.currentLayer());
}

bool Project::RemoveFrame() {
    if (currentFrame_ < 1) {
        return false;
    }
    if (FrameCount() == 1) {
        observer().problemReported(kCouldNotDeleteFrameMessage);
        return false;
    }
    // The live state of the removed frame is discarded, so it is not stored first.
    frames_.erase(frames_.begin() + currentFrame_);
    // Removing the last frame moves to the new last one: with 3 frames, removing frame 3 shows
    // frame 2.
    currentFrame_ = std::min(currentFrame_, FrameCount());
    SetModified(true);
    ShowFrame(currentFrame_, 0);
    return true;
}

void Project::ReverseFrames() {
    if (currentFrame_ < 1 || FrameCount() <= 1) {
        return;
    }
    StoreCurrentFrame();
    // Slot 0 is left in place. The current number does not change, so with 5 frames, frame 2 now
    // shows what was frame 4.
    std::reverse(frames_.begin() + 1, frames_.end());
    SetModified(true);
    ShowFrame(currentFrame_, 0);
}

void Project::GoToFrame(int target) {
    if (currentFrame_ < 1 || target == currentFrame_ || target < 1 || target > FrameCount()) {
        return;
    }
    StoreCurrentFrame();
    currentFrame_ = target;
    // The current layer index carries over to the target frame; ShowFrame falls back to layer 0
    // when that frame has fewer layers.
    ShowFrame(target, liveFrame_.currentLayer());
}

void Project::NextFrame() {
    GoToFrame(currentFrame_ + 1);
}

void Project::PreviousFrame() {
    GoToFrame(currentFrame_ - 1);
}

void Project::FirstFrame() {
    GoToFrame(1);
}

void Project::LastFrame() {
    GoToFrame(FrameCount());
}

void Project::ChangeFrame(int frame) {
    GoToFrame(frame);
}

QString Project::AcceptFrameNumberText(const QString& typed) {
    GoToFrame(ParseFrameNumberText(typed, texts_.frameWord));
    // The box text comes from the current frame even when the typed text names no valid frame, so
    // the box then goes back to the frame still shown.
    return FrameNumberBoxText(texts_.frameWord, currentFrame_);
}

void Project::SetModified(bool modified) {
    modified_ = modified;
    // The observer hears of the caption only once the project has a file name.
    if (!fileName_.isEmpty()) {
        observer().captionChanged(Caption());
    }
}

} // namespace morlo
