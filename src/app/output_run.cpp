/*
 * Wraps one output run for the user-interface thread. TakeOutputSource reads the project here,
 * BuildOutput runs inside RunWithProgress with the request's cancel, percent and status hooks, and
 * ApplyBuiltOutput writes the result back. Exceptions thrown by the build become an error result
 * instead of leaving the worker.
 */
#include "app/output_run.h"

#include "app/project_window.h"
#include "widgets/progress_window.h"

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

CreateGifResult RunOutput(ProgressWindow& progress, ProjectWindow& window, GifOutput& output,
                          TempFolder& temp, const QString& caption, CreateGifRequest request) {
    // A run that is already showing progress counts as cancelled, so calls never nest.
    if (progress.running())
        return cancelledResult();
    const QPointer<ProjectWindow> project(&window);

    const OutputSource source = TakeOutputSource(window.project(), temp, request.mode);
    BuiltOutput built;
    const bool finished =
        RunWithProgress(progress, caption, [&](const ProgressReports& report, const auto& cancel) {
            request.cancel = &cancel;
            request.progress = report.percent;
            request.status = report.status;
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
    // When RunWithProgress reports that the run did not finish, what was built is discarded, so
    // ApplyBuiltOutput leaves the output and the project untouched.
    if (!finished) {
        built.result = cancelledResult();
        built.image.ClearImage();
        built.transparentColour.reset();
        built.source.reset();
    }
    // With the window gone, the frame files already written go onto the temporary folder's list
    // instead of being applied.
    if (!project) {
        for (const QString& file : built.frameFiles)
            temp.AddToTempList(file);
        return cancelledResult();
    }
    return ApplyBuiltOutput(window.project(), output, temp, built);
}

} // namespace morlo
