#pragma once
// Messages with placeholders ("%f", "%f1", "%f2"): only the first occurrence of a placeholder is replaced.

#include <QString>

namespace morlo {

inline QString ReplaceFirst(QString text, const QString& placeholder, const QString& value) {
    const qsizetype at = text.indexOf(placeholder);
    if (at >= 0)
        text.replace(at, placeholder.size(), value);
    return text;
}

} // namespace morlo
