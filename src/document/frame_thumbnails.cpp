/*
 * Keeps, for each frame, the lines it shows and a hash key of them, and holds composed pictures in
 * a multi-hash keyed the same way and matched by the lines themselves. sync records the frames'
 * current lines and reports which changed; takeRequests hands out frames with neither a picture
 * nor a pending request and marks them pending; store takes a composed picture back, clears it
 * from pending and keeps it when the geometry still matches and some frame shows those lines.
 * setGeometry empties both pictures and pending requests whenever the size or box changes.
 */
#include "document/frame_thumbnails.h"

#include "document/output_frame.h"
#include "render/layer_stack.h"

#include <QSet>
#include <algorithm>

namespace morlo {

QSize ThumbnailSize(QSize frameSize, QSize box) {
    if (frameSize.isEmpty() || box.isEmpty())
        return {};
    // QSize::scaled works in integers, so a thin frame can lose a side: 4000 by 10 in a 100 by 100
    // box gives 100 by 0, raised here to 100 by 1.
    const QSize scaled = frameSize.scaled(box, Qt::KeepAspectRatio);
    return {std::max(scaled.width(), 1), std::max(scaled.height(), 1)};
}

QImage ComposeThumbnail(const QStringList& lines, const RenderContext& context, QSize frameSize, QSize box) {
    const QSize size = ThumbnailSize(frameSize, box);
    if (size.isEmpty())
        return {};
    LayerStack view;
    view.tag = 1;
    const QImage frame = ComposeOutputFrame(view, lines, context, frameSize);
    // The target size already keeps the proportions, so the exact size is forced rather than
    // fitted again.
    return frame.isNull() ? QImage() : frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void FrameThumbnails::setGeometry(QSize frameSize, QSize box) {
    if (frameSize == frameSize_ && box == box_)
        return;
    frameSize_ = frameSize;
    box_ = box;
    // Pictures composed at the old geometry are dropped here, and any still on their way are
    // refused by store.
    pictures_.clear();
    pending_.clear();
}

std::vector<int> FrameThumbnails::sync(const std::vector<QStringList>& frames) {
    std::vector<int> changed;
    // At least the unused entry 0 stays, so an empty project gives frameCount 0 rather than -1.
    const size_t count = std::max<size_t>(frames.size(), 1);
    if (frames_.size() != count)
        frames_.resize(count);
    // New entries from resize have key 0, so every added frame is reported as changed.
    for (size_t frame = 1; frame < count; ++frame) {
        FrameEntry& entry = frames_[frame];
        // Lines handed over unchanged share their data, which compares at once.
        if (entry.key != 0 && entry.lines == frames[frame])
            continue;
        entry.lines = frames[frame];
        // Different lines can share a key, so find and store also compare the lines.
        entry.key = qHash(entry.lines) | 1; // never 0, which marks an entry not filled yet
        changed.push_back(int(frame));
    }
    if (!changed.empty()) {
        // Pictures that no frame shows any more are dropped once they outnumber the frames.
        if (size_t(pictures_.size()) > 2 * count + 16) {
            QSet<size_t> shown;
            for (const FrameEntry& entry : frames_)
                shown.insert(entry.key);
            for (auto it = pictures_.begin(); it != pictures_.end();)
                it = shown.contains(it.key()) ? std::next(it) : pictures_.erase(it);
        }
    }
    return changed;
}

const QStringList& FrameThumbnails::lines(int frame) const {
    static const QStringList none;
    // A reference to a static empty list is returned out of range, so callers never get a dangling
    // reference.
    return frame >= 1 && frame < int(frames_.size()) ? frames_[size_t(frame)].lines : none;
}

const FrameThumbnails::Picture* FrameThumbnails::find(const FrameEntry& entry) const {
    // Equal keys sit next to each other in a QMultiHash, so the walk stops at the first other key.
    for (auto it = pictures_.find(entry.key); it != pictures_.end() && it.key() == entry.key; ++it) {
        if (it->lines == entry.lines)
            return &*it;
    }
    return nullptr;
}

QImage FrameThumbnails::thumbnail(int frame) const {
    if (frame < 1 || frame >= int(frames_.size()))
        return {};
    const Picture* picture = find(frames_[size_t(frame)]);
    return picture ? picture->image : QImage();
}

std::vector<ThumbnailRequest> FrameThumbnails::takeRequests(int first, int last) {
    std::vector<ThumbnailRequest> requests;
    const int count = frameCount();
    // With 20 frames, first 5 and last 8, frames 5 to 8 are asked first, then 1 to 4 and 9 to 20;
    // with no frames both loops end at once.
    first = std::clamp(first, 1, std::max(count, 1));
    last = std::clamp(last, first, std::max(count, 1));
    const auto ask = [&](int frame) {
        const FrameEntry& entry = frames_[size_t(frame)];
        if (entry.key == 0 || find(entry) || pending_.contains(entry.key, entry.lines))
            return;
        pending_.insert(entry.key, entry.lines);
        requests.push_back({frame, entry.lines});
    };
    for (int frame = first; frame <= last && frame <= count; ++frame)
        ask(frame);
    for (int frame = 1; frame <= count; ++frame) {
        if (frame < first || frame > last)
            ask(frame);
    }
    return requests;
}

std::vector<int> FrameThumbnails::store(const QStringList& lines, QSize frameSize, QSize box,
                                        const QImage& picture) {
    // The same key formula as sync, so a returned picture meets the entries it was asked for.
    const size_t key = qHash(lines) | 1;
    // Removed from pending even when refused, so pendingCount does not keep old requests.
    pending_.remove(key, lines);
    if (frameSize != frameSize_ || box != box_)
        return {};
    std::vector<int> showing;
    for (size_t frame = 1; frame < frames_.size(); ++frame) {
        if (frames_[frame].key == key && frames_[frame].lines == lines)
            showing.push_back(int(frame));
    }
    // Kept once for all frames sharing these lines; the frames are returned even when an equal
    // picture was already kept.
    if (!showing.empty() && !find(frames_[size_t(showing.front())]))
        pictures_.insert(key, {lines, picture});
    return showing;
}

} // namespace morlo
