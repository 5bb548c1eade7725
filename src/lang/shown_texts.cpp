/*
 * Builds a hash from text id to shown text, once per language, by walking the text table. Each
 * entry gets either its English text or its translated key composed with the entry's affixes.
 */
#include "lang/shown_texts.h"

#include "lang/text_table.h"

namespace morlo {

ShownTexts::ShownTexts() {
    for (const TextEntry& entry : TextTable())
        texts_.insert(QString::fromLatin1(entry.id), QString::fromUtf8(entry.english));
}

ShownTexts::ShownTexts(const LanguageEntries& file) {
    for (const TextEntry& entry : TextTable())
        texts_.insert(QString::fromLatin1(entry.id),
                      ComposeShown(entry.shown, file.Translate(QString::fromLatin1(entry.key))));
}

QString ShownTexts::text(const QString& id) const {
    const auto found = texts_.constFind(id);
    return found == texts_.cend() ? id : *found;
}

const ShownTexts& EnglishTexts() {
    // A function-local static, built on the first call only.
    static const ShownTexts english;
    return english;
}

} // namespace morlo
