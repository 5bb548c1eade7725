/*
 * Checks names taken from outside before they are joined to a folder, and rewrites the commas that
 * object lines cannot hold.
 */
#include "model/file_name_rules.h"

namespace morlo {

bool IsBareFileName(const QString& name) {
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    // The limit counts UTF-8 bytes, not characters: 128 characters of two bytes each make 256
    // bytes and are refused.
    if (name.toUtf8().size() > 255)
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        // Refuses the C0 controls, DEL and the C1 controls U+0080 to U+009F.
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0))
            return false;
        // Bidirectional embeddings, overrides and isolates make a name read otherwise than it is
        // ("gpj.exe" shown as "exe.jpg").
        if ((u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069))
            return false;
        switch (u) {
        case '/':
        case '\\':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
            return false;
        default:
            break;
        }
    }
    return true;
}

QString WithoutCommas(const QString& name) {
    QString result = name;
    result.replace(QLatin1Char(','), QLatin1Char('_'));
    return result;
}

} // namespace morlo
