/*
 * Gathers the facts that --info tells from a project's stored frame lines, then formats them in
 * two ways. factsOf reads the frame size, the colour limit and the GIF settings from the first
 * line of frame 1, and the delay and object count of every frame. ProjectInfoText and
 * ProjectInfoJson both format the same ProjectFacts, so the text and the JSON report the same
 * values.
 */
#include "app/headless_info.h"

#include "document/frame_rules.h"
#include "document/project.h"
#include "model/object_line.h"
#include "output/create_gif.h"

#include <QJsonArray>

namespace morlo {
namespace {

// Delays and objects hold one entry per frame, in frame order, at matching indices.
struct ProjectFacts {
    int width = 0;
    int height = 0;
    QList<int> delays;
    QList<int> objects;
    int maxColors = 0;
    int colorsPerFrame = 0;
    bool smallerFile = false;
    int quality = 0;
    int maxBytes = 0; // 0: no budget
};

ProjectFacts factsOf(const Project& project) {
    const std::vector<QStringList>& frames = project.Frames();
    // Frames are stored from index 1, and the project-wide settings sit in frame 1's first line;
    // when there is no frame 1, or it is empty, an empty line is decoded instead.
    const QString background = frames.size() > 1 && !frames[1].isEmpty() ? frames[1].front() : QString();
    ProjectFacts facts;
    facts.width = DecodeInt(background, QStringLiteral("W"));
    facts.height = DecodeInt(background, QStringLiteral("H"));
    // Frame i is frames[i] for i from 1 to FrameCount.
    for (int i = 1; i <= project.FrameCount(); ++i) {
        const QStringList& lines = frames[static_cast<size_t>(i)];
        facts.delays << FrameDelayMs(lines);
        // The drawn objects lie between the background line (first) and the border line (last).
        int objects = static_cast<int>(lines.size());
        if (!lines.isEmpty() && lines.front().startsWith(QLatin1String("Main Background")))
            --objects;
        if (lines.size() > 1 && lines.back().startsWith(QLatin1String("Border")))
            --objects;
        facts.objects << objects;
    }
    facts.maxColors = DecodeInt(background, QStringLiteral("MaxColors"));
    // The count the limit is read as can differ from the stored MaxColors; the text form names
    // both when they differ.
    facts.colorsPerFrame = ColorsPerFrame(facts.maxColors);
    // The same reading of the project's choice as Create GIF makes.
    facts.smallerFile = DecodeInt(background, QStringLiteral("SmallerFile")) == 1;
    // Quality and budget are read through the same helpers that the stored settings use elsewhere.
    facts.quality = StoredQuality(background);
    facts.maxBytes = StoredBudgetBytes(background);
    return facts;
}

} // namespace

// The frame count printed is the number of delays gathered, one per frame.
QString ProjectInfoText(const Project& project, const QString& name) {
    const ProjectFacts facts = factsOf(project);
    QString text = QStringLiteral("File: %1\nFrame size: %2 x %3\nFrames: %4\n")
                       .arg(name)
                       .arg(facts.width)
                       .arg(facts.height)
                       .arg(facts.delays.size());
    for (qsizetype i = 0; i < facts.delays.size(); ++i) {
        const int objects = facts.objects[i];
        // The noun takes an "s" except for exactly one object: "0 objects", "1 object", "2
        // objects".
        text += QStringLiteral("Frame %1: delay %2 ms, %3 object%4\n")
                    .arg(i + 1)
                    .arg(facts.delays[i])
                    .arg(objects)
                    .arg(objects == 1 ? QString() : QStringLiteral("s"));
    }
    // The two counts match only when MaxColors is one of the accepted values; otherwise both are
    // shown.
    if (facts.colorsPerFrame == facts.maxColors)
        text += QStringLiteral("Colours per frame: %1\n").arg(facts.colorsPerFrame);
    else
        text +=
            QStringLiteral("Colours per frame: %1 (MaxColors %2 is not one of 256, 128, 64, 32, 16 and 8; "
                           "read as %1)\n")
                .arg(facts.colorsPerFrame)
                .arg(facts.maxColors);
    text += QStringLiteral("Smaller file: %1\n")
                .arg(facts.smallerFile ? QStringLiteral("on") : QStringLiteral("off"));
    text += QStringLiteral("Quality: %1\n").arg(facts.quality);
    // A budget of 0 or less prints as off.
    text += facts.maxBytes > 0 ? QStringLiteral("Fit under: %1 bytes\n").arg(facts.maxBytes)
                               : QStringLiteral("Fit under: off\n");
    return text;
}

// Values go in unformatted: maxBytes stays 0 when there is no budget, and both maxColors and
// colorsPerFrame are included, so a program can compare them.
QJsonObject ProjectInfoJson(const Project& project, const QString& name) {
    const ProjectFacts facts = factsOf(project);
    QJsonArray delays;
    QJsonArray objects;
    for (qsizetype i = 0; i < facts.delays.size(); ++i) {
        delays.append(facts.delays[i]);
        objects.append(facts.objects[i]);
    }
    return QJsonObject{{QStringLiteral("file"), name},
                       {QStringLiteral("width"), facts.width},
                       {QStringLiteral("height"), facts.height},
                       {QStringLiteral("frames"), static_cast<int>(facts.delays.size())},
                       {QStringLiteral("delays"), delays},
                       {QStringLiteral("objects"), objects},
                       {QStringLiteral("maxColors"), facts.maxColors},
                       {QStringLiteral("colorsPerFrame"), facts.colorsPerFrame},
                       {QStringLiteral("smallerFile"), facts.smallerFile},
                       {QStringLiteral("quality"), facts.quality},
                       {QStringLiteral("maxBytes"), facts.maxBytes}};
}

} // namespace morlo
