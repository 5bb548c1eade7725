/*
 * Declares CommandIcon, which maps an icon name to a QIcon.
 */
#pragma once
#include <QIcon>
#include <QString>
namespace morlo {
QIcon CommandIcon(const QString& name);
}
