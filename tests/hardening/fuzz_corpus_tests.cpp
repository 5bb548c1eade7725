// Replays the committed corpora of the fuzz targets (fuzzers/corpus/<target>/*) through the same entry points
// that libFuzzer runs, so that every past finding and seed stays a regression test of the normal build.
// A broken invariant aborts the run with the name of the check on standard error.

#include "common/test_registry.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cstddef>
#include <cstdint>

using FuzzEntry = int (*)(const std::uint8_t*, std::size_t);

#ifdef MORLO_HAS_FUZZ_object_line
// Each entry point is declared only when the build defines its MORLO_HAS_FUZZ_ macro, so a build
// without that target still links; the matching slot then skips.
extern "C" int MorloFuzz_object_line(const std::uint8_t*, std::size_t);
#endif
#ifdef MORLO_HAS_FUZZ_project_file
extern "C" int MorloFuzz_project_file(const std::uint8_t*, std::size_t);
#endif
#ifdef MORLO_HAS_FUZZ_gif
extern "C" int MorloFuzz_gif(const std::uint8_t*, std::size_t);
#endif
#ifdef MORLO_HAS_FUZZ_clipboard
extern "C" int MorloFuzz_clipboard(const std::uint8_t*, std::size_t);
#endif
#ifdef MORLO_HAS_FUZZ_gif_player
extern "C" int MorloFuzz_gif_player(const std::uint8_t*, std::size_t);
#endif
#ifdef MORLO_HAS_FUZZ_gif_reader
extern "C" int MorloFuzz_gif_reader(const std::uint8_t*, std::size_t);
#endif
#ifdef MORLO_HAS_FUZZ_inspector_rules
extern "C" int MorloFuzz_inspector_rules(const std::uint8_t*, std::size_t);
#endif

class FuzzCorpusTests : public QObject {
    Q_OBJECT

    static void replay(const char* target, FuzzEntry entry) {
        // MORLO_SOURCE_DIR is a string literal joined to the path at compile time, so the seeds
        // are read from the source tree, whatever the build folder is.
        const QDir folder(QStringLiteral(MORLO_SOURCE_DIR "/fuzzers/corpus/") + target);
        // Only plain files are listed, sorted by name, so every run replays them in the same
        // order.
        const QStringList files = folder.entryList(QDir::Files, QDir::Name);
        // A missing or empty corpus folder fails the slot instead of passing with nothing
        // replayed; QVERIFY2 leaves replay at once.
        QVERIFY2(!files.isEmpty(), qPrintable(folder.path() + " holds no seed"));
        for (const QString& name : files) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // The name is logged before the call, so when an input aborts, the last logged line
            // names it.
            qInfo("%s/%s", target, qPrintable(name));
            // The return value is ignored: a target reports a broken invariant only by aborting,
            // which ends the whole test run.
            entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                  static_cast<std::size_t>(bytes.size()));
        }
        // The empty input is every target's first case.
        entry(nullptr, 0);
    }

private slots:
    // Each slot replays one target; the build's macro decides between replay and QSKIP, so one
    // test binary fits any set of fuzz targets.
    void objectLine() {
#ifdef MORLO_HAS_FUZZ_object_line
        replay("object_line", MorloFuzz_object_line);
#else
        QSKIP("no object-line fuzz target");
#endif
    }
    void projectFile() {
#ifdef MORLO_HAS_FUZZ_project_file
        replay("project_file", MorloFuzz_project_file);
#else
        QSKIP("no project-file fuzz target");
#endif
    }
    void gif() {
#ifdef MORLO_HAS_FUZZ_gif
        replay("gif", MorloFuzz_gif);
#else
        QSKIP("no GIF fuzz target");
#endif
    }
    void clipboard() {
#ifdef MORLO_HAS_FUZZ_clipboard
        replay("clipboard", MorloFuzz_clipboard);
#else
        QSKIP("no clipboard fuzz target");
#endif
    }
    void gifPlayer() {
#ifdef MORLO_HAS_FUZZ_gif_player
        replay("gif_player", MorloFuzz_gif_player);
#else
        QSKIP("no GIF player fuzz target");
#endif
    }
    void inspectorRules() {
#ifdef MORLO_HAS_FUZZ_inspector_rules
        replay("inspector_rules", MorloFuzz_inspector_rules);
#else
        QSKIP("no inspector rules fuzz target");
#endif
    }
    void gifReader() {
#ifdef MORLO_HAS_FUZZ_gif_reader
        replay("gif_reader", MorloFuzz_gif_reader);
#else
        QSKIP("no GIF reader fuzz target");
#endif
    }
};

MORLO_TEST(FuzzCorpusTests)
#include "fuzz_corpus_tests.moc"
