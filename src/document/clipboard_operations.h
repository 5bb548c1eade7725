#pragma once
// Copying an object or the shown frame of a project as clipboard text, and pasting such text into a
// project. The project stays unchanged when the text is refused.

#include "document/project.h"

#include <QString>
#include <vector>

namespace morlo {

// Whether Copy has something to copy: the current layer is an object (neither background nor border).
bool CanCopyObject(const Project& project);

// The clipboard texts of the current object (its live line, edits included) and of the shown frame (the
// lines of all live layers, background first). Empty when there is nothing to copy.
QString CopyObjectText(const Project& project);
// The objects at `indexes` of the shown frame (the background and the border left out), bottom first.
QString CopyObjectsText(const Project& project, const std::vector<int>& indexes);
QString CopyFrameText(const Project& project);

// Pastes an object text: the line goes above every object and below the border in every frame, with X and
// Y set to MinX and MinY (the top-left corner of the visible area), and becomes the current layer. The
// objects of a text of several keep their places relative to the first, each in turn above the others.
// Returns the first one's index (the others follow it up to the border), or -1 with the reason in *error.
int PasteObjectText(Project& project, const QString& text, QString* error);

// Pastes a frame text over the shown frame (its live state is dropped) and shows it. False with the reason
// in *error when the text is refused.
bool PasteFrameText(Project& project, const QString& text, QString* error);

} // namespace morlo
