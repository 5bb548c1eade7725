#pragma once
// Composes frame thumbnails on a worker thread, one at a time, so that the window stays responsive while a
// long project's strip fills in. Results come back on the thread the builder lives on.

#include "render/render_context.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <deque>
#include <memory>

namespace morlo {

class ThumbnailBuilder : public QObject {
    Q_OBJECT
public:
    explicit ThumbnailBuilder(QObject* parent = nullptr);
    // Waits for the thumbnail being composed, if any; the others are dropped.
    ~ThumbnailBuilder() override;

    // The program around the frames; callbacks are not called from the worker.
    void setContext(const RenderContext& context);
    // Queues the frame of `lines` for composing at `frameSize`, scaled to fit `box`.
    void request(const QStringList& lines, QSize frameSize, QSize box);
    // Drops everything queued and not started yet.
    void clearQueue() { queue_.clear(); }
    // True while a thumbnail is queued or being composed.
    bool busy() const { return running_ || !queue_.empty(); }

signals:
    void built(const QStringList& lines, QSize frameSize, QSize box, const QImage& picture);

private:
    struct Job {
        QStringList lines;
        QSize frameSize;
        QSize box;
    };
    void startNext();

    RenderContext context_;
    std::deque<Job> queue_;
    bool running_ = false;
    std::shared_ptr<std::atomic<bool>> stopped_ = std::make_shared<std::atomic<bool>>(false);
    QThreadPool pool_;
};

} // namespace morlo
