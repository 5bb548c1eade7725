/*
 * Takes a file's size, change time, device and inode from stat, turns them into text and back, and
 * compares a kept stamp with a fresh one.
 */
#include "model/file_stamp.h"

#include <QFile>
#include <QStringList>

#include <sys/stat.h>

namespace morlo {

QString FileStamp::ToText() const {
    if (!exists)
        return {};
    return QStringLiteral("%1:%2:%3:%4").arg(size).arg(modifiedNs).arg(device).arg(inode);
}

FileStamp FileStamp::FromText(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    FileStamp stamp;
    // Anything other than exactly four parts, such as "10:5:1", reads back as a missing file.
    if (parts.size() != 4)
        return stamp;
    bool ok[4] = {};
    stamp.size = parts[0].toLongLong(&ok[0]);
    stamp.modifiedNs = parts[1].toLongLong(&ok[1]);
    stamp.device = parts[2].toULongLong(&ok[2]);
    stamp.inode = parts[3].toULongLong(&ok[3]);
    stamp.exists = ok[0] && ok[1] && ok[2] && ok[3];
    // A single unreadable number makes the whole stamp a missing file rather than a half-filled
    // one.
    return stamp.exists ? stamp : FileStamp();
}

FileStamp StampOf(const QString& path) {
    FileStamp stamp;
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = st.st_size;
    // Seconds and nanoseconds are combined into one count: 2 s and 5 ns give 2000000005.
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    return stamp;
}

bool ChangedBehind(const FileStamp& known, const QString& path) {
    // A file missing now stamps with exists false, which differs from a known stamp and so counts
    // as changed.
    return known.exists && StampOf(path) != known;
}

} // namespace morlo
