/*
 * Collects the language files of a folder into a map by language id. Each candidate is read with
 * ReadLanguageFile and HeaderLanguageId, and only ids the language table knows are kept.
 */
#include "lang/language_search.h"

#include "lang/language_file.h"
#include "lang/language_table.h"

#include <QDir>
#include <algorithm>

namespace morlo {

QMap<int, QString> SearchLanguages(const QString& folder) {
    QMap<int, QString> found;
    // An empty folder name gives an empty map without touching the disk.
    if (folder.isEmpty())
        return found;
    const QDir dir(folder);
    QStringList names = dir.entryList({QStringLiteral("Morlo_*.txt")}, QDir::Files | QDir::Readable);
    // The sort is stable, so names equal but for case keep entryList's order, and the later one
    // still wins the QMap insert.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString& name : names) {
        const QString path = dir.absoluteFilePath(name);
        const std::optional<QStringList> lines = ReadLanguageFile(path);
        if (!lines)
            continue;
        const std::optional<int> id = HeaderLanguageId(*lines);
        if (id && FindLanguage(*id))
            found.insert(*id, path);
    }
    return found;
}

} // namespace morlo
