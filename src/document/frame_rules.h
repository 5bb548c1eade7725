#pragma once
// What the frame-level controls do to line 0, without the widgets: the frames inspector's width, height,
// delay and desktop colour, and the GIF export dialog's loop, transparency, transparent colour, colour
// count and smaller-file choice. Each rewrites line 0 of the shown frame whole, and the project-wide ones are
// then written into line 0 of every frame so that all frames hold the same value. The delay belongs to the
// shown frame alone until its arrow copies it.

#include "document/apply_to_all.h"
#include "document/number_field_rules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace morlo {

// The three number fields of the frames inspector. They have no spin; the range bounds what they store:
// a frame of 1 to 4096 pixels a side (what opening and saving accept), a delay of 0 to 655350 ms (the
// longest a GIF frame can last).
const std::vector<NumberFieldRule>& FrameFieldRules();
// The rule of E_Width0, E_Height0 or E_Delay0; null for any other name.
const NumberFieldRule* FindFrameFieldRule(const QString& field);

// The texts a frame field passes through when it is left (see LeavingTexts). A width or height that is
// not applied (0) gives way to the value `backgroundLine` stores, so that the field never shows a size the
// frame does not have.
QStringList FrameFieldLeavingTexts(const QString& field, const QString& text, const QString& backgroundLine);

// The frame-level sources: the three fields, BTN_DeskTopColor0, CHB_Loop5, CHB_Transp5,
// BTN_TranspColor5, RB_256, RB_128, RB_64, RB_32, RB_16, RB_8, the "Smaller file" box CHB_SmallerFile5,
// its quality slider TB_Quality5 (0 to 100, beyond that the nearest end; Quality of every frame) and its
// budget UD_FitUnder5 (kilobytes of 1000 bytes, 0 for none, at most kMaxFitUnderKilobytes; MaxBytes of
// every frame, in bytes).
constexpr int kMaxFitUnderKilobytes = 99999; // 99 999 000 bytes: a line value holds 8 digits
bool IsFrameControl(const QString& source);

struct FrameChange {
    bool handled = false;      // false: nothing is written (an unknown source, a size of 0, a radio
                               // button being unselected) and the project stays unmodified
    QString line;              // the shown frame's new line 0
    QList<KeyValue> allFrames; // then written into line 0 of every frame, in this order
    bool resetDelayArrow = false;
    bool reshowFrame = false;   // the frame size or the desktop colour changed: the shown frame is built anew
    bool refreshFields = false; // what the windows show of line 0 changed beyond the source itself
};

// The rule of `source` applied to `backgroundLine` (line 0 of the shown frame). `value` is the control's:
// the text of a field, the ticked state of a check box or radio button, the colour int of a colour button.
FrameChange ApplyFrameControl(const QString& source, const QString& backgroundLine, const QVariant& value);

// The quality the smaller animation of a project with this line 0 is built at: its Quality, clamped to
// 0..100, or the default quality when the line has none.
int StoredQuality(const QString& backgroundLine);
// The budget of the smaller animation in bytes: MaxBytes, 0 (none) when absent, negative or damaged.
int StoredBudgetBytes(const QString& backgroundLine);

} // namespace morlo
