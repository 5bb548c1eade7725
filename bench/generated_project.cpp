/*
 * Supplies the benchmarks' input: a 48x48 PNG built in memory, a 60-frame animation written as
 * object lines that refer to that picture, and a loop that hands each sample project and then the
 * generated one to a measuring callback. The generated frames depend only on the frame index and
 * the height, so every run measures the same content. All projects in one call share a single
 * temporary folder, which also holds the stored picture.
 */
#include "generated_project.h"

#include "bench_registry.h"
#include "document/project_io.h"
#include "model/default_lines.h"
#include "model/line_builder.h"
#include "model/object_kind.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace morlo::bench {

QByteArray MakeBenchPicture() {
    QImage image(48, 48, QImage::Format_ARGB32);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            image.setPixel(x, y, qRgba(x * 5, y * 5, 255 - x * 2 - y * 2, 255));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(200, 40, 40), 4));
    painter.drawEllipse(6, 6, 36, 36);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

std::vector<QStringList> GeneratedProjectFrames(const QString& pictureName, int height) {
    std::vector<QStringList> frames;
    for (int i = 0; i < 60; ++i) {
        BackgroundValues background = DefaultBackgroundValues();
        background.w = 800;
        background.h = height;
        // Sixty frames of 80 each make up one loop of the animation.
        background.delay = 80;
        background.addGrad = 1;
        // The gradient cycles through 0, 1, 2, 3 from frame to frame.
        background.gradient = i % 4;
        QStringList lines{BuildBackgroundLine(background)};
        for (int k = 0; k < 6; ++k) {
            const ObjectKind kind = k % 3 == 0   ? ObjectKind::Ellipse
                                    : k % 3 == 1 ? ObjectKind::RoundedRectangle
                                                 : ObjectKind::Polygon;
            ShapeValues shape = DefaultShapeValues(kind);
            shape.x = (k * 131 + i * 9) % 700;
            // Requires a height above 100; with height 200, shape 1 on frame 0 gets y = 97 % 100 =
            // 97.
            shape.y = (k * 97 + i * 5) % (height - 100);
            shape.w = 120;
            shape.h = 90;
            shape.fillType = 1 + k % 4;
            shape.angle = i * 6 + k * 10;
            lines << BuildShapeLine(kind, shape);
        }
        TextValues text = DefaultTextValues();
        // The text slides right 10 px per frame, from x = -100 on frame 0 to 490 on frame 59.
        text.x = i * 10 - 100;
        text.y = height * 5 / 12;
        text.fSize = 48;
        text.escapedTxt = QStringLiteral("Morlo animation");
        lines << BuildTextLine(text);
        PictureValues picture;
        SetPictureSource(picture, QSize(48, 48), QSize(800, height), pictureName);
        picture.x = 20 + i * 12;
        // With height 200 this gives 133 - i by integer division, so frame 59 sits at y = 74; with
        // height 600 it runs from 400 down to 223.
        picture.y = (height * 2 / 3) - i * 3 * height / 600;
        picture.transp = 255;
        picture.visible = 1;
        picture.angle = i * 3;
        lines << BuildPictureLine(picture) << DefaultBorderLine();
        frames.push_back(lines);
    }
    return frames;
}

void ForEachBenchProject(
    const QString& group,
    const std::function<void(const QString& name, Project& project, TempFolder& temp)>& measure) {
    QTemporaryDir dir;
    QString error;
    // The one temporary folder is shared by every project measured below and passed on to the
    // callback.
    std::optional<TempFolder> temp = TempFolder::Open(&error, dir.path());
    if (!temp) {
        report(group + ".error " + error, 0, "");
        return;
    }
    RenderContext context;
    context.tempDir = temp->path();

    const QDir samples(QCoreApplication::applicationDirPath() + "/Samples");
    for (const QString& file : samples.entryList({"*.mrp"})) {
        Project project;
        project.SetRenderContext(context);
        OpenFailure failure;
        // Samples that fail to open are skipped without a report.
        if (openProjectFile(project, samples.filePath(file), *temp, &failure))
            measure(QFileInfo(file).completeBaseName(), project, *temp);
    }

    const QString picture = temp->StorePicture("bench-picture.png", MakeBenchPicture(), &error);
    Project large;
    large.SetRenderContext(context);
    // The generated project is loaded from lines, not from a file; the path only names it.
    large.LoadFrames(GeneratedProjectFrames(picture), dir.filePath("large.mrp"));
    measure("generated_800x600x60", large, *temp);
}

} // namespace morlo::bench
