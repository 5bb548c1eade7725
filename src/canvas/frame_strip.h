#pragma once
// The frame strip under the canvas: one thumbnail per frame with its number and delay, the shown frame
// marked. A click shows a frame, Shift and Ctrl pick several, dragging picked frames moves them, and the
// context menu (built by the window) acts on the picked frames. Thumbnails are composed off the window's
// thread and only for frames whose lines changed.

#include "canvas/thumbnail_builder.h"
#include "document/frame_thumbnails.h"
#include "lang/shown_texts.h"

#include <QListView>
#include <QTimer>
#include <vector>

namespace morlo {

class Project;
class FrameStripModel;

struct FrameStripTexts {
    // The texts of `shown` (English by default).
    explicit FrameStripTexts(const ShownTexts& shown = EnglishTexts());

    QString name;  // the strip's accessible name
    QString delay; // under each thumbnail; %d: the delay in milliseconds
    QString frame; // a frame's accessible name and hint; %n: its number, %d: its delay
};

class FrameStrip : public QListView {
    Q_OBJECT
public:
    // `project` has its render context already: the worker takes a copy of it here.
    explicit FrameStrip(Project& project, QWidget* parent = nullptr);
    ~FrameStrip() override;

    void setTexts(const FrameStripTexts& texts);
    // Picked frames, by number from 1, in order; the shown frame when nothing is picked.
    std::vector<int> selectedFrames();
    // Picks the frames from `first` to `last` and scrolls to `last`.
    void selectFrames(int first, int last);
    // Marks `frame` as the one on show (during playback: the frame playing) without picking it.
    void markFrame(int frame);

    // The project changed: labels and thumbnails follow soon after, once a burst of changes is over.
    void scheduleRefresh();
    // Takes the project's frames now.
    void refresh();
    // True while thumbnails are still being composed.
    bool thumbnailsPending() const { return builder_.busy() || thumbnails_.pendingCount() > 0; }
    const FrameThumbnails& thumbnails() const { return thumbnails_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The user picked frame `frame` to show (a click, or the arrow keys in the strip).
    void frameChosen(int frame);
    // Frames dragged within the strip and dropped before frame `insertBefore`.
    void framesDropped(const std::vector<int>& frames, int insertBefore);
    // The strip's menu, to show at `globalPosition`; `fromKeyboard` when the Menu key or Shift+F10 asked.
    void menuRequested(const QPoint& globalPosition, bool fromKeyboard);

protected:
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Where a drop at `position` puts the dragged frames: the number of the frame they go before.
    int dropTarget(const QPoint& position) const;
    void requestThumbnails();
    void showThumbnail(const QStringList& lines, QSize frameSize, QSize box, const QImage& picture);
    // The box a thumbnail of a frame of `frameSize` is fitted into.
    QSize thumbnailBox(QSize frameSize) const;

    Project& project_;
    FrameStripTexts texts_;
    FrameThumbnails thumbnails_;
    ThumbnailBuilder builder_;
    FrameStripModel* model_;
    QTimer refreshTimer_;
    QTimer priorityTimer_;
    bool following_ = false; // true while the strip follows the project, not the user
};

} // namespace morlo
