// Morlo's command line: the editor, or a headless export.

#include "app/command_line.h"
#include "app/headless_commands.h"
#include "app/main_window.h"
#include "app/program_folders.h"
#include "widgets/command_icons.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// Headless runs keep standard error for their own one-line reports: Qt's note about a missing runtime
// folder, which the offscreen platform does not need, is dropped.
void headlessMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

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

bool noDisplay() {
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// A headless command has written its files and removed its temporary ones when it returns. The process then
// leaves at once: taking Qt's application object, its fonts and caches down piece by piece costs more than
// the rest of a small export, and nothing of it outlives the process. Sanitizer builds take the ordinary
// way out, so that their leak check still runs.
[[noreturn]] void leaveHeadless(int code) {
    std::fflush(stdout);
    std::fflush(stderr);
#if defined(__SANITIZE_ADDRESS__)
    std::exit(code);
#else
    std::_Exit(code);
#endif
}

int usageError(const QString& problem) {
    std::fprintf(stderr, "morlo: %s (see morlo --help)\n", qPrintable(problem));
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // A write beyond the file size limit (ulimit -f) then fails with EFBIG and is reported like any other
    // write error, instead of killing the program without a word; so does a write into a closed pipe.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    const morlo::ParsedCommandLine parsed = morlo::ParseCommandLine(args);
    if (!parsed.command)
        return usageError(parsed.error);
    const morlo::CommandLine& command = *parsed.command;
    switch (command.kind) {
    case morlo::CommandKind::Help:
        std::fputs(qPrintable(morlo::UsageText()), stdout);
        return 0;
    case morlo::CommandKind::Version:
        std::printf("%s\n", qPrintable(morlo::VersionText()));
        return 0;
    case morlo::CommandKind::Folders: {
        QCoreApplication app(argc, argv);
        std::fputs(qPrintable(morlo::ProgramFoldersReport()), stdout);
        return 0;
    }
    case morlo::CommandKind::Editor:
        break;
    default: {
        // The export commands need no display: without one they run on Qt's offscreen platform.
        if (noDisplay())
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(headlessMessageHandler);
        QGuiApplication app(argc, argv);
        leaveHeadless(morlo::RunHeadlessCommand(command));
    }
    }

    if (noDisplay()) {
        std::fputs(
            "morlo: the editor needs a display, and none is set (DISPLAY, WAYLAND_DISPLAY); the export "
            "commands run without one (morlo --help)\n",
            stderr);
        return 1;
    }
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
    options.arguments = command.projects;
    morlo::MainWindow window(std::move(options));
    window.show();
    return app.exec();
}
