#include "app/program_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace morlo {
namespace {

bool InGroup(gid_t group) {
    if (getegid() == group)
        return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int filled = getgroups(count, groups.data());
    for (int i = 0; i < filled; ++i) {
        if (groups[static_cast<size_t>(i)] == group)
            return true;
    }
    return false;
}

} // namespace

QString ProgramFolderIn(const QString& programFolder, const QString& name) {
    const QDir program(programFolder);
    const QString beside = program.filePath(name);
    if (QFileInfo(beside).isDir())
        return beside;
    const QString installed = QDir::cleanPath(program.filePath(QStringLiteral("../share/morlo/") + name));
    return QFileInfo(installed).isDir() ? installed : beside;
}

QString ProgramFolder(const QString& name) {
    return ProgramFolderIn(QCoreApplication::applicationDirPath(), name);
}

QString DocumentsProjectFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("Morlo"));
}

QString NewProjectFolder(const QString& samplesFolder, const QString& documentsFolder) {
    return FolderIsWritable(samplesFolder) ? samplesFolder : documentsFolder;
}

QString ProgramFoldersReport() {
    const auto found = [](const QString& name) {
        const QString folder = ProgramFolder(name);
        return QFileInfo(folder).isDir() ? QDir::toNativeSeparators(folder) : QStringLiteral("none");
    };
    const QString samples = ProgramFolder(QStringLiteral("Samples"));
    return QStringLiteral("Samples: %1\nLanguages: %2\nHelp: %3\nNew projects: %4\n")
        .arg(found(QStringLiteral("Samples")), found(QStringLiteral("Languages")),
             found(QStringLiteral("help")),
             QDir::toNativeSeparators(NewProjectFolder(samples, DocumentsProjectFolder())));
}

bool FolderIsWritable(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (stat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    mode_t needed = S_IWOTH | S_IXOTH;
    if (info.st_uid == geteuid())
        needed = S_IWUSR | S_IXUSR;
    else if (InGroup(info.st_gid))
        needed = S_IWGRP | S_IXGRP;
    return (info.st_mode & needed) == needed && access(native.constData(), W_OK | X_OK) == 0;
}

} // namespace morlo
