#pragma once
// Language files: plain text, one "key=value" entry a line, "//" comment lines, and a header line
// "priLangId=NN" among the first four lines that names the language. A file may come from anyone: it is
// only ever read, within size limits, and a file that looks binary is treated like one without a header.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace morlo {

// Limits beyond which a file is skipped as if it had no header.
inline constexpr qint64 kMaxLanguageFileBytes = 1024 * 1024;
inline constexpr qsizetype kMaxLanguageLineChars = 64 * 1024;

// The text of a file's bytes: by its byte-order mark (UTF-8, UTF-16 little or big endian); without one,
// UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252. Nothing when the file is over the size
// limit, holds a line over the line limit, or is binary (a NUL or another control character than tab,
// line feed, carriage return or form feed).
std::optional<QStringList> DecodeLanguageFile(const QByteArray& bytes);

// Reads and decodes the file at `path`; nothing when it cannot be read or is refused above.
std::optional<QStringList> ReadLanguageFile(const QString& path);

// The language id of the header: the first of the first four lines that contains "priLangId=" must begin
// with it, and the two characters after it, trimmed, are the id in decimal. Nothing without a valid header.
std::optional<int> HeaderLanguageId(const QStringList& lines);

// The entries of a file: every line but "//" comments and empty lines; the key is the text before the first
// "=", the value everything after it. The first entry of a key counts.
class LanguageEntries {
public:
    LanguageEntries() = default;
    explicit LanguageEntries(const QStringList& lines);

    // The value of `key`; the key itself when there is no entry or its value is empty, so that a missing
    // text shows which key it lacks.
    QString Translate(const QString& key) const;
    bool contains(const QString& key) const { return values_.contains(key); }

private:
    QHash<QString, QString> values_;
};

} // namespace morlo
