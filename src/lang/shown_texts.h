#pragma once
// The texts of the current language as they are shown, by text id (see text_table.h): the English texts,
// or every text composed from a language file's values.

#include "lang/language_file.h"

#include <QHash>
#include <QString>

namespace morlo {

class ShownTexts {
public:
    // The built-in English texts.
    ShownTexts();
    // Every text from `file`: its value in the composition of the table (a missing or empty value shows
    // the key).
    explicit ShownTexts(const LanguageEntries& file);

    // The text shown at `id`; an unknown id shows itself.
    QString text(const QString& id) const;
    QString operator[](const char* id) const { return text(QString::fromLatin1(id)); }

    bool operator==(const ShownTexts& other) const = default;

private:
    QHash<QString, QString> texts_;
};

// The English texts, built once.
const ShownTexts& EnglishTexts();

} // namespace morlo
