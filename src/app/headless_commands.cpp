#include "app/headless_commands.h"

#include "document/project_io.h"
#include "gif/gif_writer.h"
#include "model/object_line.h"
#include "model/safe_save.h"
#include "output/create_gif.h"

#include <QFileInfo>
#include <QSet>
#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>

namespace morlo {
namespace {

// Names and paths come from the user or from a file: control characters (a line break, an escape
// sequence) and bidirectional controls are shown escaped, so that a report stays one honest line.
QString printable(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0);
        const bool bidi = (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
        if (u == '\n')
            result += QStringLiteral("\\n");
        else if (u == '\t')
            result += QStringLiteral("\\t");
        else if (u == '\r')
            result += QStringLiteral("\\r");
        else if (control)
            result += QStringLiteral("\\x%1").arg(static_cast<int>(u), 2, 16, QLatin1Char('0'));
        else if (bidi)
            result += QStringLiteral("\\u%1").arg(static_cast<int>(u), 4, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}

int fail(const QString& message) {
    std::fprintf(stderr, "morlo: %s\n", qPrintable(printable(message)));
    return 1;
}

// An output path that is a folder, a pipe or a device is refused before any work is done.
bool outputRefused(const QString& path) {
    const QString refusal = OutputFileRefusal(path);
    if (refusal.isEmpty())
        return false;
    fail(QStringLiteral("Could not write %1: %2").arg(path, refusal));
    return true;
}

// A project opened from a file, with the temporary folder that holds its pictures.
struct OpenedProject {
    std::optional<TempFolder> temp;
    Project project;
};

bool openProject(OpenedProject& opened, const QString& path) {
    QString error;
    opened.temp = TempFolder::Open(&error);
    if (!opened.temp) {
        fail(error);
        return false;
    }
    RenderContext context;
    context.tempDir = opened.temp->path();
    // No window shows the editing stack: only the composition stack of the export is drawn.
    context.projectActive = false;
    // A picture that cannot be shown leaves its objects empty; it is named once, however often it is drawn.
    context.pictureRefused = [named = std::make_shared<QSet<QString>>()](const QString& name,
                                                                         const QString& reason) {
        if (named->contains(name))
            return;
        named->insert(name);
        std::fprintf(stderr, "morlo: the picture %s is left out: %s\n", qPrintable(printable(name)),
                     qPrintable(printable(reason)));
    };
    opened.project.SetRenderContext(context);
    OpenFailure failure;
    if (!FileOpen(opened.project, path, *opened.temp, &failure)) {
        const QString message = failure.reason.isEmpty()
                                    ? failure.message
                                    : failure.message + QStringLiteral(": ") + failure.reason + ".";
        fail(failure.beepOnly ? message : QStringLiteral("%1: %2").arg(path, message));
        return false;
    }
    return true;
}

std::function<void(int)> terminalProgress() {
    if (!::isatty(STDERR_FILENO))
        return {};
    return [](int percent) {
        std::fprintf(stderr, "\r%3d %%", percent);
        if (percent >= 100)
            std::fputc('\n', stderr);
        std::fflush(stderr);
    };
}

int runExport(OpenedProject& opened, CreateGifMode mode, const QString& path, const QString& projectPath) {
    GifOutput output;
    CreateGifRequest request;
    request.mode = mode;
    request.exportPath = path;
    request.progress = terminalProgress();
    const CreateGifResult result = CreateGIF(opened.project, output, *opened.temp, request);
    if (!result.ok) {
        // A write error names the file written; anything else concerns the project.
        const bool writeError = result.error.startsWith(QLatin1String("Could not write "));
        return fail(writeError ? result.error : QStringLiteral("%1: %2").arg(projectPath, result.error));
    }
    return 0;
}

} // namespace

int ExportGifCommand(const QString& gifPath, const QString& projectPath, std::optional<bool> smallerFile) {
    if (outputRefused(gifPath))
        return 1;
    OpenedProject opened;
    if (!openProject(opened, projectPath))
        return 1;
    GifOutput output;
    CreateGifRequest request;
    request.progress = terminalProgress();
    request.smallerFile = smallerFile;
    const CreateGifResult result = CreateGIF(opened.project, output, *opened.temp, request);
    if (!result.ok)
        return fail(QStringLiteral("%1: %2").arg(projectPath, result.error));
    std::vector<std::uint8_t> bytes;
    try {
        bytes = gif::WriteGIF(output.OutputGIF);
    } catch (const gif::GIFError& e) {
        return fail(QStringLiteral("%1: %2").arg(gifPath, QString::fromStdString(e.what())));
    }
    QString error;
    // The GIF's bytes are written where they lie, without a second copy.
    const QByteArray view = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<qsizetype>(bytes.size()));
    if (!SaveFileSafely(gifPath, view, &error))
        return fail(error);
    return 0;
}

int ExportBmpCommand(const QString& folder, const QString& projectPath) {
    OpenedProject opened;
    if (!openProject(opened, projectPath))
        return 1;
    if (!QFileInfo(folder).isDir())
        return fail(QStringLiteral("%1: not a folder").arg(folder));
    return runExport(opened, CreateGifMode::ExportFrames, folder, projectPath);
}

int ExportFrameCommand(int frameNumber, const QString& bmpPath, const QString& projectPath) {
    if (outputRefused(bmpPath))
        return 1;
    OpenedProject opened;
    if (!openProject(opened, projectPath))
        return 1;
    Project& project = opened.project;
    if (frameNumber < 1 || frameNumber > project.FrameCount())
        return fail(projectPath + QStringLiteral(": there is no frame %1 (the project has %2 frames)")
                                      .arg(frameNumber)
                                      .arg(project.FrameCount()));
    project.ChangeFrame(frameNumber);
    return runExport(opened, CreateGifMode::ExportFrame, bmpPath, projectPath);
}

int InfoCommand(const QString& projectPath) {
    OpenedProject opened;
    if (!openProject(opened, projectPath))
        return 1;
    const Project& project = opened.project;
    const std::vector<QStringList>& frames = project.Frames();
    const QString background = frames[1].isEmpty() ? QString() : frames[1].front();
    std::printf("File: %s\n", qPrintable(printable(QFileInfo(projectPath).fileName())));
    std::printf("Frame size: %d x %d\n", DecodeInt(background, QStringLiteral("W")),
                DecodeInt(background, QStringLiteral("H")));
    std::printf("Frames: %d\n", project.FrameCount());
    for (int i = 1; i <= project.FrameCount(); ++i) {
        const QStringList& lines = frames[static_cast<size_t>(i)];
        const int delay = lines.isEmpty() ? 0 : DecodeInt(lines.front(), QStringLiteral("Delay"));
        // The drawn objects lie between the background line (first) and the border line (last).
        int objects = static_cast<int>(lines.size());
        if (!lines.isEmpty() && lines.front().startsWith(QLatin1String("Main Background")))
            --objects;
        if (lines.size() > 1 && lines.back().startsWith(QLatin1String("Border")))
            --objects;
        std::printf("Frame %d: delay %d ms, %d object%s\n", i, delay, objects, objects == 1 ? "" : "s");
    }
    const int maxColors = DecodeInt(background, QStringLiteral("MaxColors"));
    const int colours = ColorsPerFrame(maxColors);
    if (colours == maxColors)
        std::printf("Colours per frame: %d\n", colours);
    else
        std::printf(
            "Colours per frame: %d (MaxColors %d is not one of 256, 128, 64, 32, 16 and 8; read as %d)\n",
            colours, maxColors, colours);
    return 0;
}

} // namespace morlo
