/*
 * Keeps the recent list at five slots and builds the menu captions for its entries.
 */
#include "model/recent_files.h"

namespace morlo {

QStringList RecordRecentFile(QStringList recent, const QString& path) {
    // Resizing first means every return, including the early ones, gives exactly five entries.
    recent.resize(kRecentFileSlots);
    if (path.isEmpty())
        return recent;
    for (const QString& entry : std::as_const(recent)) {
        if (entry.compare(path, Qt::CaseInsensitive) == 0)
            return recent;
    }
    recent.prepend(path);
    recent.resize(kRecentFileSlots);
    return recent;
}

QString RecentFileCaption(int index, const QString& path) {
    QString shown = path;
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

} // namespace morlo
