#pragma once
// The language choice in the settings: the user's integer "Language", or the machine-wide "StrLanguage"
// that an installation may write, both under the group "2.1".

#include "lang/language_table.h"

#include <QVariant>
#include <memory>
#include <optional>

class QSettings;

namespace morlo {

struct LanguageChoice {
    int language = kEnglish;
    // The machine-wide value gave the language: it is kept as the user's "Language" from now on.
    bool writeToUser = false;
};

// The rule over the stored values (an invalid QVariant for a value that does not exist): the user's
// "Language" when it exists (9 when it is not a number); otherwise characters 4 and 5 (counted from 1) of
// "StrLanguage" as a decimal number, written back when not 0; otherwise 9.
LanguageChoice ChooseLanguage(const QVariant& userLanguage, const QVariant& machineStrLanguage);

// The machine-wide settings, read only (the system scope, group "2.1").
std::unique_ptr<QSettings> OpenMachineSettings();

// chooseSystemLanguage: reads both settings, writes the user's "Language" when the rule says so, and returns
// the language.
int chooseSystemLanguage(QSettings& user, const QSettings& machine);

// Stores a chosen language as the user's "Language"; false when the settings cannot be written.
bool StoreLanguage(QSettings& user, int id);

} // namespace morlo
