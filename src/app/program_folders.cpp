#include "app/program_folders.h"

#include <QCoreApplication>
#include <QDir>

namespace morlo {

QString ProgramFolder(const QString& name) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

} // namespace morlo
