#pragma once
// Thumbnails of a project's frames for the frame strip: each frame composed as the GIF composes it and
// scaled down. Thumbnails are kept by the lines they show, so a frame that is moved, copied or undone back
// to lines seen before finds its picture at once, and only frames with new lines are composed again.

#include "render/render_context.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <QStringList>
#include <vector>

namespace morlo {

// The size of a thumbnail of a frame of `frameSize` that fits `box`, keeping the frame's proportions; at
// least one pixel each way. An empty size for an empty frame or box.
QSize ThumbnailSize(QSize frameSize, QSize box);

// Frame `lines` composed over the frame area of `frameSize` and scaled smoothly to fit `box`; a null image
// when the frame cannot be drawn within the output bounds. Safe on any thread with a context of its own
// (see RenderContext::surfaces).
QImage ComposeThumbnail(const QStringList& lines, const RenderContext& context, QSize frameSize, QSize box);

// A frame whose thumbnail is to be composed.
struct ThumbnailRequest {
    int frame = 0;
    QStringList lines;
};

// Which frame shows which thumbnail, and which thumbnails are still to be composed.
class FrameThumbnails {
public:
    // Frames composed at another size (or to fit another box) are all composed again.
    void setGeometry(QSize frameSize, QSize box);
    QSize frameSize() const { return frameSize_; }
    QSize box() const { return box_; }

    // Takes the project's frames as they are now (entry 0 unused, as in Project::Frames). Returns the frame
    // numbers whose lines changed since the last call, whose label and picture are to be shown anew.
    std::vector<int> sync(const std::vector<QStringList>& frames);
    int frameCount() const { return int(frames_.size()) - 1; }
    const QStringList& lines(int frame) const;

    // The thumbnail of frame `frame`; null while it is still to be composed.
    QImage thumbnail(int frame) const;
    // Frames whose thumbnail is neither kept nor asked for yet, those from `first` to `last` (the ones on
    // show) first; they count as asked for from now on.
    std::vector<ThumbnailRequest> takeRequests(int first, int last);
    // Keeps the thumbnail composed for `lines` (the frame size and box given); returns the frames that show
    // it now. A picture composed for lines no frame holds any longer, or at an old size, is dropped.
    std::vector<int> store(const QStringList& lines, QSize frameSize, QSize box, const QImage& picture);
    // Forgets what was asked for: the next takeRequests asks again, in a new order.
    void forgetRequests() { pending_.clear(); }
    // Thumbnails asked for and not stored yet.
    int pendingCount() const { return int(pending_.size()); }

private:
    struct FrameEntry {
        QStringList lines;
        size_t key = 0;
    };
    struct Picture {
        QStringList lines;
        QImage image;
    };
    const Picture* find(const FrameEntry& entry) const;

    QSize frameSize_;
    QSize box_;
    std::vector<FrameEntry> frames_ = std::vector<FrameEntry>(1);
    QMultiHash<size_t, Picture> pictures_;
    QMultiHash<size_t, QStringList> pending_;
};

} // namespace morlo
