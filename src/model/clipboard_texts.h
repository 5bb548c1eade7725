#pragma once
// The texts that carry an object or a frame through the system clipboard, also between two running copies
// of the program: a tag line, then object lines unchanged, each line ended by CR LF. Only lines travel; a
// Picture line names its picture in the temporary folder that every running copy of one user shares.
// Clipboard text may come from any program, so reading checks what it gets.

#include <QString>
#include <QStringList>
#include <optional>

namespace morlo {

inline const QString kObjectTag = QStringLiteral("[Object-Morlo]");
inline const QString kFrameTag = QStringLiteral("[Frame-Morlo]");

QString ObjectClipboardText(const QString& line);
// Several objects: their lines one after the other, bottom first. A reader that takes only the first line
// gets the first object.
QString ObjectsClipboardText(const QStringList& lines);
QString FrameClipboardText(const QStringList& lines);

// Whether the text starts with a tag (case-sensitive, at the very first character): what enables Paste and
// Paste Frame.
bool HasObjectTag(const QString& text);
bool HasFrameTag(const QString& text);

// The object line of an object text. Refused (nullopt, with the reason in *error): a text without the tag
// or without a line after it, a line longer than the line limit, a line that is not an object of one of the
// six kinds, a Picture line whose file name is not a bare file name. `error` may be null.
std::optional<QString> ParseObjectClipboardText(const QString& text, QString* error);
// Every object line of an object text, refused as above when any of them is, or when there are more than a
// frame may hold.
std::optional<QStringList> ParseObjectsClipboardText(const QString& text, QString* error);

// The lines of a frame text. Refused as above, and when the frame does not start with a background line and
// end with a border line, holds more lines than a frame may, or a frame size beyond the limits.
std::optional<QStringList> ParseFrameClipboardText(const QString& text, QString* error);

} // namespace morlo
