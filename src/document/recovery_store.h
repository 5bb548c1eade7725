#pragma once
// The recovery files of unsaved work: every project window with unsaved changes is written now and then to
// a file of its own in a private folder of the user (never over the project), so that a crash, a kill or
// a power cut loses at most the last minute of work. A file names the process that wrote it; while that
// process runs it holds a lock on its lock file, so the next start can tell the files of copies that
// ended from those of copies that still run, even when a process id has been reused.
//
// A recovery file is one file, written through the same safe save as a project file, so it is always a
// whole state: a header of "key=value" lines ("MorloRecovery 1" first, an empty line last), then the
// bytes of a project file with its pictures.

#include "document/project.h"
#include "document/project_io.h"
#include "model/file_stamp.h"
#include "model/temp_folder.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace morlo {

// One recovery file found at start.
struct RecoveryEntry {
    QString filePath;     // the recovery file
    QString originalPath; // the project's file name (a placeholder path for a new project)
    bool isNew = false;
    FileStamp stamp;  // the project file as the window last read or wrote it
    QDateTime saved;  // when the recovery file was written (local time)
    qint64 owner = 0; // the process that wrote it
};

class RecoveryStore {
public:
    // The recovery files live in `folder` (by default the user's data folder of the program, "recovery"
    // in QStandardPaths::AppDataLocation). Nothing is created until Open.
    explicit RecoveryStore(QString folder = QString());
    RecoveryStore(RecoveryStore&&) noexcept;
    RecoveryStore& operator=(RecoveryStore&&) = delete;
    ~RecoveryStore();

    static QString DefaultFolder();
    const QString& folder() const { return folder_; }

    // Creates the folder (mode 0700) when needed and takes this process's lock. Refuses a folder that is
    // a link, belongs to another user or is open to others. False with *error otherwise.
    bool Open(QString* error);

    // Writes the state of `project` as recovery file `slot` of this process (a number that tells the
    // windows of one process apart), replacing the previous one only once the new one is whole. The
    // pictures are read from `temp`. False with *error when it could not be written; the previous
    // recovery file then stays.
    bool Write(Project& project, int slot, const TempFolder& temp, QString* error);
    // Removes recovery file `slot` of this process, if any.
    void Remove(int slot);
    QString SlotPath(int slot) const;

    // The recovery files of processes that no longer run, oldest first; files that cannot be read as
    // recovery files are left out (and left alone). The scratch files of their interrupted writes go.
    std::vector<RecoveryEntry> Abandoned() const;
    // Reads a recovery file: its pictures go into `temp` as opening a project puts them, and its frames
    // (frame 1 first) are returned. nullopt with *failure when it cannot be read.
    static std::optional<std::vector<QStringList>> Read(const RecoveryEntry& entry, TempFolder& temp,
                                                        OpenFailure* failure);
    // Deletes a recovery file of an ended process, and that process's lock file once no file of it is left.
    void Discard(const RecoveryEntry& entry) const;

    // The header and the reading of one file, for the store and for tests.
    static QByteArray Header(const RecoveryEntry& entry);
    static std::optional<RecoveryEntry> ReadHeader(const QString& filePath, qint64* projectOffset = nullptr);

private:
    QString lockPath(qint64 pid) const;
    QString folder_;
    int lockFd_ = -1;
};

} // namespace morlo
