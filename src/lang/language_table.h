#pragma once
// The languages the editor knows, by primary language id (9 is English), with the caption the Language
// menu shows and the item name that names a new translation. Language names are never translated.

#include <QLocale>
#include <QString>
#include <span>

namespace morlo {

inline constexpr int kEnglish = 9;

struct LanguageInfo {
    int id;
    const char* caption;  // "Sorbian"
    const char* itemName; // "Serbian": the name a new translation takes
};

// The 58 languages in the order of their ids.
std::span<const LanguageInfo> LanguageTable();
const LanguageInfo* FindLanguage(int id);

// The primary language id of `language`: 9 for English, for the C locale and for no language; 0 for a
// language without an id of its own in the table.
int PrimaryLanguageId(QLocale::Language language);
// The primary language id of the system's locale.
int SystemLanguageId();

// The language of the locale whose texts a language id stands for: the first of the table's languages
// with that id; AnyLanguage for an id without one.
QLocale::Language LocaleLanguage(int id);

} // namespace morlo
