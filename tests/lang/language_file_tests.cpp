// Language files: decoding, the header rule, entries and how their values are shown, the search of a
// folder, the language setting and the translation template.

#include "common/file_helpers.h"
#include "common/test_registry.h"
#include "lang/language_file.h"
#include "lang/language_search.h"
#include "lang/language_settings.h"
#include "lang/language_table.h"
#include "lang/shown_texts.h"
#include "lang/text_table.h"
#include "lang/translation_template.h"

#include <QDir>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace morlo;
using morlo::test::readAll;
using morlo::test::writeAll;

namespace {

// Builds a small German language file: a bracketed title line, the id line second and one entry.
// Callers pass other entries to replace the default one.
QByteArray GermanFile(const QByteArray& entries = "mnuTile=Nebeneinander\n") {
    return "[Morlo 2.1 - German]\npriLangId=07\n" + entries;
}

} // namespace

class LanguageFileTests : public QObject {
    Q_OBJECT
private slots:
    // The rows pin down HeaderLanguageId. The id line must be among the first four lines and must
    // start with the key at its first character. Its value must still read as a number after
    // trimming, so " 7x" reads as 7. The first line holding the key decides, even when it is
    // malformed.
    void headerRule_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("id"); // -1: no valid header
        QTest::newRow("second line") << QStringList{"[Title]", "priLangId=07", "a=b"} << 7;
        QTest::newRow("without leading zero") << QStringList{"priLangId=7"} << 7;
        QTest::newRow("two characters trimmed") << QStringList{"priLangId= 7x"} << 7;
        QTest::newRow("fourth line") << QStringList{"", "", "", "priLangId=12"} << 12;
        // Four blank lines push a well-formed id line to the fifth line, past the lines searched,
        // so no id is found.
        QTest::newRow("fifth line") << QStringList{"", "", "", "", "priLangId=12"} << -1;
        // Translation files made from the template keep their id line inactive this way, behind
        // "//".
        QTest::newRow("commented out") << QStringList{"[T]", "//priLangId=07"} << -1;
        QTest::newRow("leading space") << QStringList{"[T]", " priLangId=07"} << -1;
        // The first line that holds the text is the one tested, even when a later one would do.
        QTest::newRow("first holder decides") << QStringList{"x priLangId=07", "priLangId=07"} << -1;
        QTest::newRow("not a number") << QStringList{"priLangId=XX"} << -1;
        QTest::newRow("none") << QStringList{"a=b"} << -1;
    }
    // value_or(-1) folds "no header" into the same int column as a found id, so one comparison
    // covers both outcomes.
    void headerRule() {
        QFETCH(QStringList, lines);
        QFETCH(int, id);
        const std::optional<int> found = HeaderLanguageId(lines);
        QCOMPARE(found.value_or(-1), id);
    }

    // The lines cover a comment, a blank line, a key padded before "=", a duplicate key, an empty
    // value and a value that itself holds "=".
    void entriesAndTheirShownTexts() {
        const LanguageEntries file(
            QStringList{"priLangId=07", "// mnuCascade=comment", "", "mnuTile =Kacheln",
                        "mnuCascade=Über=lappend", "mnuCascade=second", "msgLeft=Links",
                        "msgTop=", "frmObjectInsp=Objekte", "lblTransp=Transparenz", "mnuAbout=Über"});
        // A space before "=" belongs to the key: the entry does not match, the key shows.
        QCOMPARE(file.Translate("mnuTile"), QString("mnuTile"));
        // Everything after the first "=" is the value; the first entry of a key counts.
        QCOMPARE(file.Translate("mnuCascade"), QString("Über=lappend"));
        // ShownTexts decorates each looked-up value for where it appears. msgLeft gains a trailing
        // colon and frmObjectInsp a leading space. propText has no entry and comes back as its key
        // padded on both sides.
        const ShownTexts shown(file);
        QCOMPARE(shown["mnuTile"], QString("mnuTile"));
        QCOMPARE(shown["msgLeft"], QString("Links:"));
        QCOMPARE(shown["msgTop"], QString("msgTop:")); // an empty value shows the key
        QCOMPARE(shown["frmObjectInsp"], QString(" Objekte"));
        QCOMPARE(shown["propText"], QString(" propText "));
        // The file's value "Über" is completed into the full menu text, so the shown text holds
        // more than the file gives.
        QCOMPARE(shown["mnuAbout"], QString("Über Morlo GIF Creator"));
        // One key, two places: the inspector's label and the export dialog's check box.
        QCOMPARE(shown["lblTransp"], QString("Transparenz:"));
        // A dot suffix selects a second form of the same key: "lblTransp.export" reads the
        // lblTransp entry but shows it without the colon.
        QCOMPARE(shown["lblTransp.export"], QString("Transparenz"));
        // EnglishTexts gives the built-in English for the same ids and, like ShownTexts, falls
        // back to the id itself for an unknown one.
        QCOMPARE(EnglishTexts()["lblTransp.export"], QString("Transparent"));
        QCOMPARE(EnglishTexts()["nothingLikeThis"], QString("nothingLikeThis"));
    }

    // Each TextTable entry needs a unique id and a non-empty English value. Composing that value
    // with the entry's shown form must rebuild its English text, which keeps the table, ShownTexts
    // and the template in step.
    void tableIsConsistent() {
        QSet<QString> ids;
        for (const TextEntry& entry : TextTable()) {
            QVERIFY2(!ids.contains(entry.id), entry.id);
            ids.insert(entry.id);
            // The template's value, composed, gives the English text back.
            QCOMPARE(ComposeShown(entry.shown, EnglishValue(entry)), QString::fromUtf8(entry.english));
            QVERIFY2(!EnglishValue(entry).isEmpty(), entry.id);
        }
    }

    // The UTF-16 rows are built by hand from the same word. Each code unit goes low byte first for
    // LE and high byte first for BE, after the matching byte order mark. Every character of the
    // word fits in one unit.
    void decoding_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("firstLine"); // "-": refused
        const QString word = QString::fromUtf8("Größe €");
        QByteArray le("\xFF\xFE"), be("\xFE\xFF");
        for (const QChar c : word) {
            le += char(c.unicode() & 0xFF);
            le += char(c.unicode() >> 8);
            be += char(c.unicode() >> 8);
            be += char(c.unicode() & 0xFF);
        }
        QTest::newRow("UTF-8 with mark") << QByteArray("\xEF\xBB\xBF") + word.toUtf8() << word;
        QTest::newRow("UTF-16 LE") << le << word;
        QTest::newRow("UTF-16 BE") << be << word;
        // Valid UTF-8 without a mark is still read as UTF-8, and the CRLF ending splits the lines
        // so the word alone is the first line.
        QTest::newRow("UTF-8 without mark") << word.toUtf8() + "\r\nx=y" << word;
        // Bytes that are not valid UTF-8 are read as Windows-1252 and give the same word.
        QTest::newRow("Windows-1252") << QByteArray("Gr\xF6\xDF"
                                                    "e \x80")
                                      << word;
        // The explicit length keeps the NUL and the bytes after it; built from the literal alone,
        // the array would end at the NUL.
        QTest::newRow("NUL byte") << QByteArray("priLangId=07\n\0x=y", 16) << "-";
        // UTF-16 without a byte order mark is refused rather than guessed.
        QTest::newRow("UTF-16 without mark") << le.mid(2) << "-";
        QTest::newRow("escape character") << QByteArray("priLangId=07\n\x1b[31m") << "-";
        // A single line over 64 KiB is refused, and so is a file over 1 MiB even when every line
        // in it is short.
        QTest::newRow("line over 64 KiB") << "priLangId=07\nx=" + QByteArray(64 * 1024, 'a') << "-";
        QTest::newRow("file over 1 MiB") << "priLangId=07\n" + QByteArray(1024 * 1024, '\n') << "-";
    }
    // A refused input yields no list and is mapped to "-", so it compares in the same column as a
    // decoded first line.
    void decoding() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, firstLine);
        const std::optional<QStringList> lines = DecodeLanguageFile(bytes);
        QCOMPARE(lines ? lines->front() : QString("-"), firstLine);
    }

    // SearchLanguages maps each known header id to one file path. Here only the German id
    // survives, and the map holds the later Morlo_b rather than Morlo_A.
    void searchFindsKnownLanguagesByHeader() {
        QTemporaryDir dir;
        QVERIFY(writeAll(dir.filePath("Morlo_A.txt"), GermanFile()));
        QVERIFY(writeAll(dir.filePath("Morlo_b.txt"), GermanFile())); // later by name: replaces Morlo_A
        QVERIFY(writeAll(dir.filePath("Morlo_C.txt"), "[x]\n//priLangId=12\n"));
        QVERIFY(writeAll(dir.filePath("Morlo_D.txt"), "[x]\npriLangId=99\n")); // no such language
        // Morlo_E and Morlo_F carry ids but fail decoding, one by size and one by its NUL bytes,
        // so they add nothing.
        QVERIFY(writeAll(dir.filePath("Morlo_E.txt"), "priLangId=10\n" + QByteArray(1024 * 1024, 'a')));
        QVERIFY(writeAll(dir.filePath("Morlo_F.txt"), QByteArray("priLangId=11\n\0\0", 15)));
        // The template and a file without the Morlo_ prefix are skipped even though their headers
        // are valid.
        QVERIFY(writeAll(dir.filePath("Morlo_000.tx_"), "priLangId=13\n"));
        QVERIFY(writeAll(dir.filePath("Other_1.txt"), "priLangId=14\n"));
        QVERIFY(QDir(dir.path()).mkdir("Morlo_G.txt")); // a folder
        const QMap<int, QString> found = SearchLanguages(dir.path());
        QCOMPARE(found.keys(), QList<int>{7});
        QCOMPARE(found.value(7), dir.filePath("Morlo_b.txt"));
        // A missing folder gives an empty map, not a failure.
        QVERIFY(SearchLanguages(dir.filePath("missing")).isEmpty());
    }

    // ChooseLanguage takes a readable user value, as a number or numeric text. Failing that, it
    // takes the machine-wide "lngNN" value and asks for it to be written to the user's settings.
    // Anything else gives 9, which also means an unreadable user value does not fall through to
    // the machine value.
    void languageSettingRule_data() {
        QTest::addColumn<QVariant>("user");
        QTest::addColumn<QVariant>("machine");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("written");
        QTest::newRow("user's choice") << QVariant(7) << QVariant("lng07") << 7 << false;
        QTest::newRow("user's choice as text") << QVariant("12") << QVariant() << 12 << false;
        QTest::newRow("user's value unreadable") << QVariant("abc") << QVariant("lng07") << 9 << false;
        QTest::newRow("machine-wide") << QVariant() << QVariant("lng07") << 7 << true;
        // "lng00" parses, but id 0 counts as no choice, and "lng" has no digits. Both fall back to
        // 9 and write nothing.
        QTest::newRow("machine-wide zero") << QVariant() << QVariant("lng00") << 9 << false;
        QTest::newRow("machine-wide too short") << QVariant() << QVariant("lng") << 9 << false;
        QTest::newRow("nothing stored") << QVariant() << QVariant() << 9 << false;
    }
    void languageSettingRule() {
        QFETCH(QVariant, user);
        QFETCH(QVariant, machine);
        QFETCH(int, language);
        QFETCH(bool, written);
        const LanguageChoice choice = ChooseLanguage(user, machine);
        QCOMPARE(choice.language, language);
        QCOMPARE(choice.writeToUser, written);
    }

    // Uses real INI-backed settings. The machine value is read regardless of case ("LNG46"), and
    // the chosen id is copied into the user's Language key. Once StoreLanguage records another id,
    // the machine value no longer applies.
    void machineWideLanguageIsKeptForTheUser() {
        QTemporaryDir dir;
        QSettings user(dir.filePath("user.ini"), QSettings::IniFormat);
        QSettings machine(dir.filePath("machine.ini"), QSettings::IniFormat);
        machine.setValue("StrLanguage", "LNG46");
        QCOMPARE(chooseSystemLanguage(user, machine), 46);
        QCOMPARE(user.value("Language").toInt(), 46);
        QVERIFY(StoreLanguage(user, 9));
        QCOMPARE(chooseSystemLanguage(user, machine), 9); // the user's choice wins from now on
    }

    // PrimaryLanguageId maps a Qt locale to the table's ids, giving 0 for a locale the table
    // lacks. FindLanguage resolves an id to its row.
    void systemLanguageIds() {
        QCOMPARE(PrimaryLanguageId(QLocale::German), 7);
        QCOMPARE(PrimaryLanguageId(QLocale::UpperSorbian), 46);
        QCOMPARE(PrimaryLanguageId(QLocale::Serbian), 26);
        QCOMPARE(PrimaryLanguageId(QLocale::C), 9);
        QCOMPARE(PrimaryLanguageId(QLocale::Swahili), 0);
        QCOMPARE(LanguageTable().size(), size_t(58));
        QCOMPARE(QString(FindLanguage(60)->itemName), QString("Scots_Gaelic"));
    }

    // For id 46, PrepareTranslation names Serbian and writes Morlo_Ser.txt from the template. The
    // title and id line are filled in, but the id stays commented out.
    void sorbianGetsASerbianTranslationToEdit() {
        QTemporaryDir dir;
        QVERIFY(
            writeAll(dir.filePath("Morlo_000.tx_"),
                     "[Morlo 2.1 - Template]\n//priLangId=XX\n//// Translate the values.\nmnuTile=Tile\n"));
        const TranslatePrompt prompt = PrepareTranslation(dir.path(), 46);
        QCOMPARE(prompt.name, QString("Serbian"));
        QCOMPARE(prompt.path, dir.filePath("Morlo_Ser.txt"));
        QCOMPARE(prompt.title, QString("Translate me to Serbian!"));
        QVERIFY(prompt.text.startsWith("Currently there is no Serbian translation"));
        const std::optional<QStringList> made = DecodeLanguageFile(readAll(prompt.path));
        QVERIFY(made);
        // The template's "//priLangId=XX" line gets the real id plus a hint. Its "////" comment
        // line is dropped, so the first entry moves up to the third line.
        QCOMPARE(made->mid(0, 3),
                 (QStringList{"[Morlo 2.1 - Serbian]",
                              "//priLangId=46  <--Remove leading double-slash to activate this file",
                              "mnuTile=Tile"}));
        // Not yet a language file; it becomes one when the slashes go.
        QVERIFY(!HeaderLanguageId(*made));
        // Removing the two leading slashes is all it takes to activate the file.
        QStringList activated = *made;
        activated[1].remove(0, 2);
        QCOMPARE(HeaderLanguageId(activated).value_or(-1), 46);

        // A translation already begun is never replaced.
        QVERIFY(writeAll(prompt.path, "mine"));
        // An existing file at that path is returned as it is and never rewritten.
        QCOMPARE(PrepareTranslation(dir.path(), 46).path, prompt.path);
        QCOMPARE(readAll(prompt.path), QByteArray("mine"));
        // Without a template nothing is made and the template's path shows.
        QTemporaryDir empty;
        // A folder without the template yields the template's path for the prompt, and no German
        // file is written.
        QCOMPARE(PrepareTranslation(empty.path(), 7).path, empty.filePath("Morlo_000.tx_"));
        QVERIFY(!QFileInfo::exists(empty.filePath("Morlo_Ger.txt")));
        // Id 0, which has no table row, gives a prompt without a name.
        QVERIFY(PrepareTranslation(dir.path(), 0).name.isEmpty());
    }

    // The shipped template and German file are read from the source tree; -1 marks the template,
    // whose id line is commented out.
    void shippedFilesHoldEveryKey_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("id");
        QTest::newRow("template") << "Morlo_000.tx_" << -1;
        QTest::newRow("German") << "Morlo_Deutsch.txt" << 7;
    }
    void shippedFilesHoldEveryKey() {
        QFETCH(QString, file);
        QFETCH(int, id);
        const std::optional<QStringList> lines =
            ReadLanguageFile(QStringLiteral(MORLO_SOURCE_DIR "/Languages/") + file);
        QVERIFY(lines);
        QCOMPARE(HeaderLanguageId(*lines).value_or(-1), id);
        QVERIFY(lines->front().startsWith('[') && lines->front().endsWith(']'));
        const LanguageEntries entries(*lines);
        // Each table key must be present and must translate to something other than the bare key,
        // which is what Translate returns when no entry matches.
        for (const TextEntry& entry : TextTable()) {
            QVERIFY2(entries.contains(entry.key), entry.key);
            QVERIFY2(entries.Translate(entry.key) != QLatin1String(entry.key), entry.key);
        }
        if (id < 0) {
            // The template holds the English texts, and made ready for a language it lists the id line
            // among the first four.
            const ShownTexts shown(entries);
            for (const TextEntry& entry : TextTable()) {
                // Only entries whose id equals their key are compared, since suffixed ids such as
                // lblTransp.export share a key and differ in their English.
                if (QLatin1String(entry.id) == QLatin1String(entry.key))
                    QCOMPARE(shown.text(QString::fromLatin1(entry.id)), QString::fromUtf8(entry.english));
            }
            // After the "//" is stripped, the German file made from the template must give id 7.
            // This proves the id line lands within the four lines HeaderLanguageId searches.
            QCOMPARE(
                HeaderLanguageId(
                    TranslationFromTemplate(*lines, 7, "German").replaceInStrings("//priLangId", "priLangId"))
                    .value_or(-1),
                7);
        }
    }
};

MORLO_TEST(LanguageFileTests)
#include "language_file_tests.moc"
