#include "app/output_run.h"

#include "app/progress_window.h"
#include "app/project_window.h"

#include <QEventLoop>
#include <QPointer>
#include <atomic>
#include <exception>
#include <new>
#include <system_error>
#include <thread>

namespace morlo {

namespace {

CreateGifResult cancelledResult() {
    CreateGifResult result;
    result.cancelled = true;
    return result;
}

} // namespace

bool RunWithProgress(ProgressWindow& progress, const QString& caption, const BackgroundWork& work) {
    // One run at a time: the progress window is modal, so only a call that does not come from the user
    // (a timer) could get here while it shows.
    if (progress.running())
        return false;
    std::atomic<bool> cancel{false};
    // The work reports from the worker; the window takes each new percentage through its event queue.
    std::atomic<int> shown{-1};
    ProgressWindow* bar = &progress;
    const std::function<void(int)> report = [bar, &shown](int percent) {
        if (shown.exchange(percent) != percent)
            QMetaObject::invokeMethod(
                bar, [bar, percent] { bar->setPercent(percent); }, Qt::QueuedConnection);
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

CreateGifResult RunOutput(ProgressWindow& progress, ProjectWindow& window, GifOutput& output,
                          TempFolder& temp, const QString& caption, CreateGifRequest request) {
    if (progress.running())
        return cancelledResult();
    const QPointer<ProjectWindow> project(&window);

    const OutputSource source = TakeOutputSource(window.project(), temp, request.mode);
    BuiltOutput built;
    const bool finished =
        RunWithProgress(progress, caption, [&](const std::function<void(int)>& report, const auto& cancel) {
            request.cancel = &cancel;
            request.progress = report;
            try {
                BuildOutput(source, request, built);
            } catch (const std::bad_alloc&) {
                built.result = CreateGifResult{};
                built.result.error = QStringLiteral("There is not enough memory to build the frames.");
            } catch (const std::exception& e) {
                built.result = CreateGifResult{};
                built.result.error =
                    QStringLiteral("The frames could not be built: %1").arg(QString::fromUtf8(e.what()));
            }
        });
    if (!finished) {
        built.result = cancelledResult();
        built.image.ClearImage();
        built.transparentColour.reset();
        built.source.reset();
    }
    if (!project) {
        for (const QString& file : built.frameFiles)
            temp.AddToTempList(file);
        return cancelledResult();
    }
    return ApplyBuiltOutput(window.project(), output, temp, built);
}

} // namespace morlo
