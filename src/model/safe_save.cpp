#include "model/safe_save.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morlo {
namespace {

// A scratch file beside the target, open for writing. `anonymous` files (O_TMPFILE) have no name until
// they are linked in, so a process killed while writing leaves nothing behind.
struct Scratch {
    int fd = -1;
    bool anonymous = false;
    QByteArray name; // the named scratch file; for an anonymous one, set once it is linked in
};

QByteArray scratchName(const QString& folder, const QString& base) {
    const quint64 random = QRandomGenerator::global()->generate64();
    // Concatenated, not formatted: a file name may itself hold "%1".
    return QFile::encodeName(folder + QStringLiteral("/.") + base + QLatin1Char('.') +
                             QString::number(random, 36));
}

// Opens the scratch file in `folder`; false with errno set.
bool openScratch(const QString& folder, const QString& base, bool allowAnonymous, Scratch* scratch) {
    if (allowAnonymous) {
        scratch->fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (scratch->fd >= 0) {
            scratch->anonymous = true;
            return true;
        }
        // File systems without anonymous files fall back to a named scratch file.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return false;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        scratch->name = scratchName(folder, base);
        scratch->fd =
            ::open(scratch->name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (scratch->fd >= 0 || errno != EEXIST)
            return scratch->fd >= 0;
    }
    return false;
}

// Gives an anonymous scratch file a name beside the target; false with errno set.
bool linkScratch(const QString& folder, const QString& base, Scratch* scratch) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(scratch->fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = scratchName(folder, base);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
            scratch->name = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Releases the scratch file after a failure, keeping errno.
void discard(Scratch& scratch) {
    const int saved = errno;
    if (scratch.fd >= 0)
        ::close(scratch.fd);
    if (!scratch.name.isEmpty())
        ::unlink(scratch.name.constData());
    scratch = Scratch{};
    errno = saved;
}

// The whole save into `target` through a scratch file; false with errno set. *linkMissing tells that the
// anonymous file could not be named for want of /proc, so that the caller retries with a named one.
bool saveThroughScratch(const QString& target, const QByteArray& bytes, bool allowAnonymous,
                        bool* linkMissing) {
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    const QString base = info.fileName();
    const QByteArray targetName = QFile::encodeName(info.absoluteFilePath());
    struct stat existing {};
    const bool replaces = ::stat(targetName.constData(), &existing) == 0;

    Scratch scratch;
    if (!openScratch(folder, base, allowAnonymous, &scratch))
        return false;
    if (replaces)
        (void)::fchmod(scratch.fd, existing.st_mode & 07777); // best effort, as a copy would be
    if (!WriteAllToDescriptor(scratch.fd, bytes.constData(), bytes.size()) || ::fsync(scratch.fd) != 0) {
        discard(scratch);
        return false;
    }
    if (scratch.anonymous && !linkScratch(folder, base, &scratch)) {
        *linkMissing = errno == ENOENT;
        discard(scratch);
        return false;
    }
    // The rename follows the link at once: a process killed between the two leaves a named scratch file,
    // so nothing else happens in between. The data is on disk already (fsync), so the close that follows
    // cannot lose it.
    if (::rename(scratch.name.constData(), targetName.constData()) != 0) {
        discard(scratch);
        return false;
    }
    ::close(scratch.fd);
    // The new name lasts through a power cut once the folder is on disk as well; a failure here changes
    // nothing for the data already written.
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

QString SystemErrorText(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

bool WriteAllToDescriptor(int fd, const char* data, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

QString OutputFileRefusal(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("it is a folder");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("it is a pipe");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("it is a device");
    return QStringLiteral("it is not a regular file");
}

bool SaveFileSafely(const QString& path, const QByteArray& bytes, QString* error) {
    const QString name = QFileInfo(path).fileName();
    const QString refusal = OutputFileRefusal(path);
    if (!refusal.isEmpty()) {
        *error = QStringLiteral("Could not write %1: %2").arg(name, refusal);
        return false;
    }
    // A link is followed: the file it points to is replaced, and the link stays.
    QString target = path;
    const QFileInfo info(path);
    if (info.isSymLink())
        target = info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
    bool linkMissing = false;
    bool saved = saveThroughScratch(target, bytes, true, &linkMissing);
    if (!saved && linkMissing)
        saved = saveThroughScratch(target, bytes, false, &linkMissing);
    if (!saved)
        *error = QStringLiteral("Could not write %1: %2").arg(name, SystemErrorText(errno));
    return saved;
}

bool WriteScratchFile(const QString& path, const QByteArray& bytes, QString* reason) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        *reason = SystemErrorText(errno);
        return false;
    }
    const bool written = WriteAllToDescriptor(fd, bytes.constData(), bytes.size());
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (written && closed)
        return true;
    *reason = SystemErrorText(written ? errno : writeError);
    ::unlink(name.constData());
    return false;
}

} // namespace morlo
