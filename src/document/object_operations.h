#pragma once
// Operations on one object in every frame of a project: creating, restacking and deleting. An object is its
// line index, the same in every frame, so each operation changes the live layers and the same index of
// every frame's list together.

#include "document/project.h"
#include "model/object_kind.h"

#include <QSize>
#include <QString>

namespace morlo {

// Adds an object of a shape kind or Text right under the border: a copy of the topmost object's line with X
// and Y 0 when that object is of the same kind, otherwise the kind's new-object line. Frames before the
// current one get the line with Visible 0, so the object shows from the current frame on. The new layer
// is drawn and made current, and the project is marked modified. Returns its index; -1 for another kind
// or a project without frames.
int AddObject(Project& project, ObjectKind kind);

// Puts `line` on a new layer right under the border and into every frame's list at that index, draws it,
// makes it current and marks the project modified. With `hiddenBeforeCurrent`, frames before the current
// one get the line with Visible 0. Returns the index, or -1 for a project without frames.
int InsertObjectLine(Project& project, const QString& line, bool hiddenBeforeCurrent);

// Adds a picture object for a picture of `naturalSize` stored in the temporary folder under `storedName`,
// as AddObject does, with the large- or small-picture line by the frame size. Returns its index, or -1.
int AddPictureObject(Project& project, QSize naturalSize, const QString& storedName);
// The same, with the picture centred on the frame point `centre` in every frame (a picture dropped there).
int AddPictureObjectAt(Project& project, QSize naturalSize, const QString& storedName, QPoint centre);

// Whether the object at `index` can move one place towards the background (back) or the border (front):
// objects lie between the background (0) and the border (the last layer).
bool CanSendBack(const Project& project, int index);
bool CanBringFront(const Project& project, int index);

// Moves the object at `index` one place back or front in the live frame and in every frame's list; the
// object stays current. Returns the object's new index, or -1 (nothing changed) when it cannot move.
int SendBack(Project& project, int index);
int BringFront(Project& project, int index);

// Deletes the object at `index` from the live frame and every frame's list and makes the layer below it
// current. The background and the border cannot be deleted. Its picture file, if any, stays where it is.
// Returns false when nothing was deleted.
bool DeleteObject(Project& project, int index);

// Writes the live layer's position (and, unless `moveOnly`, display size) into its line, clamped to the
// inspector's ranges, and redraws the layer from the line: a drag to x = -2500 stores and shows -2000.
// Returns false for the background, the border or a bad index.
bool WritePlacementToLine(Project& project, int index, bool withSize);

} // namespace morlo
