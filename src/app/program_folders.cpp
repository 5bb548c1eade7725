/*
 * Locates the program's shipped folders and the user's project folder, and decides before a save
 * whether a path may be written. ProgramFolderIn tries beside the program, then ../share/morlo.
 * ProjectSaveRefusal checks the samples folder, then the file, then its folder, and
 * SaveRefusalText turns the answer into a shown sentence. Writability is judged from the stat
 * permission bits of the class that applies to the effective user, and then confirmed by access().
 */
#include "app/program_folders.h"

#include "lang/shown_texts.h"
#include "model/message_text.h"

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
    // The effective group is checked first. The supplementary list is sized by a first getgroups
    // call with zero, and a failure or an empty list means the user is not a member.
    if (getegid() == group)
        return true;
    const int count = getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int filled = getgroups(count, groups.data());
    // Only the filled entries are compared, in case the list shrank between the two calls.
    for (int i = 0; i < filled; ++i) {
        if (groups[static_cast<size_t>(i)] == group)
            return true;
    }
    return false;
}

// Whether the permission bits of `path` (a folder when `folder`, else a regular file) let the effective user
// write it, and the system agrees (a read-only mount).
bool Permits(const QString& path, bool folder) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    // A path that stat cannot read, or one of the wrong kind (a file where a folder is asked for),
    // is not writable.
    if (stat(native.constData(), &info) != 0 || (folder ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode)))
        return false;
    // Exactly one permission class applies: owner if the uid matches, else group, else others. A
    // folder needs write and search (x) to take new files. Example: mode 0755, owned by another
    // user with no shared group, needs o+wx; 5 lacks w, so the result is false.
    mode_t needed = folder ? (S_IWOTH | S_IXOTH) : S_IWOTH;
    if (info.st_uid == geteuid())
        needed = folder ? (S_IWUSR | S_IXUSR) : S_IWUSR;
    else if (InGroup(info.st_gid))
        needed = folder ? (S_IWGRP | S_IXGRP) : S_IWGRP;
    return (info.st_mode & needed) == needed && access(native.constData(), folder ? W_OK | X_OK : W_OK) == 0;
}

} // namespace

QString ProgramFolderIn(const QString& programFolder, const QString& name) {
    const QDir program(programFolder);
    const QString beside = program.filePath(name);
    if (QFileInfo(beside).isDir())
        return beside;
    // The share path is tried only when no folder lies beside the program, so a build tree wins
    // over an installed copy.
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

QString ProgramFoldersReport() {
    const auto found = [](const QString& name) {
        const QString folder = ProgramFolder(name);
        // A missing folder is reported as none, while the new-projects folder is printed whether
        // it exists or not.
        return QFileInfo(folder).isDir() ? QDir::toNativeSeparators(folder) : QStringLiteral("none");
    };
    return QStringLiteral("Samples: %1\nLanguages: %2\nHelp: %3\nNew projects: %4\n")
        .arg(found(QStringLiteral("Samples")), found(QStringLiteral("Languages")),
             found(QStringLiteral("help")), QDir::toNativeSeparators(DocumentsProjectFolder()));
}

bool FolderIsWritable(const QString& path) {
    return Permits(path, true);
}

bool FileIsWritable(const QString& path) {
    return Permits(path, false);
}

SaveRefusal ProjectSaveRefusal(const QString& path, const QString& samplesFolder) {
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    // The samples folder is compared by its real path, so that a link or "a/../b" does not slip past.
    const QString samples = QFileInfo(samplesFolder).canonicalFilePath();
    // Samples come first, so a samples folder that happens to be writable still refuses.
    if (!samples.isEmpty() && QFileInfo(folder).canonicalFilePath() == samples)
        return SaveRefusal::ProgramSamples;
    // A file not yet there skips this check, and then only its folder decides.
    if (file.isFile() && !FileIsWritable(path))
        return SaveRefusal::ReadOnlyFile;
    if (!FolderIsWritable(folder))
        return SaveRefusal::ReadOnlyFolder;
    return SaveRefusal::None;
}

QString SaveRefusalText(SaveRefusal refusal, const QString& path, const ShownTexts& texts) {
    const QFileInfo file(path);
    const auto text = [&](const char* id, const QString& name) {
        // Only the first %f in the shown text is replaced.
        return ReplaceFirst(texts[id], QStringLiteral("%f"), name);
    };
    switch (refusal) {
    case SaveRefusal::None:
        break;
    case SaveRefusal::ProgramSamples:
        return text("msgSampleKept", file.fileName());
    case SaveRefusal::ReadOnlyFile:
        return text("msgFileReadOnly", file.fileName());
    case SaveRefusal::ReadOnlyFolder:
        // A folder refusal names the folder, in native separators, rather than the file.
        return text("msgFolderReadOnly", QDir::toNativeSeparators(file.absolutePath()));
    }
    // None, or any value the switch does not name, gives an empty text.
    return QString();
}

} // namespace morlo
