#include "app/editor_main.h"

#include "app/main_window.h"
#include "widgets/command_icons.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace {

// While the editor connects to the display: Qt's platform messages are held back, and a display that
// cannot be reached ends the program with one line and status 1 instead of Qt's abort.
QtMessageHandler previousHandler = nullptr;
void editorStartHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr,
                     "morlo: the editor needs a display, and none could be reached (DISPLAY=%s, "
                     "WAYLAND_DISPLAY=%s); the export commands run without one (morlo --help)\n",
                     qgetenv("DISPLAY").constData(), qgetenv("WAYLAND_DISPLAY").constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (context.category && QByteArray(context.category).startsWith("qt.qpa"))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

int morlo_run_editor(int& argc, char** argv, const QStringList& projects) {
    previousHandler = qInstallMessageHandler(editorStartHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(previousHandler);
    QApplication::setOrganizationName(QStringLiteral("Velmoran"));
    QApplication::setApplicationName(QStringLiteral("Morlo"));
    QApplication::setApplicationVersion(QStringLiteral("2.1"));
    // Matches the windows with the desktop entry, which is named after the application id (the app id on
    // Wayland).
    QApplication::setDesktopFileName(QStringLiteral("com.velmoran.Morlo"));
    // Every top-level window, the tool windows and dialogs included, carries the application icon.
    QApplication::setWindowIcon(morlo::CommandIcon(QStringLiteral("morlo")));
    morlo::MainWindowOptions options;
    options.arguments = projects;
    morlo::MainWindow window(std::move(options));
    window.show();
    return app.exec();
}
