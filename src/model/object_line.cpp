/*
 * Reads and rewrites single fields of an object line by searching for the first "Key=" instead of
 * splitting the line. DecodeInt and DecodeStr return 0 or empty text for a missing key.
 * ReplaceValue and ReplaceText build a new line around the field they change. EscapeText and
 * UnescapeText move the Txt value between the user's text and its comma-free stored form.
 */
#include "model/object_line.h"

namespace morlo {
namespace {

const QString kTxtKey = QStringLiteral("Txt=");
// The marker is built once from the header's constant and shared by escaping and unescaping.
const QString kCommaMarker = QString::fromUtf16(kEscapedComma);

// Position just after the first "key=" in the line, or -1.
qsizetype ValueStart(const QString& line, const QString& keyWithEquals) {
    const qsizetype at = line.indexOf(keyWithEquals);
    return at < 0 ? -1 : at + keyWithEquals.size();
}

// Strict signed decimal: an optional sign and at least one ASCII digit, nothing else. The caller passes at
// most 8 characters, so the value always fits in 32 bits.
int ParseDecimal(QStringView text) {
    qsizetype i = 0;
    bool negative = false;
    // The sign may appear only once, in front. A lone "-" or "+" leaves nothing to read and gives
    // 0.
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size()) {
        return 0;
    }
    int value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A non-digit anywhere, such as in "12a", makes the whole value 0 instead of a partial
        // number.
        if (c < u'0' || c > u'9') {
            return 0;
        }
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

QString WithoutLineBreaks(QString text) {
    for (QChar& c : text) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            c = u' ';
        }
    }
    return text;
}

} // namespace

int DecodeInt(const QString& line, const QString& key) {
    const qsizetype start = ValueStart(line, key + u'=');
    if (start < 0) {
        return 0;
    }
    // At most 8 characters are taken and then cut at a comma. In "Text,X=12,Y=3" with key X, the
    // window is "12,Y=3", which is cut to "12" and gives 12. A longer value such as "123456789" is
    // read as its first eight digits, 12345678.
    QStringView value = QStringView(line).mid(start, 8);
    const qsizetype comma = value.indexOf(u',');
    if (comma >= 0) {
        value = value.left(comma);
    }
    return ParseDecimal(value);
}

int FrameDelayMs(const QStringList& frameLines) {
    return frameLines.isEmpty() ? 0 : DecodeInt(frameLines.front(), QStringLiteral("Delay"));
}

QString DecodeStr(const QString& line, const QString& key) {
    if (key.isEmpty()) {
        // With an empty key, the kind word is the text before the first comma. A line holding only
        // the kind word, with no comma, gives empty text.
        const qsizetype comma = line.indexOf(u',');
        return comma < 0 ? QString() : line.left(comma);
    }
    const qsizetype start = ValueStart(line, key + u'=');
    if (start < 0) {
        return QString();
    }
    const qsizetype comma = line.indexOf(u',', start);
    return comma < 0 ? line.mid(start) : line.mid(start, comma - start);
}

QString ReplaceValue(const QString& line, const QString& keyWithEquals, const QString& value) {
    const qsizetype at = line.indexOf(keyWithEquals);
    if (at < 0) {
        return line;
    }
    // The comma is searched from the key onward, so only that field's value is replaced. In
    // "Text,X=5,Y=7", replacing "X=" with 9 gives "Text,X=9,Y=7".
    const qsizetype comma = line.indexOf(u',', at);
    QString result = line.left(at);
    result += keyWithEquals;
    result += value;
    if (comma >= 0) {
        result += QStringView(line).mid(comma);
    }
    return result;
}

QString ReplaceValue(const QString& line, const QString& keyWithEquals, int value) {
    return ReplaceValue(line, keyWithEquals, QString::number(value));
}

QString EscapeText(const QString& text) {
    QString escaped = WithoutLineBreaks(text);
    escaped.replace(QChar(u','), kCommaMarker);
    return escaped;
}

QString UnescapeText(const QString& stored) {
    QString text = stored;
    text.replace(kCommaMarker, QStringLiteral(","));
    return text;
}

QString DecodeText(const QString& line) {
    return UnescapeText(DecodeStr(line, QStringLiteral("Txt")));
}

QString ReplaceText(const QString& line, const QString& text) {
    const qsizetype at = line.indexOf(kTxtKey);
    // Everything after "Txt=" is dropped, because Txt is taken to be the line's last field. A line
    // without it gets a comma and then the field appended.
    const QString head = at < 0 ? line + u',' : line.left(at);
    return head + kTxtKey + EscapeText(text);
}

QString FieldSafeText(const QString& text) {
    QString safe = WithoutLineBreaks(text);
    // Replacing commas with spaces, not escaping them, means this change cannot be undone when the
    // field is read back.
    safe.replace(u',', u' ');
    return safe;
}

} // namespace morlo
