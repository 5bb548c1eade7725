#pragma once
// The projects that the GIF build and composition benchmarks share: the samples and a generated 60-frame
// 800x600 project with a gradient background whose kind changes, six turning gradient shapes, a moving text
// and a turning picture.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace morlo {
class Project;
class TempFolder;
} // namespace morlo

namespace morlo::bench {

// A 48x48 photo-like picture: a radial blend with a ring, encoded as PNG.
QByteArray MakeBenchPicture();

// The frames of the generated project; `pictureName` names MakeBenchPicture() in the temporary folder. A
// height other than 600 gives the same animation on a lower banner (the objects keep inside it).
std::vector<QStringList> GeneratedProjectFrames(const QString& pictureName, int height = 600);

// Opens every sample project beside the program, then the generated project, each with the temporary
// folder that holds its pictures, and hands them to `measure` under their names ("banner", ...,
// "generated_800x600x60"). A temporary folder that cannot be made is reported as "<group>.error".
void ForEachBenchProject(
    const QString& group,
    const std::function<void(const QString& name, Project& project, TempFolder& temp)>& measure);

} // namespace morlo::bench
