#pragma once
// The project of one project window: its frames as lists of object lines, its file name and state, and the
// editing stack LiveFrame on which exactly one frame is live. While a frame is shown, the layers of
// LiveFrame, not its entry in Frames, are the truth; StoreCurrentFrame writes them back before anything
// leaves the frame or reads the whole project. Windows learn of what the operations do through a
// ProjectObserver.

#include "document/output_frame.h"
#include "document/project_observer.h"
#include "document/project_texts.h"
#include "model/file_stamp.h"
#include "render/layer_stack.h"
#include "render/render_context.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace morlo {

class ProjectHistory;

class Project {
public:
    // `observer` may be null and must outlive the project otherwise. A new document has no frames
    // (CurrentFrame 0) until NewProject or LoadFrames; the frame operations do nothing until then.
    explicit Project(ProjectObserver* observer = nullptr);
    ~Project();
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    // Fields.
    const QString& FileName() const { return fileName_; }
    bool IsNew() const { return isNew_; }
    bool Modified() const { return modified_; }
    int FrameCount() const { return static_cast<int>(frames_.size()) - 1; }
    int CurrentFrame() const { return currentFrame_; } // 1 to FrameCount; 0 before the project has frames
    // Entry 0 is a scratch list; entries 1 to FrameCount are the frames. The entry of the current frame is
    // stale while the frame is live (see StoreCurrentFrame). Callers that change lists through the mutable
    // accessor keep every frame's list aligned by line index and must not remove the current frame.
    const std::vector<QStringList>& Frames() const { return frames_; }
    std::vector<QStringList>& Frames() { return frames_; }
    int MinX() const { return minX_; }
    int MinY() const { return minY_; }
    void SetMinX(int x) { minX_ = x; }
    void SetMinY(int y) { minY_ = y; }
    // The frame is shown centred in a view of the given size: MinX and MinY become the frame coordinates of
    // the view's top-left corner, -((view - frame) div 2) with the division truncated toward zero; negative
    // when the view is larger than the frame. The frame size is that of layer 0 of LiveFrame.
    void SetMinMaxXY(int viewWidth, int viewHeight);
    LayerStack& LiveFrame() { return liveFrame_; }
    const LayerStack& LiveFrame() const { return liveFrame_; }

    // What drawing needs (picture folder, callbacks), and the texts of the current language.
    void SetRenderContext(const RenderContext& context) { renderContext_ = context; }
    const RenderContext& GetRenderContext() const { return renderContext_; }
    void SetTexts(const ProjectTexts& texts) { texts_ = texts; }
    const ProjectTexts& Texts() const { return texts_; }

    // The bounds of drawing one frame (those of output by default); the layers beyond them are shown
    // without their pictures, and the windows are told so once per project.
    void SetDrawingBudget(const FrameBudget& budget) { drawingBudget_ = budget; }
    // Layers of the shown frame left without their pictures by the bounds.
    int LayersLeftOut() const { return layersLeftOut_; }

    // The window caption: the file name without folder, "*" appended while modified.
    QString Caption() const;

    // Makes this an unmodified new project of one default frame under the placeholder path
    // `samplesFolder`/untitled-N.mrp, N the smallest number not used by `openProjectPaths` (the file names
    // of the other open projects), and shows frame 1.
    void NewProject(const QStringList& openProjectPaths, const QString& samplesFolder);
    // Makes this an unmodified project read from `fileName` and shows frame 1. `frames` holds frame 1 first;
    // an empty vector is taken as one empty frame.
    void LoadFrames(std::vector<QStringList> frames, const QString& fileName);
    // After a successful save under `fileName`: not new, not modified.
    void MarkSaved(const QString& fileName);
    // A project brought back from a recovery file keeps the new state it had (a new project is saved to
    // its placeholder path like any new one).
    void SetNew(bool isNew) { isNew_ = isNew; }
    // The file as it was when the project was last read from it or written to it (missing for a new
    // project); saving over a file that differs from it asks first.
    const FileStamp& DiskStamp() const { return diskStamp_; }
    void SetDiskStamp(const FileStamp& stamp) { diskStamp_ = stamp; }

    // Copies the layers' lines of LiveFrame into the current frame's entry.
    void StoreCurrentFrame();
    // Shows frame n on LiveFrame (n from 1 to FrameCount, otherwise nothing happens) and makes layer
    // `layerToSelect` current, or layer 0 when it does not exist. Does not store the frame that was live.
    void ShowFrame(int n, int layerToSelect);
    // The shown frame's lines were replaced under the editing stack (undo, redo): only the layers whose
    // lines differ are drawn again and only the areas they cover composed again, then `layerToSelect` is
    // selected. A changed line 0 (frame size, background) shows the whole frame again.
    void ShowChangedLayers(int layerToSelect);

    // Redraws layer `index` of LiveFrame from its line (the layer's name) and tells the windows which part of
    // the frame changed: where the layer was and where it is now. Does nothing for a bad index.
    void RepaintLayerAt(int index);
    // Tells the windows that `area` of the live frame changed (frame coordinates).
    void FrameAreaChanged(const QRect& area);

    // Inserts a copy of the current frame after it and shows the copy.
    void AddFrame();
    // Removes the current frame and shows the one that follows it, or the new last frame. Refused with
    // kCouldNotDeleteFrameMessage when it is the only frame; returns whether a frame was removed.
    bool RemoveFrame();
    // Reverses the frame order; the frame now at the current number is shown.
    void ReverseFrames();

    // Navigation: each stores the live frame and shows its target with the same layer selected; a target
    // equal to CurrentFrame or outside 1 to FrameCount does nothing.
    void NextFrame();
    void PreviousFrame();
    void FirstFrame();
    void LastFrame();
    void ChangeFrame(int frame);
    // Text accepted in the frame number box. Returns the text the box shows afterwards ("Frame 7"): the
    // typed text never stays in the box.
    QString AcceptFrameNumberText(const QString& typed);

    // The undo history of the project's content. Edits reach it through ProjectEditor (one named step per
    // edit); opening, saving and recovering a project reset or mark it.
    ProjectHistory& History() { return *history_; }

    // Sets Modified and updates the caption (when there is a file name). Edits set it; the history clears
    // it again when undoing or redoing comes back to the state last saved.
    void SetModified(bool modified);
    // Tells the project's observer that an operation could not be done, and why.
    void ReportProblem(const QString& message) { observer().problemReported(message); }

private:
    void GoToFrame(int target);
    // Draws the lines of the current frame on LiveFrame within the bounds; returns the area that changed.
    QRect drawCurrentFrame(bool onlyChanged);
    ProjectObserver& observer() { return observer_ ? *observer_ : nullObserver_; }

    ProjectObserver* observer_;
    ProjectObserver nullObserver_;
    RenderContext renderContext_;
    FrameBudget drawingBudget_;
    int layersLeftOut_ = 0;
    bool toldTooHeavy_ = false;
    ProjectTexts texts_;
    QString fileName_;
    bool isNew_ = false;
    FileStamp diskStamp_;
    bool modified_ = false;
    int currentFrame_ = 0;
    std::vector<QStringList> frames_ = std::vector<QStringList>(1); // the scratch entry only
    int minX_ = 0;
    int minY_ = 0;
    LayerStack liveFrame_;
    std::unique_ptr<ProjectHistory> history_; // last: it reads the project when it starts
};

} // namespace morlo
