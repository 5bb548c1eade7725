#pragma once
// Copying a row's value from the shown frame into the same line of every frame of the project: which keys
// each arrow button copies and from which line, and the write into every frame. Values are copied exactly
// as the shown line stores them (a text in its escaped form, a position beyond the inspector's range).
//
// Frames no longer hold the same objects after a frame was pasted from another project: a frame that has
// no line at the index, or whose line lacks one of the keys, is left exactly as it is and counted, and
// every other frame still takes the value.

#include "document/property_rules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace morlo {

class Project;

// A key with its "=" ("Delay=") and the text to store as its value.
using KeyValue = std::pair<QString, QString>;

// The line an arrow reads and writes, and its keys (without "="), in the order they are copied.
struct ApplyRow {
    TargetLine line = TargetLine::Inspected;
    QStringList keys;
};

// The row of an arrow button ("Apply_Left1", "Apply_Delay0"); nullopt for any other name.
std::optional<ApplyRow> ApplyRowOf(const QString& arrow);

// Writes `fields` into line `index` of the frames 1 to N of `frames` (entry 0 is the scratch list and is
// not touched). Each field replaces the value of the first occurrence of its key. A frame without a line
// at `index`, or whose line lacks any of the keys, is not changed at all, except that a key of line 0
// which older files lack (IsOptionalBackgroundKey) is appended. Returns how many were skipped.
int WriteToAllFrames(std::vector<QStringList>& frames, int index, const QList<KeyValue>& fields);

// The same on a project: the live frame is stored first, so that it is written like every other frame
// and its stored list agrees with its layers. The project is marked modified when a frame took the value.
// Returns how many frames were skipped; nothing happens (0) before the project has frames.
int ApplyToAllFrames(Project& project, int index, const QList<KeyValue>& fields);

struct ApplyOutcome {
    bool applied = false;  // the row was copied: its arrow turns red
    int skippedFrames = 0; // frames left unchanged because they do not hold the line or the key
};

// A click on arrow `arrow`: each key of its row is read from the named line of the live frame (the
// inspected line at `inspectedIndex`, line 0, or the border line, the last one) and written into that line
// of every frame. Nothing is applied for an unknown arrow, an index outside the live frame, or a live line
// that lacks one of the keys (there is no value to copy).
ApplyOutcome ApplyArrowToAllFrames(Project& project, const QString& arrow, int inspectedIndex);

} // namespace morlo
