#pragma once
// The program's own toolbar and window icons, compiled in from resources/icons.qrc.

#include <QIcon>
#include <QString>
#include <QStringList>

namespace morlo {

// The names of every icon: the toolbar commands ("new", "open", "save", "save_as", "copy", "paste",
// "add_frame", "remove_frame", "reverse", "first", "previous", "next", "last", "create_gif"), the object
// buttons ("rectangle", "rounded_rectangle", "ellipse", "polygon", "text", "picture") and the application
// icon ("morlo").
const QStringList& CommandIconNames();

// The icon of that name, drawn from its SVG at any size; an empty icon for an unknown name.
QIcon CommandIcon(const QString& name);

} // namespace morlo
