#pragma once
// Writing a file so that a failure never destroys the previous one: the bytes go to a scratch file beside
// it, which replaces the old file only when every write and the flush to disk succeeded.

#include <QByteArray>
#include <QString>

namespace morlo {

// Returns false with a message (naming the file and the system's reason) in *error when the file could
// not be written; the previous file, if any, is then left byte for byte as it was and no scratch file
// remains. A path that names a folder, a pipe, a device or a socket is refused before anything is written.
// A path that is a symbolic link writes the file it points to. A file that is replaced keeps its mode.
bool SaveFileSafely(const QString& path, const QByteArray& bytes, QString* error);

// Why `path` cannot be an output file: empty when it does not exist or is a regular file (through links),
// else "it is a folder", "it is a pipe", "it is a device" or "it is not a regular file".
QString OutputFileRefusal(const QString& path);

// Writes a scratch file of this program (a frame file in its private folder) plainly: created or truncated
// with mode 0600, every write checked, short writes included, and the close too. On failure the partial
// file is removed and *reason holds the system's reason ("No space left on device").
bool WriteScratchFile(const QString& path, const QByteArray& bytes, QString* reason);

// Writes all bytes to an open descriptor, continuing after short writes and interruptions. False with
// errno set on the first failing write.
bool WriteAllToDescriptor(int fd, const char* data, qint64 size);

// The system's text for an error number, for messages.
QString SystemErrorText(int errorNumber);

} // namespace morlo
