/*
 * Decides the editor's language from the user's and the machine-wide settings. ChooseLanguage
 * works only on the two values it is given, so it can run without any settings.
 * chooseSystemLanguage reads both values, passes them to it and, when the choice says so, copies
 * the result into the user's settings with StoreLanguage.
 */
#include "lang/language_settings.h"

#include "lang/language_table.h"

#include <QSettings>

namespace morlo {
namespace {

const QString kLanguage = QStringLiteral("Language");
const QString kStrLanguage = QStringLiteral("StrLanguage");

} // namespace

LanguageChoice ChooseLanguage(const QVariant& userLanguage, const QVariant& machineStrLanguage) {
    if (userLanguage.isValid()) {
        bool ok = false;
        const int id = userLanguage.toInt(&ok);
        // A "Language" that exists but is not a number still ends the choice here, so
        // "StrLanguage" is never consulted.
        return {ok ? id : kEnglish, false};
    }
    if (machineStrLanguage.isValid()) {
        bool ok = false;
        // Example: "abc07" gives "07" and so 7. A string shorter than four characters gives an
        // empty piece that fails to parse, and the choice falls through to English.
        const int id = machineStrLanguage.toString().mid(3, 2).toInt(&ok, 10);
        if (ok && id != 0)
            return {id, true};
    }
    return {kEnglish, false};
}

std::unique_ptr<QSettings> OpenMachineSettings() {
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::SystemScope,
                                                QStringLiteral("Velmoran"), QStringLiteral("Morlo"));
    settings->beginGroup(QStringLiteral("2.1"));
    return settings;
}

int chooseSystemLanguage(QSettings& user, const QSettings& machine) {
    const LanguageChoice choice = ChooseLanguage(user.value(kLanguage), machine.value(kStrLanguage));
    if (choice.writeToUser)
        StoreLanguage(user, choice.language);
    return choice.language;
}

bool StoreLanguage(QSettings& user, int id) {
    if (!user.isWritable())
        return false;
    user.setValue(kLanguage, id);
    user.sync();
    return user.status() == QSettings::NoError;
}

} // namespace morlo
