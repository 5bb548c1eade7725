/*
 * Turns the translation template into a ready-to-edit file for the system language and fills in
 * the translate dialog. PrepareTranslation names the target with TranslationFileName. Only when
 * the template is a file and the target is absent does it read the template, rework it with
 * TranslationFromTemplate and pass it to WriteTranslation. The prompt then points at the target if
 * it exists afterwards, else at the template.
 */
#include "lang/translation_template.h"

#include "lang/language_file.h"
#include "lang/language_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace morlo {

QString TranslationFileName(const QString& itemName) {
    // left(3) takes the whole name when it is shorter, so "Ro" gives "Morlo_Ro.txt".
    return QStringLiteral("Morlo_") + itemName.left(3) + QStringLiteral(".txt");
}

QStringList TranslationFromTemplate(const QStringList& templateLines, int id, const QString& name) {
    QStringList lines;
    for (const QString& line : templateLines) {
        // The "////" test comes first, so a line holding both markers is dropped rather than
        // turned into the id line.
        if (line.contains(QLatin1String("////")))
            continue;
        if (line.contains(QLatin1String("//priLangId=XX")))
            lines << QStringLiteral("//priLangId=%1  <--Remove leading double-slash to activate this file")
                         .arg(id);
        else
            lines << line;
    }
    // This runs after filtering, so a dropped first template line leaves the header on the next
    // surviving line; an empty result stays empty.
    if (!lines.isEmpty())
        lines.front() = QStringLiteral("[Morlo 2.1 - ") + name + QLatin1Char(']');
    return lines;
}

namespace {

// Writes the new translation as UTF-8 with a byte-order mark, never over an existing file.
void WriteTranslation(const QString& path, const QStringList& lines) {
    QFile file(path);
    // NewOnly makes the open fail when the file already exists, so a translation made in the
    // meantime is left untouched.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return;
    const QByteArray bytes = "\xEF\xBB\xBF" + lines.join(QLatin1Char('\n')).toUtf8() + '\n';
    // After a short write or a failed flush the file is removed, so that a half-written
    // translation is not later taken for the target.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.close();
        file.remove();
    }
}

} // namespace

TranslatePrompt PrepareTranslation(const QString& languagesFolder, int systemLanguage) {
    TranslatePrompt prompt;
    const LanguageInfo* language = FindLanguage(systemLanguage);
    if (!language)
        return prompt;
    prompt.name = QString::fromLatin1(language->itemName);
    const QDir folder(languagesFolder);
    const QString templatePath = folder.absoluteFilePath(kTranslationTemplateName);
    const QString target = folder.absoluteFilePath(TranslationFileName(prompt.name));
    if (QFileInfo(templatePath).isFile() && !QFileInfo::exists(target)) {
        if (const std::optional<QStringList> lines = ReadLanguageFile(templatePath))
            WriteTranslation(target, TranslationFromTemplate(*lines, systemLanguage, prompt.name));
    }
    // A translation that existed before this call is chosen here too and shown as it is, without
    // being rewritten.
    prompt.path = QFileInfo::exists(target) ? target : templatePath;
    prompt.title = QStringLiteral("Translate me to ") + prompt.name + QLatin1Char('!');
    prompt.text =
        QStringLiteral("Currently there is no %f translation of this program, but you can translate "
                       "it by yourself, it is not very hard. You can edit the file:");
    prompt.text.replace(QStringLiteral("%f"), prompt.name);
    return prompt;
}

} // namespace morlo
