#include "widgets/run_with_progress.h"

#include "widgets/progress_window.h"

#include <QEventLoop>
#include <QPointer>
#include <atomic>
#include <exception>
#include <new>
#include <system_error>
#include <thread>

namespace morlo {

bool RunWithProgress(ProgressWindow& progress, const QString& caption, const BackgroundWork& work) {
    // One run at a time: the progress window is modal, so only a call that does not come from the user
    // (a timer) could get here while it shows.
    if (progress.running())
        return false;
    std::atomic<bool> cancel{false};
    // The work reports from the worker; the window takes each new percentage through its event queue.
    std::atomic<int> shown{-1};
    ProgressWindow* bar = &progress;
    ProgressReports report;
    report.percent = [bar, &shown](int percent) {
        if (shown.exchange(percent) != percent)
            QMetaObject::invokeMethod(
                bar, [bar, percent] { bar->setPercent(percent); }, Qt::QueuedConnection);
    };
    report.status = [bar](const QString& status) {
        QMetaObject::invokeMethod(
            bar, [bar, status] { bar->setStatus(status); }, Qt::QueuedConnection);
    };

    QEventLoop loop;
    const QMetaObject::Connection cancelled =
        QObject::connect(&progress, &ProgressWindow::cancelRequested, &loop, [&cancel] { cancel = true; });
    progress.start(caption);

    std::atomic<bool> done{false};
    std::thread worker;
    try {
        worker = std::thread([&] {
            work(report, cancel);
            done = true;
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        work(report, cancel); // no thread to be had: the run goes here, and the windows wait for it
    }
    if (worker.joinable()) {
        loop.exec();
        // The loop also ends when the application quits: the run is then stopped.
        if (!done)
            cancel = true;
        worker.join();
    }
    QObject::disconnect(cancelled);
    progress.finish();
    // Cancel pressed after the worker had finished cancels as well: the user never sees what was built.
    return !cancel;
}

} // namespace morlo
