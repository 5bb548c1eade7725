// morlo-bench: performance figures of Morlo's hot paths.
// Usage: morlo-bench [--only TEXT] [--out DIR]
//        morlo-bench --psnr GIF PROJECT.mrp
//        morlo-bench --write-projects DIR

#include "bench_registry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace morlo::bench {
namespace {
// One registered benchmark: the group name that --only matches against, and the function run with
// the options.
struct Entry {
    const char* group;
    BenchFunction function;
};
// The function-local static is built on first call, so registrations made from other files' static
// initializers find it ready whatever order those files initialize in.
std::vector<Entry>& registry() {
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

// Returns a value only so MORLO_BENCHMARK can call it from a static initializer; entries later run
// in the order they were registered.
int registerBenchmark(const char* group, BenchFunction function) {
    registry().push_back({group, std::move(function)});
    return 0;
}

void report(const QString& name, double value, const QString& unit) {
    std::printf("%s: %.3f %s\n", qPrintable(name), value, qPrintable(unit));
    // Flushed per line so each figure shows up at once even when stdout is a pipe.
    std::fflush(stdout);
}

double medianMilliseconds(int runs, const std::function<void()>& work) {
    // The untimed warm-up call runs before the timed ones; a `runs` below 1 still times one call.
    work();
    std::vector<double> times;
    times.reserve(static_cast<size_t>(std::max(runs, 1)));
    for (int i = 0; i < std::max(runs, 1); ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // The upper middle for even counts: with times 1, 2, 3, 4 ms the index is 2, giving 3 ms.
    return times[times.size() / 2];
}
} // namespace morlo::bench

namespace {
// The offscreen platform's notes about window features it lacks are not figures: they stay out of the
// report.
void benchMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Debug and info messages are dropped; everything else not matched here goes to standard
    // error.
    if (type == QtDebugMsg || type == QtInfoMsg ||
        message.startsWith(QLatin1String("This plugin does not support")) ||
        message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}
} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(benchMessageHandler);
    // Offscreen is only the default, so a platform already set in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    morlo::bench::BenchOptions options;
    const QStringList args = app.arguments();
    // These two commands are recognized only with exactly their argument count; any other use
    // falls through to the loop below and gets the usage text.
    if (args.size() == 4 && args[1] == "--psnr")
        return morlo::bench::PsnrCommand(args[2], args[3]);
    if (args.size() == 3 && args[1] == "--write-projects")
        return morlo::bench::WriteProjectsCommand(args[2]);
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--only" && i + 1 < args.size()) {
            options.filter = args[++i];
        } else if (args[i] == "--out" && i + 1 < args.size()) {
            options.outputDir = args[++i];
        } else {
            std::fprintf(
                stderr,
                "usage: morlo-bench [--only TEXT] [--out DIR]\n       morlo-bench --psnr GIF PROJECT.mrp\n"
                "       morlo-bench --write-projects DIR\n");
            // Exit status 2 for an unknown argument or an option missing its value.
            return 2;
        }
    }
    for (const auto& entry : morlo::bench::registry()) {
        // A case-sensitive substring test: --only editor runs both "editor" and
        // "create_gif_editor".
        if (!options.filter.isEmpty() && !QString::fromUtf8(entry.group).contains(options.filter))
            continue;
        entry.function(options);
    }
    return 0;
}
