/*
 * Builds and checks the clipboard texts that carry objects and frames. The writers join a tag and
 * lines with joinLines. Each reader first passes the text through taggedLines, which checks the
 * tag and the overall size and keeps only the lines after the tag. Each line it keeps then goes
 * through lineAcceptable, and the frame reader also checks the size given by the background line.
 */
#include "model/clipboard_texts.h"

#include "model/file_name_rules.h"
#include "model/limits.h"
#include "model/object_kind.h"
#include "model/object_line.h"

namespace morlo {
namespace {

QString joinLines(const QString& tag, const QStringList& lines) {
    // Every line, the tag line included, ends in CR LF: one object "A" gives
    // "[Object-Morlo]\r\nA\r\n".
    QString text = tag + QStringLiteral("\r\n");
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// The lines after the tag line; a final line break makes no empty last line.
QStringList linesAfterTag(const QString& text) {
    // Splitting on LF and chopping a trailing CR reads both CR LF and bare LF texts:
    // "[T]\r\nA\r\n" splits into "[T]\r", "A\r" and "", and leaves only "A" once the CRs, the
    // trailing empty entry and the tag line are gone.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // Only one trailing empty entry is removed; empty lines inside the text stay and reach the
    // line checks.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    if (!lines.isEmpty())
        lines.removeFirst();
    return lines;
}

// Whether `line` may stand at `index` of a frame of `count` lines: the background first, the border last,
// objects of the six kinds between them; no line beyond the limit; pictures by bare file names.
bool lineAcceptable(const QString& line, ObjectKind expected, QString* error) {
    if (line.size() > limits::kMaxLineBytes) {
        *error = QStringLiteral("a line is longer than the limit");
        return false;
    }
    const ObjectKind kind = KindForInspector(line);
    // None accepts any shape, Text or Picture, the objects that may stand between background and
    // border; any other expected kind must match exactly.
    const bool fits = expected == ObjectKind::None
                          ? IsShapeKind(kind) || kind == ObjectKind::Text || kind == ObjectKind::Picture
                          : kind == expected;
    if (!fits) {
        *error = QStringLiteral("\"%1\" is not a line of the expected kind").arg(line.left(40));
        return false;
    }
    // Only Picture lines carry a file name to check; its FileName field is decoded from the line
    // first.
    if (kind == ObjectKind::Picture && !IsBareFileName(DecodeStr(line, QStringLiteral("FileName")))) {
        *error = QStringLiteral("a picture name is not a plain file name");
        return false;
    }
    return true;
}

// The lines after the tag, or nullopt with a reason when the tag is missing or the text is too large.
std::optional<QStringList> taggedLines(const QString& text, const QString& tag, const QString& what,
                                       QString* error) {
    if (!text.startsWith(tag)) {
        *error = QStringLiteral("the clipboard holds no %1").arg(what);
        return std::nullopt;
    }
    // The length is counted in characters and held to half the project byte limit: 256 MiB / 2
    // allows 134217728 characters.
    if (text.size() > limits::kMaxProjectFileBytes / 2) {
        *error = QStringLiteral("the text is larger than a project may be");
        return std::nullopt;
    }
    return linesAfterTag(text);
}

} // namespace

QString ObjectClipboardText(const QString& line) {
    return joinLines(kObjectTag, {line});
}

QString ObjectsClipboardText(const QStringList& lines) {
    return joinLines(kObjectTag, lines);
}

QString FrameClipboardText(const QStringList& lines) {
    return joinLines(kFrameTag, lines);
}

bool HasObjectTag(const QString& text) {
    return text.startsWith(kObjectTag);
}

bool HasFrameTag(const QString& text) {
    return text.startsWith(kFrameTag);
}

std::optional<QString> ParseObjectClipboardText(const QString& text, QString* error) {
    QString ignored;
    // A null error pointer is redirected to a local string, so taggedLines and lineAcceptable can
    // always write their reason.
    error = error ? error : &ignored;
    const std::optional<QStringList> tagged = taggedLines(text, kObjectTag, QStringLiteral("object"), error);
    if (!tagged)
        return std::nullopt;
    const QStringList& lines = *tagged;
    if (lines.isEmpty()) {
        *error = QStringLiteral("the clipboard holds no object line");
        return std::nullopt;
    }
    // Only the first line is checked and returned; any further lines of a several-object text are
    // not examined here.
    if (!lineAcceptable(lines.front(), ObjectKind::None, error))
        return std::nullopt;
    return lines.front();
}

std::optional<QStringList> ParseObjectsClipboardText(const QString& text, QString* error) {
    QString ignored;
    error = error ? error : &ignored;
    std::optional<QStringList> lines = taggedLines(text, kObjectTag, QStringLiteral("object"), error);
    if (!lines)
        return std::nullopt;
    if (lines->isEmpty()) {
        *error = QStringLiteral("the clipboard holds no object line");
        return std::nullopt;
    }
    // Two lines of a frame belong to the background and the border, so at most 10000 - 2 = 9998
    // objects are accepted.
    if (lines->size() > limits::kMaxLinesPerFrame - 2) {
        *error =
            QStringLiteral("the clipboard holds %1 objects, more than a frame may hold").arg(lines->size());
        return std::nullopt;
    }
    for (const QString& line : *lines) {
        if (!lineAcceptable(line, ObjectKind::None, error))
            return std::nullopt;
    }
    return lines;
}

std::optional<QStringList> ParseFrameClipboardText(const QString& text, QString* error) {
    QString ignored;
    error = error ? error : &ignored;
    const std::optional<QStringList> tagged = taggedLines(text, kFrameTag, QStringLiteral("frame"), error);
    if (!tagged)
        return std::nullopt;
    const QStringList& lines = *tagged;
    // Fewer than two lines cannot hold both the background and the border.
    if (lines.size() < 2 || lines.size() > limits::kMaxLinesPerFrame) {
        *error = QStringLiteral("the frame has %1 lines").arg(lines.size());
        return std::nullopt;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // With exactly two lines, index 0 must be the background and index 1 the border, and no
        // object stands between them.
        const ObjectKind expected = i == 0                  ? ObjectKind::MainBackground
                                    : i == lines.size() - 1 ? ObjectKind::Border
                                                            : ObjectKind::None;
        if (!lineAcceptable(lines[i], expected, error))
            return std::nullopt;
    }
    // The frame size comes from the W and H fields of the background line, and each side must lie
    // between 1 and kMaxFrameSide (4096).
    const int width = DecodeInt(lines.front(), QStringLiteral("W"));
    const int height = DecodeInt(lines.front(), QStringLiteral("H"));
    if (width < 1 || height < 1 || width > limits::kMaxFrameSide || height > limits::kMaxFrameSide) {
        *error = QStringLiteral("the frame size %1 x %2 is outside 1 to %3")
                     .arg(width)
                     .arg(height)
                     .arg(limits::kMaxFrameSide);
        return std::nullopt;
    }
    return lines;
}

} // namespace morlo
