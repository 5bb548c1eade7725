/*
 * Turns a language file's bytes into lines and entries, refusing input over the size limits or
 * containing control characters. ReadLanguageFile reads at most one byte past the file limit and
 * hands the bytes to DecodeLanguageFile. That function picks the encoding, rejects binary text and
 * overlong lines, and splits the text into lines. HeaderLanguageId and LanguageEntries then work
 * on those lines.
 */
#include "lang/language_file.h"

#include "model/text_encoding.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace morlo {
namespace {

// A byte-order mark is stripped before decoding; bytes without one go to DecodeFileLine.
QString DecodeBytes(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2));
    return DecodeFileLine(bytes);
}

// Any C0 control character other than tab, line feed, carriage return or form feed, or DEL, marks
// the text as binary; for example "a\0b" does. Characters from 0x80 upward pass.
bool IsBinary(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r' && u != u'\f')
            return true;
        if (u == 0x7F)
            return true;
    }
    return false;
}

} // namespace

std::optional<QStringList> DecodeLanguageFile(const QByteArray& bytes) {
    // A read of limit + 1 bytes, such as 1048577, fails here before any decoding.
    if (bytes.size() > kMaxLanguageFileBytes)
        return std::nullopt;
    const QString text = DecodeBytes(bytes);
    if (IsBinary(text))
        return std::nullopt;
    // The text is split on line feeds only, and a trailing carriage return is dropped, so both LF
    // and CRLF files work. A final newline leaves an empty last line, which LanguageEntries skips.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.size() > kMaxLanguageLineChars)
            return std::nullopt;
    }
    return lines;
}

std::optional<QStringList> ReadLanguageFile(const QString& path) {
    // Only a regular file: a pipe or a device named like a language file could block or never end.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte beyond the limit tells an oversized file apart without reading it whole.
    const QByteArray bytes = file.read(kMaxLanguageFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return DecodeLanguageFile(bytes);
}

std::optional<int> HeaderLanguageId(const QStringList& lines) {
    const QLatin1StringView header("priLangId=");
    // Only the first four lines are searched, or fewer when the file is shorter.
    for (int i = 0; i < std::min<qsizetype>(4, lines.size()); ++i) {
        const QString& line = lines[i];
        if (!line.contains(header))
            continue;
        // The first line containing the header decides: "x priLangId=07" yields nothing, even if a
        // later line is valid.
        if (!line.startsWith(header))
            return std::nullopt;
        bool ok = false;
        // Exactly two characters are taken: "priLangId=07" gives 7, "priLangId=123" gives 12, and
        // an empty value fails.
        const int id = line.mid(header.size(), 2).trimmed().toInt(&ok, 10);
        if (!ok)
            return std::nullopt;
        return id;
    }
    return std::nullopt;
}

LanguageEntries::LanguageEntries(const QStringList& lines) {
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1String("//")))
            continue;
        // The key ends at the first "=", so "a=b=c" gives key "a" and value "b=c".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = line.left(equals);
        // A later duplicate key is ignored.
        if (!values_.contains(key))
            values_.insert(key, line.mid(equals + 1));
    }
}

QString LanguageEntries::Translate(const QString& key) const {
    const QString value = values_.value(key);
    // An empty value falls back to the key as well.
    return value.isEmpty() ? key : value;
}

} // namespace morlo
