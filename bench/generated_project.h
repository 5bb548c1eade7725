#pragma once
// The generated 60-frame 800x600 project that the GIF build and composition benchmarks share: a gradient
// background whose kind changes, six turning gradient shapes, a moving text and a turning picture.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace morlo::bench {

// A 48x48 photo-like picture: a radial blend with a ring, encoded as PNG.
QByteArray MakeBenchPicture();

// The frames of the generated project; `pictureName` names MakeBenchPicture() in the temporary folder.
std::vector<QStringList> GeneratedProjectFrames(const QString& pictureName);

} // namespace morlo::bench
