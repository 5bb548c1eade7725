/*
 * Keeps recovery files of unsaved work in a private folder, one per window and process, and tells
 * on a later start which belong to processes that have ended. Open checks the folder and takes an
 * exclusive flock on "<pid>.lock"; stores of the same folder in one process share that descriptor
 * through a process-wide table. Write saves a header followed by the project bytes to
 * "<pid>-<slot>.recovery" in one safe save. Abandoned keeps only files whose owner is another
 * process whose lock nobody holds, reading each with ReadHeader. Read seeks past the header to
 * parse the project, and Discard removes a file and then its owner's lock file once none is left.
 */
#include "document/recovery_store.h"

#include "model/limits.h"
#include "model/project_file.h"
#include "model/safe_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morlo {
namespace {

// First header line; ReadHeader rejects a file that does not start with it followed by a newline.
constexpr char kMagic[] = "MorloRecovery 1";
const QString kSuffix = QStringLiteral(".recovery");
// The header is a few short lines; anything longer is not a recovery file of ours.
constexpr qint64 kMaxHeaderBytes = 64 * 1024;

// "<pid>-<slot>.recovery" -> pid; 0 when the name is not of that form.
qint64 ownerOfFile(const QString& name) {
    if (!name.endsWith(kSuffix))
        return 0;
    // Example: "4711-2.recovery" is chopped to "4711-2" and split into "4711" and "2", giving
    // 4711; "4711.lock" or "1-2-3.recovery" give 0.
    const QStringList parts = name.chopped(kSuffix.size()).split(QLatin1Char('-'));
    if (parts.size() != 2)
        return 0;
    bool pidOk = false, slotOk = false;
    const qint64 pid = parts[0].toLongLong(&pidOk);
    // The slot is parsed only to check that it is a number; its value is not used.
    parts[1].toInt(&slotOk);
    // A parsed pid of 0 or below also gives 0, which every caller treats as not a recovery file of
    // any process.
    return pidOk && slotOk && pid > 0 ? pid : 0;
}

// True when the process that holds (or held) the lock file at `path` has ended: nobody holds the lock.
bool lockIsFree(const QString& path) {
    // O_NOFOLLOW keeps a link at the lock path from being opened. A missing lock file counts as
    // free, because nobody can hold it; any other open failure counts as held.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    // The probe lock succeeds only when no other open descriptor holds the lock, and closing the
    // descriptor at once lets it go again.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// The lock of this process in each recovery folder, shared by the stores of that folder (a test may run
// two editors in one process): it is taken once and let go with the last of them.
struct HeldLock {
    int fd = -1;
    // Number of live stores of this process that use `fd`; the descriptor is closed when it drops
    // to 0.
    int users = 0;
};
QHash<QString, HeldLock>& heldLocks() {
    static QHash<QString, HeldLock> locks;
    return locks;
}

} // namespace

// An empty folder selects DefaultFolder.
RecoveryStore::RecoveryStore(QString folder) : folder_(folder.isEmpty() ? DefaultFolder() : folder) {}

RecoveryStore::RecoveryStore(RecoveryStore&& other) noexcept
    : folder_(std::move(other.folder_)), lockFd_(std::exchange(other.lockFd_, -1)) {}

RecoveryStore::~RecoveryStore() {
    if (lockFd_ < 0)
        return;
    // The table is keyed by the lock path, which includes the folder, so stores of different
    // folders are counted apart.
    HeldLock& held = heldLocks()[lockPath(::getpid())];
    if (--held.users > 0)
        return;
    // A process that ends with no recovery file left needs no lock file either.
    const QString prefix = QString::number(::getpid()) + QLatin1Char('-');
    // The lock file is removed while this process still holds its lock, and only when no
    // "<pid>-*.recovery" file of this process remains.
    if (QDir(folder_).entryList({prefix + QLatin1Char('*') + kSuffix}, QDir::Files).isEmpty())
        QFile::remove(lockPath(::getpid()));
    ::close(lockFd_);
    // Dropping the entry lets a later Open in this process take a fresh lock.
    heldLocks().remove(lockPath(::getpid()));
}

QString RecoveryStore::DefaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
}

QString RecoveryStore::lockPath(qint64 pid) const {
    return folder_ + QStringLiteral("/%1.lock").arg(pid);
}

QString RecoveryStore::SlotPath(int slot) const {
    // Example: pid 4711 and slot 2 give "<folder>/4711-2.recovery", the form ownerOfFile parses.
    return folder_ + QStringLiteral("/%1-%2").arg(::getpid()).arg(slot) + kSuffix;
}

bool RecoveryStore::Open(QString* error) {
    if (lockFd_ >= 0)
        return true;
    if (!QDir().mkpath(folder_)) {
        *error = QStringLiteral("Could not create the recovery folder %1").arg(folder_);
        return false;
    }
    const QByteArray native = QFile::encodeName(folder_);
    struct stat st {};
    // lstat rather than stat, so a link at the folder path is seen as a link instead of being
    // followed; the folder must also belong to the real user id.
    if (::lstat(native.constData(), &st) != 0 || S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::getuid()) {
        *error = QStringLiteral("The recovery folder %1 is not a folder of this user").arg(folder_);
        return false;
    }
    // The folder holds the user's work: only the user may read it.
    if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0) {
        *error = QStringLiteral("The recovery folder %1 is open to other users").arg(folder_);
        return false;
    }
    HeldLock& held = heldLocks()[lockPath(::getpid())];
    // Another store of this process already holds the lock of this folder: share its descriptor
    // instead of locking again.
    if (held.users > 0) {
        ++held.users;
        lockFd_ = held.fd;
        return true;
    }
    const QByteArray lock = QFile::encodeName(lockPath(::getpid()));
    const int fd = ::open(lock.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting.
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        *error =
            QStringLiteral("Could not lock %1: %2").arg(QString::fromLocal8Bit(lock), SystemErrorText(errno));
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    lockFd_ = fd;
    // This store is the first user of the lock.
    held = {fd, 1};
    return true;
}

QByteArray RecoveryStore::Header(const RecoveryEntry& entry) {
    QByteArray header = QByteArray(kMagic) + '\n';
    // The path is percent-encoded, so a newline in it cannot split the header line.
    header += "Path=" + QUrl::toPercentEncoding(entry.originalPath) + '\n';
    header += "New=" + QByteArray(entry.isNew ? "1" : "0") + '\n';
    header += "Stamp=" + entry.stamp.ToText().toLatin1() + '\n';
    // Written in UTC with milliseconds; ReadHeader converts it back to local time.
    header += "Saved=" + entry.saved.toUTC().toString(Qt::ISODateWithMs).toLatin1() + '\n';
    // The empty line ends the header, giving the "\n\n" that ReadHeader searches for.
    header += '\n';
    return header;
}

std::optional<RecoveryEntry> RecoveryStore::ReadHeader(const QString& filePath, qint64* projectOffset) {
    QFile file(filePath);
    if (QFileInfo(filePath).isSymLink() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only the first kMaxHeaderBytes are read, so a header whose empty line lies beyond them is
    // rejected.
    const QByteArray head = file.read(kMaxHeaderBytes);
    const qsizetype end = head.indexOf("\n\n");
    if (end < 0 || !head.startsWith(QByteArray(kMagic) + '\n'))
        return std::nullopt;
    RecoveryEntry entry;
    entry.filePath = filePath;
    entry.owner = ownerOfFile(QFileInfo(filePath).fileName());
    bool hasPath = false;
    // mid(1) skips the magic line; unknown keys are ignored and missing ones keep their defaults.
    for (const QByteArray& line : head.left(end).split('\n').mid(1)) {
        const qsizetype eq = line.indexOf('=');
        const QByteArray key = line.left(eq), value = line.mid(eq + 1);
        if (key == "Path") {
            entry.originalPath = QUrl::fromPercentEncoding(value);
            hasPath = !entry.originalPath.isEmpty();
        } else if (key == "New") {
            entry.isNew = value == "1";
        } else if (key == "Stamp") {
            entry.stamp = FileStamp::FromText(QString::fromLatin1(value));
        } else if (key == "Saved") {
            entry.saved = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODateWithMs).toLocalTime();
        }
    }
    // An entry is kept only with a non-empty Path.
    if (!hasPath)
        return std::nullopt;
    if (projectOffset)
        *projectOffset = end + 2;
    return entry;
}

bool RecoveryStore::Write(Project& project, int slot, const TempFolder& temp, QString* error) {
    if (lockFd_ < 0 && !Open(error))
        return false;
    // Stores the frame being edited first, so Frames holds what the window shows.
    project.StoreCurrentFrame();
    const std::vector<QStringList>& all = project.Frames();
    // Element 0 of Frames is left out; the file holds the frames from 1 on.
    const std::vector<QStringList> frames(all.begin() + 1, all.end());
    const std::optional<QByteArray> bytes = BuildProjectFile(
        frames, [&temp](const QString& name, QString* why) { return temp.ReadPicture(name, why); }, error);
    if (!bytes)
        return false;
    RecoveryEntry entry;
    entry.originalPath = project.FileName();
    entry.isNew = project.IsNew();
    entry.stamp = project.DiskStamp();
    entry.saved = QDateTime::currentDateTime();
    // The header is prepended, so one safe save writes header and project together.
    return SaveFileSafely(SlotPath(slot), Header(entry) + *bytes, error);
}

void RecoveryStore::Remove(int slot) {
    QFile::remove(SlotPath(slot));
}

std::vector<RecoveryEntry> RecoveryStore::Abandoned() const {
    std::vector<RecoveryEntry> found;
    const QDir dir(folder_);
    // A write killed between naming its scratch file and renaming it over the recovery file leaves the
    // scratch file (".<pid>-<slot>.recovery.<random>"); the recovery file itself is whole either way.
    for (const QString& scratch :
         dir.entryList({QStringLiteral(".*") + kSuffix + QStringLiteral(".*")}, QDir::Files | QDir::Hidden)) {
        // Example: ".4711-2.recovery.tmp" gives mid(1, 15) = "4711-2.recovery", which ownerOfFile
        // parses.
        const qint64 owner = ownerOfFile(scratch.mid(1, scratch.lastIndexOf(QLatin1Char('.')) - 1));
        // Only scratch files of other processes whose lock is free go; those of this process may
        // belong to a write that is still running.
        if (owner > 0 && owner != ::getpid() && lockIsFree(lockPath(owner)))
            QFile::remove(dir.filePath(scratch));
    }
    for (const QString& name : dir.entryList({QStringLiteral("*") + kSuffix}, QDir::Files)) {
        const qint64 owner = ownerOfFile(name);
        // Skips names of no process, this process's own files, and files of a process that still
        // holds its lock.
        if (owner <= 0 || owner == ::getpid() || !lockIsFree(lockPath(owner)))
            continue;
        if (std::optional<RecoveryEntry> entry = ReadHeader(dir.filePath(name)))
            found.push_back(std::move(*entry));
    }
    std::sort(found.begin(), found.end(),
              [](const RecoveryEntry& a, const RecoveryEntry& b) { return a.saved < b.saved; });
    return found;
}

std::optional<std::vector<QStringList>> RecoveryStore::Read(const RecoveryEntry& entry, TempFolder& temp,
                                                            OpenFailure* failure) {
    qint64 offset = 0;
    QFile file(entry.filePath);
    // The header is read again to find the project offset; the size limit allows a full project
    // file plus the largest header.
    if (!ReadHeader(entry.filePath, &offset) || !file.open(QIODevice::ReadOnly) ||
        file.size() > limits::kMaxProjectFileBytes + kMaxHeaderBytes || !file.seek(offset)) {
        failure->message = QStringLiteral("Could not read the recovery file %1").arg(entry.filePath);
        return std::nullopt;
    }
    return ReadProjectFromBytes(file.readAll(), entry.originalPath, temp, failure);
}

void RecoveryStore::Discard(const RecoveryEntry& entry) const {
    QFile::remove(entry.filePath);
    const QString prefix = QString::number(entry.owner) + QLatin1Char('-');
    // Only another process's lock file is removed, and only when no "<owner>-*.recovery" file of
    // it remains.
    if (entry.owner > 0 && entry.owner != ::getpid() &&
        QDir(folder_).entryList({prefix + QLatin1Char('*') + kSuffix}, QDir::Files).isEmpty())
        QFile::remove(lockPath(entry.owner));
}

} // namespace morlo
