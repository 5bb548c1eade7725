#pragma once
// What --info tells about an opened project, as text for people and as JSON for programs.

#include <QJsonObject>
#include <QString>

namespace morlo {

class Project;

// "File: NAME", the frame size, the frame count, one line per frame (delay, objects), the colours per frame
// and whether the project builds the smaller file. `name` is printed as given.
QString ProjectInfoText(const Project& project, const QString& name);

// The same as an object: file, width, height, frames, delays (ms), objects (per frame), maxColors (as
// written), colorsPerFrame (as read), smallerFile.
QJsonObject ProjectInfoJson(const Project& project, const QString& name);

} // namespace morlo
