/*
 * Maps between the editor's primary language ids, the fixed table of language names and Qt's
 * QLocale languages. kLanguages is the table searched by id. kLocaleIds pairs QLocale languages
 * with ids, and several locale languages can share one id. The mapping from locale to id is
 * therefore many-to-one, and the way back takes the first match.
 */
#include "lang/language_table.h"

#include <utility>

namespace morlo {
namespace {

// clang-format off
const LanguageInfo kLanguages[] = {
    {1, "Arabic", "Arabic"}, {2, "Bulgarian", "Bulgarian"}, {3, "Catalan", "Catalan"}, {4, "Chinese", "Chinese"},
    {5, "Czech", "Czech"}, {6, "Danish", "Danish"}, {7, "German", "German"}, {8, "Greek", "Greek"},
    {9, "English", "English"}, {10, "Spanish", "Spanish"}, {11, "Finnish", "Finnish"}, {12, "French", "French"},
    {13, "Hebrew", "Hebrew"}, {14, "Hungarian", "Hungarian"}, {15, "Icelandic", "Icelandic"},
    {16, "Italian", "Italian"}, {17, "Japanese", "Japanese"}, {18, "Korean", "Korean"}, {19, "Dutch", "Dutch"},
    {20, "Norwegian", "Norwegian"}, {21, "Polish", "Polish"}, {22, "Portuguese", "Portuguese"},
    {23, "Rhaeto-Romanic", "RhaetoRomanic"}, {24, "Romanian", "Romanian"}, {25, "Russian", "Russian"},
    {26, "Serbo-Croatian", "Serbo_Croatian"}, {27, "Slovak", "Slovak"}, {28, "Albanian", "Albanian"},
    {29, "Swedish", "Swedish"}, {30, "Thai", "Thai"}, {31, "Turkish", "Turkish"}, {32, "Urdu", "Urdu"},
    {33, "Indonesian", "Indonesian"}, {34, "Ukrainian", "Ukrainian"}, {35, "Byelorussian", "Byelorussian"},
    {36, "Slovenian", "Slovenian"}, {37, "Estonian", "Estonian"}, {38, "Latvian", "Latvian"},
    {39, "Lithuanian", "Lithuanian"}, {40, "Maori", "Maori"}, {41, "Farsi", "Farsi"},
    {42, "Vietnamese", "Vietnamese"}, {43, "Laotian", "Laotian"}, {44, "Kampuchean", "Kampuchean"},
    {45, "Basque", "Basque"}, {46, "Sorbian", "Serbian"}, {47, "Macedonian", "Macedonian"}, {48, "Sutu", "Sutu"},
    {49, "Tsonga", "Tsonga"}, {50, "Tswana", "Tswana"}, {51, "Venda", "Venda"}, {52, "Xhosa", "Xhosa"},
    {53, "Zulu", "Zulu"}, {54, "Afrikaans", "Afrikaans"}, {56, "Faeroese", "Faeroese"},
    {58, "Maltese", "Maltese"}, {59, "Sami", "Sami"}, {60, "Scots Gaelic", "Scots_Gaelic"},
};

// Order matters to LocaleLanguage: for a shared id the first pair wins, so 20 gives
// NorwegianBokmal, 26 gives Croatian and 46 gives UpperSorbian.
const std::pair<QLocale::Language, int> kLocaleIds[] = {
    {QLocale::Arabic, 1}, {QLocale::Bulgarian, 2}, {QLocale::Catalan, 3}, {QLocale::Chinese, 4},
    {QLocale::Czech, 5}, {QLocale::Danish, 6}, {QLocale::German, 7}, {QLocale::Greek, 8},
    {QLocale::English, 9}, {QLocale::Spanish, 10}, {QLocale::Finnish, 11}, {QLocale::French, 12},
    {QLocale::Hebrew, 13}, {QLocale::Hungarian, 14}, {QLocale::Icelandic, 15}, {QLocale::Italian, 16},
    {QLocale::Japanese, 17}, {QLocale::Korean, 18}, {QLocale::Dutch, 19}, {QLocale::NorwegianBokmal, 20},
    {QLocale::NorwegianNynorsk, 20}, {QLocale::Polish, 21}, {QLocale::Portuguese, 22}, {QLocale::Romansh, 23},
    {QLocale::Romanian, 24}, {QLocale::Russian, 25}, {QLocale::Croatian, 26}, {QLocale::Serbian, 26},
    {QLocale::Bosnian, 26}, {QLocale::Slovak, 27}, {QLocale::Albanian, 28}, {QLocale::Swedish, 29},
    {QLocale::Thai, 30}, {QLocale::Turkish, 31}, {QLocale::Urdu, 32}, {QLocale::Indonesian, 33},
    {QLocale::Ukrainian, 34}, {QLocale::Belarusian, 35}, {QLocale::Slovenian, 36}, {QLocale::Estonian, 37},
    {QLocale::Latvian, 38}, {QLocale::Lithuanian, 39}, {QLocale::Maori, 40}, {QLocale::Persian, 41},
    {QLocale::Vietnamese, 42}, {QLocale::Lao, 43}, {QLocale::Khmer, 44}, {QLocale::Basque, 45},
    {QLocale::UpperSorbian, 46}, {QLocale::LowerSorbian, 46}, {QLocale::Macedonian, 47},
    {QLocale::SouthernSotho, 48}, {QLocale::Tsonga, 49}, {QLocale::Tswana, 50}, {QLocale::Venda, 51},
    {QLocale::Xhosa, 52}, {QLocale::Zulu, 53}, {QLocale::Afrikaans, 54}, {QLocale::Faroese, 56},
    {QLocale::Maltese, 58}, {QLocale::NorthernSami, 59}, {QLocale::Gaelic, 60},
};
// clang-format on

} // namespace

// The span views the static array, so it stays valid for the whole run of the program.
std::span<const LanguageInfo> LanguageTable() {
    return kLanguages;
}

// Linear search over the table. Ids 55 and 57 are absent, and any id outside the table, 0
// included, gives nullptr.
const LanguageInfo* FindLanguage(int id) {
    for (const LanguageInfo& language : kLanguages) {
        if (language.id == id)
            return &language;
    }
    return nullptr;
}

int PrimaryLanguageId(QLocale::Language language) {
    // C and AnyLanguage are handled before the search because neither has a pair in kLocaleIds.
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return kEnglish;
    for (const auto& [locale, id] : kLocaleIds) {
        if (locale == language)
            return id;
    }
    // 0 is no id of the table, so FindLanguage(0) is null and a result of 0 stays distinct from
    // English.
    return 0;
}

QLocale::Language LocaleLanguage(int id) {
    // The reverse lookup returns the locale language of the first pair in kLocaleIds whose id
    // matches.
    for (const auto& [locale, languageId] : kLocaleIds) {
        if (languageId == id)
            return locale;
    }
    // Example: 9 gives English, while 55 or any other id without a pair gives AnyLanguage.
    return QLocale::AnyLanguage;
}

int SystemLanguageId() {
    // An unmapped system language, such as one with no pair in kLocaleIds, gives 0 here.
    return PrimaryLanguageId(QLocale::system().language());
}

} // namespace morlo
