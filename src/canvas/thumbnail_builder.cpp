#include "canvas/thumbnail_builder.h"

#include "document/frame_thumbnails.h"

#include <QMetaObject>

namespace morlo {

ThumbnailBuilder::ThumbnailBuilder(QObject* parent) : QObject(parent) {
    // One worker: the other core stays with the window.
    pool_.setMaxThreadCount(1);
}

ThumbnailBuilder::~ThumbnailBuilder() {
    stopped_->store(true);
    queue_.clear();
    pool_.waitForDone();
}

void ThumbnailBuilder::setContext(const RenderContext& context) {
    context_ = context;
    // The worker draws on surfaces of its own and reports to nobody: the window's callbacks belong to its
    // thread.
    context_.surfaces = MakeScratchSurfaces();
    context_.objectListChanged = {};
    context_.pictureRefused = {};
}

void ThumbnailBuilder::request(const QStringList& lines, QSize frameSize, QSize box) {
    queue_.push_back({lines, frameSize, box});
    startNext();
}

void ThumbnailBuilder::startNext() {
    if (running_ || queue_.empty())
        return;
    running_ = true;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    // A copy of the context per job: the surfaces it shares are only used by this one worker, one job
    // after the other.
    const RenderContext context = context_;
    const std::shared_ptr<std::atomic<bool>> stopped = stopped_;
    ThumbnailBuilder* self = this; // alive until the worker is done: the destructor waits for it
    pool_.start([job = std::move(job), context, stopped, self] {
        if (stopped->load())
            return;
        const QImage picture = ComposeThumbnail(job.lines, context, job.frameSize, job.box);
        if (stopped->load())
            return;
        // Queued to the builder's thread; a queued call is dropped with the builder when it is gone by then.
        QMetaObject::invokeMethod(
            self,
            [self, job, picture] {
                self->running_ = false;
                emit self->built(job.lines, job.frameSize, job.box, picture);
                self->startNext();
            },
            Qt::QueuedConnection);
    });
}

} // namespace morlo
