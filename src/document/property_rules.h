#pragma once
// What each control of the object inspector does to an object line, without the widgets: the key it sets,
// the value it takes from the control (or its default), the line it writes, the apply-to-all arrow it turns
// back to normal and what must follow (a redraw, a refresh of the inspector). Also the spin ranges that
// follow from the lines. Controls are named by their object names ("E_Left1", "BTN_Color4").

#include "document/number_field_rules.h"
#include "model/object_kind.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

namespace morlo {

// The object name of the inspector window itself, the source of the position write-back after a drag.
inline const QString kInspectorSource = QStringLiteral("frmProperties");

// A font chosen with the font button; the colour is that of the font colour button.
struct FontChoice {
    QString name;
    int size = 0;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

// A picture file that was stored for a Picture object.
struct PictureChoice {
    QSize naturalSize; // the picture's own size
    QSize frameSize;   // the size of the frame it is shown in
    QString fileName;  // bare name of the stored copy in the picture folder
};

// The values of the controls that a source's rule reads. The caller fills what the source needs.
struct ControlValues {
    QString text;       // the source's text (number fields, the text field)
    QString widthText;  // the group's Width field, for both size rows
    QString heightText; // the group's Height field
    bool checked = false;
    int index = 0; // the item index of a list
    int color = 0; // the colour of a colour button
    QPoint layerPosition;
    QSize layerSize; // the layer's present display size
    FontChoice font;
    PictureChoice picture;
};

// Which line of the frame a change writes.
enum class TargetLine {
    Inspected,  // the line at the inspector's Tag
    Background, // line 0
    Border,     // the last line
};

// What follows a change.
enum class AfterChange {
    Nothing,         // the layer already shows the change (the position write-back)
    Repaint,         // the target layer is drawn again
    RepaintThenShow, // ... and the inspector is filled again, because what it shows changed
};

struct PropertyChange {
    bool handled =
        false; // false: the source has no rule for the kind (a spin): only mark the project modified
    TargetLine target = TargetLine::Inspected;
    QString line;       // the new line
    QStringList arrows; // arrow buttons back to their normal colour
    AfterChange after = AfterChange::Repaint;
    bool markModified = true;
};

// The lines a change may read: the inspected one, and the frame's background (line 0) and border (the
// last line).
struct FrameLinesView {
    QString inspected;
    QString background;
    QString border;
};

// The rule of `source` for the inspected line's kind (as the inspector decides it). Background and border
// controls act when the inspected line is the background or the border, and write line 0 or the last line.
// Lines are rebuilt whole in their kind's key order, except that the text field only replaces the text.
PropertyChange ApplyControl(const QString& source, const FrameLinesView& lines, const ControlValues& values);

// Spin ranges that follow from the lines. Every maximum stays at or above its minimum, so that a degenerate
// line (a frame 0 pixels high, a bevel wider than the frame) never turns a limit negative.
SpinRange ShapeBorderRange(const QString& shapeLine); // UD_BorderW1: 0 .. half the smaller of W and H
SpinRange RadiusRange(const QString& shapeLine);      // UD_Radius1: Polygon 2..10, else 0 .. larger of W, H
SpinRange BevelRange(const QString& backgroundLine, const QString& borderLine);      // UD_Bevel4
SpinRange BorderBandRange(const QString& backgroundLine, const QString& borderLine); // UD_Border4

// The colours a frame border of middle colour `color` gets for its highlight and its shadow.
int BorderHighlight(int color);
int BorderShadow(int color);

// True when an object of this line may only be moved, not resized: an auto-sized text or picture.
bool IsMoveOnly(const QString& line);

} // namespace morlo
