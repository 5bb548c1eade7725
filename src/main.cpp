// Morlo's command line: a headless export, or the editor, whose windows are loaded only then.

#include "app/command_line.h"
#include "app/editor_main.h"
#include "app/headless_commands.h"
#include "app/program_folders.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace {

// Headless runs keep standard error for their own one-line reports: Qt's note about a missing runtime
// folder, which the offscreen platform does not need, is dropped.
void headlessMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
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

// The folder of the running program, from the kernel's link to it (before Qt is started).
std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    std::string folder(path, static_cast<size_t>(length));
    const size_t slash = folder.rfind('/');
    return slash == std::string::npos ? std::string(".") : folder.substr(0, slash == 0 ? 1 : slash);
}

// The editor's module: beside the program in a build tree, in lib/morlo/editor/ of an installed tree.
MorloRunEditor loadEditor() {
    const std::string folder = programFolder();
    std::string errors;
    for (const std::string& path :
         {folder + "/libmorlo-editor.so", folder + "/../" MORLO_EDITOR_MODULE_DIR "/libmorlo-editor.so"}) {
        if (::access(path.c_str(), F_OK) != 0)
            continue;
        void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            errors = ::dlerror();
            continue;
        }
        if (auto* entry = reinterpret_cast<MorloRunEditor>(::dlsym(module, MORLO_EDITOR_ENTRY)))
            return entry;
        errors = path + ": no editor in it";
    }
    std::fprintf(stderr, "morlo: the editor could not be loaded (%s); the export commands still work\n",
                 errors.empty()
                     ? "libmorlo-editor.so is missing beside the program and in ../" MORLO_EDITOR_MODULE_DIR
                     : errors.c_str());
    return nullptr;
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
    const MorloRunEditor runEditor = loadEditor();
    if (!runEditor)
        return 1;
    return runEditor(argc, argv, command.projects);
}
