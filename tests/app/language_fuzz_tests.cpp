// Replays the committed corpus of the language fuzz target (fuzzers/corpus/language/*) through its entry
// point: each file is read, chosen and put on every window of an editor, as libFuzzer runs it.

#include "common/test_registry.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cstddef>
#include <cstdint>

extern "C" int MorloFuzz_language(const std::uint8_t*, std::size_t);

class LanguageFuzzTests : public QObject {
    Q_OBJECT
private slots:
    void replayTheCorpus() {
        const QDir folder(QStringLiteral(MORLO_SOURCE_DIR "/fuzzers/corpus/language"));
        const QStringList files = folder.entryList(QDir::Files, QDir::Name);
        QVERIFY2(!files.isEmpty(), qPrintable(folder.path() + " holds no seed"));
        for (const QString& name : files) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            qInfo("language/%s", qPrintable(name));
            MorloFuzz_language(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size()));
        }
        MorloFuzz_language(nullptr, 0);
    }
};

MORLO_TEST(LanguageFuzzTests)
#include "language_fuzz_tests.moc"
