#pragma once
// The samples beside the sources, opened and built into their animations as "Create GIF" builds them.

#include "document/project_io.h"
#include "output/create_gif.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

namespace morlo::test {

// Adds a row "name" for every sample project file.
inline void AddSampleRows() {
    QTest::addColumn<QString>("name");
    for (const QString& name : QDir(MORLO_SOURCE_DIR "/samples").entryList({"*.mrp"}))
        QTest::newRow(qPrintable(name)) << name;
}

// A sample opened in a temporary folder of its own, as it is on disk.
struct OpenedSample {
    QTemporaryDir dir;
    std::optional<TempFolder> temp;
    Project project;
    GifOutput output;
    QString error; // why it could not be opened; empty when it was

    explicit OpenedSample(const QString& name) {
        temp = TempFolder::Open(&error, dir.path());
        if (!temp)
            return;
        RenderContext context;
        context.tempDir = temp->path();
        project.SetRenderContext(context);
        OpenFailure failure;
        if (!openProjectFile(project, QString(MORLO_SOURCE_DIR "/samples/") + name, *temp, &failure))
            error = failure.message.isEmpty() ? QStringLiteral("could not open ") + name : failure.message;
    }
};

// The same with its animation built as "Create GIF" builds it.
struct SampleAnimation : OpenedSample {
    explicit SampleAnimation(const QString& name) : OpenedSample(name) {
        if (!error.isEmpty())
            return;
        const CreateGifResult result = CreateGIF(project, output, *temp, {});
        if (!result.ok)
            error = result.error;
    }
};

} // namespace morlo::test
