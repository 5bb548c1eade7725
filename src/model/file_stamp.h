#pragma once
// What a file on disk looked like when a project was read from it or written to it, so that saving can
// tell whether another program (or another copy of this one) changed it in the meantime.

#include <QString>

namespace morlo {

struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0; // time of the last change, nanoseconds since the epoch
    quint64 device = 0;
    quint64 inode = 0; // a safe save replaces the file, so another save shows as another inode

    bool operator==(const FileStamp&) const = default;

    // "size:modifiedNs:device:inode", or "" for a missing file; FromText reads it back (a missing file for
    // text it cannot read).
    QString ToText() const;
    static FileStamp FromText(const QString& text);
};

// The stamp of the file at `path`, following links; a file that cannot be examined counts as missing.
FileStamp StampOf(const QString& path);

// True when a project last read or written as `known` would overwrite a different file at `path`: it was
// changed, replaced or removed there. A stamp of a file that did not exist (a new project) never is.
bool ChangedBehind(const FileStamp& known, const QString& path);

} // namespace morlo
