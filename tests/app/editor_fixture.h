#pragma once
// The editor as the window tests start it: a main window whose temporary folder, samples and folder of new
// projects ("documents") lie in the test's own folder, shown; and the lines of a project's frames as they
// stand, live frame included.

#include "app/main_window.h"
#include "app/project_window.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace morlo::test {

inline std::unique_ptr<MainWindow> StartEditor(const QTemporaryDir& dir, MainWindowOptions options = {}) {
    options.tempBase = dir.filePath("temp");
    options.samplesFolder = dir.filePath("samples");
    if (options.documentsFolder.isEmpty())
        options.documentsFolder = dir.filePath("documents");
    // Unsaved work of the tests goes to their own folder, never to the user's.
    if (options.recoveryFolder.isEmpty())
        options.recoveryFolder = dir.filePath("recovery");
    QDir().mkpath(options.tempBase);
    QDir().mkpath(options.samplesFolder);
    auto window = std::make_unique<MainWindow>(std::move(options));
    window->show();
    return window;
}

inline Project& ActiveProject(MainWindow& main) {
    return main.activeProjectWindow()->project();
}

// Frame `number` of the active project (the shown frame when 0), its live layers stored first.
inline QStringList FrameLines(MainWindow& main, int number = 0) {
    Project& project = ActiveProject(main);
    project.StoreCurrentFrame();
    return project.Frames()[size_t(number > 0 ? number : project.CurrentFrame())];
}

} // namespace morlo::test
