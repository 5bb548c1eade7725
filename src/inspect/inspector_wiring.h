#pragma once
// How the two inspectors work together: the arrows of both copy a row's value to every frame and turn red,
// the frames inspector follows the object inspector's project and fills its fields whenever the object
// inspector fills, and changes raised by that filling are not written back.

#include <QString>

namespace morlo {

class FramesInspector;
class ObjectInspector;

// Connects the two windows; both must outlive the connections (they are owned by the main window).
void ConnectInspectors(ObjectInspector& objects, FramesInspector& frames);

// A click on the arrow `arrow` of either inspector: the row's value of the active project's shown frame
// goes into every frame, the arrow turns red, and frames that could not take it are reported. Nothing
// without a project; a beep when there was nothing to copy.
void ApplyArrowClicked(ObjectInspector& objects, FramesInspector& frames, const QString& arrow);

} // namespace morlo
