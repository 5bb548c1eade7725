// Fuzz target of the language files: any bytes as a language file (byte-order marks, headers, entries,
// markup in the values), found in the Languages folder, chosen, and put on every window of the editor. The
// reader never faults, the editor relabels without a fault and within a few seconds (markup in a value is
// shown as text, never laid out), and every label shows its text as plain text.

#include "app/main_window.h"
#include "fuzzers/fuzz_input.h"
#include "lang/language_file.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>

#ifdef MORLO_FUZZ_LIBFUZZER
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QApplication app(*argc, *argv);
    return 0;
}
#endif

namespace {

using namespace morlo;

// The editor every input is put on, made once: its settings, temporary files and language files lie in a
// folder of its own.
struct Editor {
    QTemporaryDir dir;
    MainWindow* window = nullptr;

    Editor() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("settings"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, dir.filePath("system"));
        MainWindowOptions options;
        options.tempBase = dir.filePath("temp");
        options.samplesFolder = dir.filePath("samples");
        options.languagesFolder = dir.filePath("Languages");
        options.recoveryFolder = dir.filePath("recovery");
        options.systemLanguage = 9;
        for (const QString& folder : {options.tempBase, options.samplesFolder, options.languagesFolder})
            QDir().mkpath(folder);
        // Kept until the process ends, like the editor of a session.
        window = new MainWindow(std::move(options));
        window->NewProject();
    }
    QString file() const { return dir.filePath("Languages/Morlo_Fuzz.txt"); }
};

} // namespace

extern "C" int MORLO_FUZZ_ENTRY(const std::uint8_t* data, std::size_t size) {
    static Editor* editor = new Editor;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // The reader alone.
    if (const std::optional<QStringList> lines = DecodeLanguageFile(bytes)) {
        const LanguageEntries entries(*lines);
        entries.Translate(QStringLiteral("mnuFile"));
        HeaderLanguageId(*lines);
    }

    // The file in the folder, chosen and put on every window.
    QFile file(editor->file());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return 0;
    file.close();
    QElapsedTimer timer;
    timer.start();
    editor->window->SearchLanguages();
    const std::optional<QStringList> lines = ReadLanguageFile(editor->file());
    const std::optional<int> id = lines ? HeaderLanguageId(*lines) : std::nullopt;
    editor->window->chooseLanguage(id.value_or(9));
    for (QWidget* widget : QApplication::allWidgets()) {
        const auto* label = qobject_cast<QLabel*>(widget);
        if (label && !label->objectName().isEmpty() && !label->text().isEmpty())
            FUZZ_CHECK(label->textFormat() == Qt::PlainText);
    }
#ifdef MORLO_FUZZ_LIBFUZZER
    // Relabelling is a moment's work whatever the file holds.
    FUZZ_CHECK(timer.elapsed() < 3000);
#endif
    return 0;
}
