#pragma once
// Finding the language files of a folder.

#include <QMap>
#include <QString>

namespace morlo {

// Every "Morlo_*.txt" file of `folder` with a valid header whose id is a language of the table, by id, with
// its full path. The files are read in alphabetical order of their names (ignoring case); a later file
// with the same id replaces the path. Unreadable, refused and headerless files are skipped.
QMap<int, QString> SearchLanguages(const QString& folder);

} // namespace morlo
