#pragma once
// "Translate to your language...": a user whose language has no file gets a copy of the translation
// template, made ready for that language, and a dialog that says which file to edit.

#include <QString>
#include <QStringList>

namespace morlo {

// The template beside the language files, and the name of a new translation: "Morlo_" and the first three
// characters of the language's item name ("Serbian" gives "Morlo_Ser.txt").
inline const QString kTranslationTemplateName = QStringLiteral("Morlo_000.tx_");
QString TranslationFileName(const QString& itemName);

// The template made ready for language `id` named `name`: every line holding "////" (instructions for
// the translator) dropped, the line holding "//priLangId=XX" replaced by the id line still commented out,
// and the first line replaced by "[Morlo 2.1 - <name>]".
QStringList TranslationFromTemplate(const QStringList& templateLines, int id, const QString& name);

// What the translate dialog shows; these texts are not translated.
struct TranslatePrompt {
    QString name;  // the item name; empty: no language to translate to, no dialog
    QString path;  // the file to edit: the new translation, or the template when it could not be made
    QString title; // "Translate me to <name>!"
    QString text;
};

// Makes the new translation for the system language `systemLanguage` in `languagesFolder` when the
// template exists and the translation does not (a failure is ignored: the template is shown instead), and
// returns what the dialog shows.
TranslatePrompt PrepareTranslation(const QString& languagesFolder, int systemLanguage);

} // namespace morlo
