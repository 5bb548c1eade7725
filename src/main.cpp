// Morlo's command line: the editor, or a headless export.

#include "app/command_icons.h"
#include "app/headless_commands.h"
#include "app/main_window.h"
#include "app/program_folders.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr const char* kVersionText = "Morlo GIF Creator v.2.1";

constexpr const char* kUsageText =
    "Usage:\n"
    "  morlo [PROJECT.mrp]                          the editor, with the project or a new one\n"
    "  morlo --export-gif [--optimize | --exact] OUT.gif PROJECT.mrp\n"
    "                                               build the animation as \"Create GIF\" does; --optimize\n"
    "                                               builds the smaller file, --exact the exact one,\n"
    "                                               whatever the project chose\n"
    "  morlo --export-bmp DIR PROJECT.mrp           every frame as DIR/NAME-N.bmp\n"
    "  morlo --export-frame N OUT.bmp PROJECT.mrp   one frame\n"
    "  morlo --info PROJECT.mrp                     frame size, frame count, delays, objects per frame\n"
    "  morlo --folders                              where the samples, languages and help are found, and\n"
    "                                               the folder that takes new projects\n"
    "  morlo --help | --version\n";

// Headless runs keep standard error for their own one-line reports: Qt's note about a missing runtime
// folder, which the offscreen platform does not need, is dropped.
void headlessMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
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

int usageError(const QString& message) {
    std::fprintf(stderr, "morlo: %s\n%s", qPrintable(message), kUsageText);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // A write beyond the file size limit (ulimit -f) then fails with EFBIG and is reported like any other
    // write error, instead of killing the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    if (!args.isEmpty() && args[0] == "--help") {
        if (args.size() != 1)
            return usageError("--help takes no arguments");
        std::fputs(kUsageText, stdout);
        return 0;
    }
    if (!args.isEmpty() && args[0] == "--version") {
        if (args.size() != 1)
            return usageError("--version takes no arguments");
        std::printf("%s\n", kVersionText);
        return 0;
    }
    if (!args.isEmpty() && args[0] == "--folders") {
        if (args.size() != 1)
            return usageError("--folders takes no arguments");
        QCoreApplication app(argc, argv);
        std::fputs(qPrintable(morlo::ProgramFoldersReport()), stdout);
        return 0;
    }
    if (!args.isEmpty() && args[0].startsWith("--") && args[0] != "--") {
        const QString command = args[0];
        // --export-gif may be followed by the choice of animation, which overrides the project's.
        std::optional<bool> smallerFile;
        if (command == "--export-gif" && args.size() > 1 &&
            (args[1] == "--optimize" || args[1] == "--exact")) {
            smallerFile = args[1] == "--optimize";
            args.removeAt(1);
        }
        const auto expect = [&](qsizetype count) { return args.size() == count + 1; };
        int frameNumber = 0;
        if (command == "--export-gif" && !expect(2))
            return usageError(
                "--export-gif needs OUT.gif and PROJECT.mrp (after --optimize or --exact, once)");
        if (command == "--export-bmp" && !expect(2))
            return usageError("--export-bmp needs DIR and PROJECT.mrp");
        if (command == "--info" && !expect(1))
            return usageError("--info needs PROJECT.mrp");
        if (command == "--export-frame") {
            bool ok = false;
            frameNumber = expect(3) ? args[1].toInt(&ok) : 0;
            if (!ok)
                return usageError("--export-frame needs a frame number N, OUT.bmp and PROJECT.mrp");
        }
        if (command != "--export-gif" && command != "--export-bmp" && command != "--export-frame" &&
            command != "--info")
            return usageError(QString("unknown option %1").arg(command));

        // The export commands need no display: without one they run on Qt's offscreen platform.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(headlessMessageHandler);
        QGuiApplication app(argc, argv);
        if (command == "--export-gif")
            leaveHeadless(morlo::ExportGifCommand(args[1], args[2], smallerFile));
        if (command == "--export-bmp")
            leaveHeadless(morlo::ExportBmpCommand(args[1], args[2]));
        if (command == "--export-frame")
            leaveHeadless(morlo::ExportFrameCommand(frameNumber, args[2], args[3]));
        leaveHeadless(morlo::InfoCommand(args[1]));
    }
    if (!args.isEmpty() && args[0].startsWith("-"))
        return usageError(QString("unknown option %1").arg(args[0]));
    if (args.size() > 1)
        return usageError("the editor takes at most one project file");

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velmoran"));
    QApplication::setApplicationName(QStringLiteral("Morlo"));
    QApplication::setApplicationVersion(QStringLiteral("2.1"));
    // Matches the windows with the desktop entry (the application id on Wayland).
    QApplication::setDesktopFileName(QStringLiteral("morlo"));
    // Every top-level window, the tool windows and dialogs included, carries the application icon.
    QApplication::setWindowIcon(morlo::CommandIcon(QStringLiteral("morlo")));
    morlo::MainWindowOptions options;
    options.arguments = args;
    morlo::MainWindow window(std::move(options));
    window.show();
    return app.exec();
}
