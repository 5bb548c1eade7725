#pragma once
// The recent-files list: five recent, the most recently recorded project first. An empty text is an empty
// slot.

#include <QString>
#include <QStringList>

namespace morlo {

inline constexpr int kRecentFileSlots = 5;

// The recent after recording `path`. A path already in the list (compared without regard to letter case)
// stays where it is and nothing changes; otherwise every entry moves down one slot, the fifth falls out,
// and `path` takes the first slot. An empty path changes nothing. The result always has five entries.
QStringList RecordRecentFile(QStringList recent, const QString& path);

// The menu caption of slot `index` (0 to 4) holding `path`: "&1 path", with ampersands of the path doubled
// so that the menu shows them instead of taking them as accelerators.
QString RecentFileCaption(int index, const QString& path);

} // namespace morlo
