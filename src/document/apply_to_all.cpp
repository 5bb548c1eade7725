/*
 * Maps each arrow button name to the line it reads and the keys it copies, then copies those
 * values into the same line of every stored frame. ApplyArrowToAllFrames looks up the row, reads
 * each key's value from the live frame's line and hands the key and value list to
 * ApplyToAllFrames. That function stores the live frame and lets WriteToAllFrames go over frames 1
 * onward. A frame is either written in full or skipped and counted, never left with only some of
 * the keys copied.
 */
#include "document/apply_to_all.h"

#include "document/project.h"
#include "model/line_builder.h"
#include "model/object_line.h"

#include <algorithm>

namespace morlo {

namespace {

// One row of the table: the arrow's name, which line it targets, and the keys copied in order.
struct ArrowRow {
    const char* arrow;
    TargetLine line;
    std::initializer_list<const char*> keys;
};

// Names without a digit stand for the same row of the three object groups (1 shapes, 2 text, 3 picture).
const ArrowRow kRows[] = {
    {"Apply_Left", TargetLine::Inspected, {"X"}},
    {"Apply_Top", TargetLine::Inspected, {"Y"}},
    {"Apply_Width", TargetLine::Inspected, {"W"}},
    {"Apply_Height", TargetLine::Inspected, {"H"}},
    {"Apply_Angle", TargetLine::Inspected, {"Angle"}},
    {"Apply_Transp", TargetLine::Inspected, {"Transp"}},
    {"Apply_Visible", TargetLine::Inspected, {"Visible"}},
    {"Apply_BckgrCol1", TargetLine::Inspected, {"BackgrColor"}},
    {"Apply_Border1", TargetLine::Inspected, {"BorderColor", "BorderW"}},
    {"Apply_Border2", TargetLine::Inspected, {"BorderColor", "BorderW"}},
    {"Apply_Fill1", TargetLine::Inspected, {"FillType"}},
    {"Apply_Fill2", TargetLine::Inspected, {"Fill"}},
    {"Apply_StartCol1", TargetLine::Inspected, {"GradColor1"}},
    {"Apply_StartCol2", TargetLine::Inspected, {"GradColor1"}},
    {"Apply_EndCol1", TargetLine::Inspected, {"GradColor2"}},
    {"Apply_EndCol2", TargetLine::Inspected, {"GradColor2"}},
    {"Apply_Radius1", TargetLine::Inspected, {"Radius"}},
    {"Apply_AutoSize2", TargetLine::Inspected, {"AutoSize"}},
    {"Apply_AutoSize3", TargetLine::Inspected, {"AutoSize"}},
    {"Apply_Load3", TargetLine::Inspected, {"FileName", "W0", "H0"}},
    {"Apply_Spacing2", TargetLine::Inspected, {"Spacing"}},
    {"Apply_Font2",
     TargetLine::Inspected,
     {"FName", "FSize", "FColor", "FBold", "FItalic", "FUnderline", "FStrikeout"}},
    {"Apply_Text2", TargetLine::Inspected, {"Txt"}},
    {"Apply_Antialiasing2", TargetLine::Inspected, {"Antialiasing"}},
    {"Apply_BckgrCol4", TargetLine::Background, {"BackgrColor"}},
    {"Apply_Gradient4", TargetLine::Background, {"Gradient"}},
    {"Apply_StartCol4", TargetLine::Background, {"GradColor1"}},
    {"Apply_EndCol4", TargetLine::Background, {"GradColor2"}},
    {"Apply_AddGradient4", TargetLine::Background, {"AddGrad"}},
    {"Apply_Bevel4", TargetLine::Border, {"W1"}},
    {"Apply_Border4", TargetLine::Border, {"W2"}},
    {"Apply_Color4", TargetLine::Border, {"Col1"}},
    {"Apply_HighLight4", TargetLine::Border, {"Col2"}},
    {"Apply_Shadow4", TargetLine::Border, {"Col3"}},
    {"Apply_InnerStyle4", TargetLine::Border, {"InnerStyle"}},
    {"Apply_OuterStyle4", TargetLine::Border, {"OuterStyle"}},
    {"Apply_AddBorders4", TargetLine::Border, {"AddBorders"}},
    {"Apply_Delay0", TargetLine::Background, {"Delay"}},
};

// True when `arrow` is `stem` followed by the digit of an object group: "Apply_Left" + 1, 2 or 3.
bool IsGroupArrow(const QString& arrow, QLatin1String stem) {
    // The length check rejects longer names that share the stem. Stem "Apply_Left" has 10
    // characters, so "Apply_Left2" (11 characters, ending in 2) matches, while "Apply_Left4" and
    // "Apply_Left21" do not.
    return arrow.size() == stem.size() + 1 && arrow.startsWith(stem) &&
           (arrow.back() == u'1' || arrow.back() == u'2' || arrow.back() == u'3');
}

// A key of line 0 that older files lack is added where it is missing; every other key must be there.
bool Writable(const QString& line, int index, const KeyValue& field) {
    return line.contains(field.first) || (index == 0 && IsOptionalBackgroundKey(field.first));
}

bool HoldsAllKeys(const QString& line, int index, const QList<KeyValue>& fields) {
    // A frame passes only when every key passes, so WriteToAllFrames never writes part of a row
    // into a frame.
    return std::all_of(fields.begin(), fields.end(),
                       [&](const KeyValue& field) { return Writable(line, index, field); });
}

} // namespace

std::optional<ApplyRow> ApplyRowOf(const QString& arrow) {
    for (const ArrowRow& row : kRows) {
        const QLatin1String name(row.arrow);
        // A table name ending in a digit must match exactly, so Apply_Border1 and Apply_Border2
        // find their own rows. A name without a digit matches its stem followed by 1, 2 or 3. The
        // first matching row wins.
        const bool grouped = !QChar(name.back()).isDigit();
        if (grouped ? IsGroupArrow(arrow, name) : arrow == name) {
            ApplyRow found{row.line, {}};
            for (const char* key : row.keys)
                found.keys << QLatin1String(key);
            return found;
        }
    }
    return std::nullopt;
}

int WriteToAllFrames(std::vector<QStringList>& frames, int index, const QList<KeyValue>& fields) {
    int skipped = 0;
    for (size_t frame = 1; frame < frames.size(); ++frame) {
        QStringList& lines = frames[frame];
        // The index is checked in every frame because frames can hold different numbers of lines.
        if (index < 0 || index >= lines.size() || !HoldsAllKeys(lines.at(index), index, fields)) {
            ++skipped;
            continue;
        }
        QString line = lines.at(index);
        for (const auto& [key, value] : fields)
            line = line.contains(key) ? ReplaceValue(line, key, value) : line + u',' + key + value;
        lines[index] = line;
    }
    return skipped;
}

int ApplyToAllFrames(Project& project, int index, const QList<KeyValue>& fields) {
    // Below frame 1 there is nothing to store or write, and no frame is reported as skipped.
    if (project.CurrentFrame() < 1)
        return 0;
    project.StoreCurrentFrame();
    const int skipped = WriteToAllFrames(project.Frames(), index, fields);
    // The project is marked modified only when fewer frames were skipped than it counts. If every
    // frame was skipped, nothing changed and the flag stays as it was.
    if (skipped < project.FrameCount())
        project.SetModified(true);
    return skipped;
}

ApplyOutcome ApplyArrowToAllFrames(Project& project, const QString& arrow, int inspectedIndex) {
    const std::optional<ApplyRow> row = ApplyRowOf(arrow);
    const LayerStack& view = project.LiveFrame();
    if (!row || project.CurrentFrame() < 1)
        return {};
    const int index = row->line == TargetLine::Background ? 0
                      : row->line == TargetLine::Border   ? view.count() - 1
                                                          : inspectedIndex;
    if (index < 0 || index >= view.count())
        return {};
    const QString& line = view.layer(index).name;
    QList<KeyValue> fields;
    for (const QString& key : row->keys) {
        const QString keyWithEquals = key + u'=';
        // One missing key ends the click before anything is stored or written, so applied stays
        // false.
        if (!line.contains(keyWithEquals))
            return {};
        // The key is kept with its "=" so that the writer matches and appends the full "Key="
        // text. The value is read with the bare key.
        fields.append({keyWithEquals, DecodeStr(line, key)});
    }
    return {true, ApplyToAllFrames(project, index, fields)};
}

} // namespace morlo
