// Fuzz target of pasting clipboard texts into a project with its history: a few object and frame texts
// from anyone, each pasted as Paste or Paste Frame does and recorded as a step. A refused text leaves the
// project as it was; undoing every step brings back the project as it was before, and redoing them the
// project as it was after.

#include "document/clipboard_operations.h"
#include "document/project_history.h"
#include "fuzzers/fuzz_input.h"

#include "model/clipboard_texts.h"
#include <algorithm>

#ifdef MORLO_FUZZ_LIBFUZZER
#include <QGuiApplication>

// Texts are drawn with fonts, which need the application object.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QGuiApplication app(*argc, *argv);
    return 0;
}
#endif

namespace {

using namespace morlo;

std::vector<QStringList> linesOf(Project& project) {
    project.StoreCurrentFrame();
    return {project.Frames().begin() + 1, project.Frames().end()};
}

} // namespace

extern "C" int MORLO_FUZZ_ENTRY(const std::uint8_t* data, std::size_t size) {
    // Records of one byte of flags (1: Paste Frame, else Paste; 2: a frame added after it) and a clipboard
    // text in UTF-8 up to the next NUL byte.
    const QList<QByteArray> records =
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\0');
    Project project;
    project.NewProject({}, QStringLiteral("/nonexistent"));
    ProjectHistory& history = project.History();
    history.Reset();
    const std::vector<QStringList> original = linesOf(project);
    int steps = 0;
    for (qsizetype r = 0; r < std::min<qsizetype>(records.size(), 4); ++r) {
        const QByteArray& record = records[r];
        if (record.isEmpty())
            continue;
        const char flags = record[0];
        const QString text = QString::fromUtf8(record.mid(1));
        const std::vector<QStringList> before = linesOf(project);
        QString error;
        const bool asFrame = flags & 1;
        const bool pasted =
            asFrame ? PasteFrameText(project, text, &error) : PasteObjectText(project, text, &error) >= 0;
        if (!pasted) {
            FUZZ_CHECK(!error.isEmpty());
            FUZZ_CHECK(linesOf(project) == before);
            continue;
        }
        FUZZ_CHECK(asFrame ? HasFrameTag(text) : HasObjectTag(text));
        project.SetModified(true);
        history.SetBoundary();
        history.Checkpoint(QStringLiteral("Paste"));
        ++steps;
        if (flags & 2) {
            project.AddFrame();
            history.SetBoundary();
            history.Checkpoint(QStringLiteral("Add a New Frame"));
            ++steps;
        }
    }
    const std::vector<QStringList> after = linesOf(project);
    FUZZ_CHECK(history.stack().count() <= steps);
    while (history.stack().canUndo())
        history.stack().undo();
    FUZZ_CHECK(linesOf(project) == original);
    FUZZ_CHECK(!project.Modified());
    while (history.stack().canRedo())
        history.stack().redo();
    FUZZ_CHECK(linesOf(project) == after);
    return 0;
}
