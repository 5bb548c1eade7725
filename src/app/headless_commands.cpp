/*
 * Carries out the commands that need no window. RunHeadlessCommand opens one private temporary
 * folder and hands --info to runInfo; for other commands it checks the output or the batch folder,
 * then runs one ProjectJob per project path. A ProjectJob opens its project from a file or from
 * standard input. It then exports the project as a GIF, a WebP or APNG animation, a folder of
 * frames or one BMP frame, to a file or to standard output. Failures come back as message strings,
 * and report prints each one as a single line on standard error; the exit status becomes 1 when
 * any project fails. In a batch, outputs are keyed by absolute path, so a project that would
 * overwrite another's output is caught before it is built.
 */
#include "app/headless_commands.h"

#include "app/command_line.h"
#include "app/headless_info.h"
#include "document/project_io.h"
#include "gif/gif_writer.h"
#include "model/limits.h"
#include "model/safe_save.h"
#include "output/animation_file.h"
#include "output/create_gif.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <unistd.h>

namespace morlo {
namespace {

// A path of "-" means standard input when it names a project and standard output when it names the
// output.
const QString kStandardStream = QStringLiteral("-");
// The name that stands for standard input in messages, and the project's file name when read from there.
const QString kStandardInputName = QStringLiteral("stdin");

// Names and paths come from the user or from a file: control characters (a line break, an escape
// sequence) and bidirectional controls are shown escaped, so that a report stays one honest line.
QString printable(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // C0 controls, DEL and C1 controls (0x80 to 0x9F) count as control characters; for example
        // U+001B becomes \x1b.
        const bool control = u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0);
        const bool bidi = (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
        // Line break, tab and carriage return are tested before the general control case, so they
        // get their short escapes and not \x0a and the like.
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

void report(const QString& message) {
    // Every message gets the "morlo: " prefix and exactly one newline; printable keeps embedded
    // breaks from splitting it.
    std::fprintf(stderr, "morlo: %s\n", qPrintable(printable(message)));
}

// When standard error is not a terminal, an empty function is returned and the export shows no
// progress. On a terminal, each call rewrites one line through the carriage return, e.g. " 42 %",
// and a call with 100 or more ends that line.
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

// Standard input, whole, within the size limit of a project file.
std::optional<QByteArray> readStandardInput(QString* error) {
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        *error = input.errorString();
        return std::nullopt;
    }
    QByteArray data;
    while (true) {
        // Reads in chunks of 1 MiB (1 << 20 bytes); an empty chunk means either end of input or a
        // read error, and error() tells the two apart.
        const QByteArray chunk = input.read(1 << 20);
        if (chunk.isEmpty()) {
            if (input.error() != QFileDevice::NoError) {
                *error = input.errorString();
                return std::nullopt;
            }
            break;
        }
        data += chunk;
        // Reading stops as soon as the total passes the limit, so an endless stream holds at most
        // one chunk beyond it in memory.
        if (data.size() > limits::kMaxProjectFileBytes)
            break; // opening names the limit
    }
    return data;
}

// Writes bytes to standard output; a closed pipe or a full disk is an error, not a success.
bool writeStandardOutput(const QByteArray& bytes, QString* error) {
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop moves past what was written and asks
        // again; a call broken by a signal (EINTR) is retried.
        const ssize_t written = ::write(STDOUT_FILENO, next, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        // Any other failure, and a write that takes no bytes, ends the loop so that it cannot spin
        // forever.
        if (written <= 0) {
            *error = QStringLiteral("Could not write to standard output: %1")
                         .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

// One project of a command: opened, then built or described. Every failure is returned as its message.
class ProjectJob {
public:
    // Holds references only: the command line and the temporary folder belong to the caller and
    // must outlive the job.
    ProjectJob(const CommandLine& command, TempFolder& temp) : command_(command), temp_(temp) {}

    // Opens `path` ("-": standard input, read once).
    bool open(const QString& path, QString* error) {
        path_ = path;
        RenderContext context;
        context.tempDir = temp_.path();
        // No window shows the editing stack: only the composition stack of the export is drawn.
        context.projectActive = false;
        // A picture that cannot be shown leaves its objects empty; it is named once, however often it is
        // drawn.
        context.pictureRefused = [named = std::make_shared<QSet<QString>>()](const QString& name,
                                                                             const QString& reason) {
            // The set lives behind a shared pointer, so every copy of this callback shares one
            // record of the names already reported.
            if (named->contains(name))
                return;
            named->insert(name);
            report(QStringLiteral("the picture %1 is left out: %2").arg(name, reason));
        };
        // Installed before either way of opening, so standard input and files get the same
        // temporary folder and refusal reporting.
        project_.SetRenderContext(context);
        OpenFailure failure;
        bool opened = false;
        if (path == kStandardStream) {
            QString readError;
            const std::optional<QByteArray> data = readStandardInput(&readError);
            if (!data) {
                *error = QStringLiteral("Could not read standard input: %1").arg(readError);
                return false;
            }
            // The bytes are opened under the name "stdin", which then serves as the project's file
            // name.
            opened = FileOpenData(project_, *data, kStandardInputName, temp_, &failure);
        } else {
            opened = openProjectFile(project_, path, temp_, &failure);
        }
        if (!opened) {
            // With a reason the text reads "message: reason.", and without one it is the message
            // alone; a beepOnly failure is passed on without the project path in front.
            const QString message = failure.reason.isEmpty()
                                        ? failure.message
                                        : failure.message + QStringLiteral(": ") + failure.reason + ".";
            *error = failure.beepOnly ? message : QStringLiteral("%1: %2").arg(shownPath(), message);
        }
        return opened;
    }

    // The project as messages name it: its path, or "stdin".
    QString shownPath() const { return path_ == kStandardStream ? kStandardInputName : path_; }
    Project& project() { return project_; }

    // Builds the GIF in memory with the command's smaller-file, quality and byte-budget settings,
    // encodes it with gif::WriteGIF, then writes it to the file or to standard output. Every
    // failure is returned with the project's shown path in front.
    bool exportGif(const QString& gifPath, QString* error) {
        GifOutput output;
        CreateGifRequest request;
        request.progress = terminalProgress();
        request.smallerFile = command_.smallerFile;
        request.quality = command_.quality;
        request.maxBytes = command_.maxBytes;
        const CreateGifResult result = CreateGIF(project_, output, temp_, request);
        if (!result.ok) {
            *error = QStringLiteral("%1: %2").arg(shownPath(), result.error);
            return false;
        }
        // A budget's choice is told on standard error, so that the GIF alone goes to standard output.
        if (result.smallerFile && result.budget > 0)
            std::fprintf(stderr, "%s\n",
                         qPrintable(QStringLiteral("%1: quality %2, %3 bytes (budget %4 bytes)")
                                        .arg(shownPath())
                                        .arg(result.quality)
                                        .arg(result.bytes)
                                        .arg(result.budget)));
        // WriteGIF reports failure by throwing GIFError; here it becomes the returned message
        // instead of ending the command.
        std::vector<std::uint8_t> bytes;
        try {
            bytes = gif::WriteGIF(output.OutputGIF);
        } catch (const gif::GIFError& e) {
            *error = QStringLiteral("%1: %2").arg(shownPath(), QString::fromStdString(e.what()));
            return false;
        }
        // The GIF's bytes are written where they lie, without a second copy.
        const QByteArray view = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<qsizetype>(bytes.size()));
        // The view borrows the memory of `bytes`, which lives until this function returns, so both
        // writes below read valid data.
        if (gifPath == kStandardStream)
            return writeStandardOutput(view, error);
        return SaveFileSafely(gifPath, view, error);
    }

    // An animated WebP or APNG from the same frames and delays as the GIF.
    bool exportAnimation(AnimationFormat format, const QString& path, QString* error) {
        // The frames come composed from TakeOutputSource; only quality and progress are passed on,
        // so the smaller-file choice and the byte budget do not apply to these formats.
        AnimationFileRequest request;
        request.format = format;
        request.quality = command_.quality;
        request.progress = terminalProgress();
        const AnimationFileResult result =
            BuildAnimationFile(TakeOutputSource(project_, temp_, CreateGifMode::ComposeFrames), request);
        if (!result.ok) {
            *error = QStringLiteral("%1: %2").arg(shownPath(), result.error);
            return false;
        }
        if (path == kStandardStream)
            return writeStandardOutput(result.bytes, error);
        return SaveFileSafely(path, result.bytes, error);
    }

    // The folder must already exist; this is checked before any frame is drawn.
    bool exportFrames(const QString& folder, QString* error) {
        if (!QFileInfo(folder).isDir()) {
            *error = QStringLiteral("%1: not a folder").arg(folder);
            return false;
        }
        return runExport(CreateGifMode::ExportFrames, folder, error);
    }

    bool exportFrame(const QString& bmpPath, QString* error) {
        // Frames count from 1 to FrameCount: with 3 frames, a number of 0 or 4 fails, and the
        // message gives the count.
        const int number = command_.frameNumber;
        if (number < 1 || number > project_.FrameCount()) {
            *error = QStringLiteral("%1: there is no frame %2 (the project has %3 frames)")
                         .arg(shownPath())
                         .arg(number)
                         .arg(project_.FrameCount());
            return false;
        }
        // The frame is made current first, because the export request itself carries no frame
        // number.
        project_.ChangeFrame(number);
        if (bmpPath != kStandardStream)
            return runExport(CreateGifMode::ExportFrame, bmpPath, error);
        // Written as the editor writes a frame file, into the private temporary folder, and passed on.
        const QString scratch = temp_.filePath(QStringLiteral("stdout-%1.bmp").arg(::getpid()));
        // The process id in the scratch name keeps it apart from other files in the temporary
        // folder.
        if (!runExport(CreateGifMode::ExportFrame, scratch, error))
            return false;
        QFile file(scratch);
        const bool read = file.open(QIODevice::ReadOnly);
        const QByteArray bytes = read ? file.readAll() : QByteArray();
        // The scratch file is removed whether or not it could be read, so nothing is left behind
        // on failure.
        file.remove();
        if (!read) {
            *error = QStringLiteral("Could not read %1: %2").arg(scratch, file.errorString());
            return false;
        }
        return writeStandardOutput(bytes, error);
    }

private:
    // Shared by exportFrames and exportFrame: CreateGIF runs in the given mode with `path` as its
    // export target, and the message is framed by the kind of problem.
    bool runExport(CreateGifMode mode, const QString& path, QString* error) {
        GifOutput output;
        CreateGifRequest request;
        request.mode = mode;
        request.exportPath = path;
        request.progress = terminalProgress();
        const CreateGifResult result = CreateGIF(project_, output, temp_, request);
        if (result.ok)
            return true;
        // A write error names the file written; anything else concerns the project.
        const bool writeError = result.problem == OutputProblem::WriteFailed ||
                                result.problem == OutputProblem::FolderNotWritable;
        *error = writeError ? result.error : QStringLiteral("%1: %2").arg(shownPath(), result.error);
        return false;
    }

    const CommandLine& command_;
    TempFolder& temp_;
    QString path_;
    // Each job owns its own project, so every path of a batch is opened into a fresh one.
    Project project_;
};

// Refuses binary output to a terminal and outputs that are folders, pipes or devices, before any work.
bool outputRefused(const CommandLine& command, const QString& path, QString* error) {
    // Standard output is refused only when it is a terminal; a pipe or a redirected file there
    // passes without further checks.
    if (path == kStandardStream) {
        if (::isatty(STDOUT_FILENO)) {
            *error = QStringLiteral("standard output is a terminal: redirect it to a file or a pipe");
            return true;
        }
        return false;
    }
    // For a frames export the path is a folder, which exportFrames checks, so the file refusal
    // does not apply.
    if (command.kind == CommandKind::ExportBmp)
        return false;
    // An empty refusal means the path may be written.
    const QString refusal = OutputFileRefusal(path);
    if (refusal.isEmpty())
        return false;
    *error = QStringLiteral("Could not write %1: %2").arg(path, refusal);
    return true;
}

// The output of the project named `baseName` in a batch.
QString batchOutput(const CommandLine& command, const QString& baseName) {
    // Output names follow the project's base name: for base "walk", a GIF goes to
    // outputDir/walk.gif and frame 3 to outputDir/walk-3.bmp. A frames export writes into the
    // folder itself.
    const QDir folder(command.outputDir);
    switch (command.kind) {
    case CommandKind::ExportGif:
        return folder.filePath(baseName + QStringLiteral(".gif"));
    case CommandKind::ExportWebp:
        return folder.filePath(baseName + QLatin1Char('.') + AnimationFileSuffix(AnimationFormat::WebP));
    case CommandKind::ExportApng:
        return folder.filePath(baseName + QLatin1Char('.') + AnimationFileSuffix(AnimationFormat::Apng));
    case CommandKind::ExportFrame:
        return folder.filePath(QStringLiteral("%1-%2.bmp").arg(baseName).arg(command.frameNumber));
    default:
        return command.outputDir;
    }
}

// Describes the projects in command-line order. A project that fails to open is reported and
// skipped, and the status becomes 1, while the other projects are still printed.
int runInfo(const CommandLine& command, TempFolder& temp) {
    int status = 0;
    QJsonArray objects;
    QStringList texts;
    for (const QString& path : command.projects) {
        ProjectJob job(command, temp);
        QString error;
        if (!job.open(path, &error)) {
            report(error);
            status = 1;
            continue;
        }
        // Only the file name is shown, not the folder it lies in.
        const QString name = path == kStandardStream ? kStandardInputName : QFileInfo(path).fileName();
        // The JSON form takes the raw name, since JSON strings escape control characters
        // themselves; the text form escapes it through printable.
        if (command.json)
            objects.append(ProjectInfoJson(job.project(), name));
        else
            texts << ProjectInfoText(job.project(), printable(name));
    }
    QByteArray out;
    // One project on the command line gives a single JSON object, and several give an array even
    // when only one of them opened. When no project opened in JSON mode, the text branch joins an
    // empty list and nothing is written.
    if (command.json && !objects.isEmpty())
        out = objects.size() == 1 && command.projects.size() == 1
                  ? QJsonDocument(objects.first().toObject()).toJson(QJsonDocument::Indented)
                  : QJsonDocument(objects).toJson(QJsonDocument::Indented);
    else
        out = texts.join(QLatin1Char('\n')).toUtf8();
    // Each text report ends in a newline and the join adds one more, so a blank line separates
    // projects.
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    return status;
}

} // namespace

int RunHeadlessCommand(const CommandLine& command) {
    QString error;
    // One temporary folder serves every job of the run.
    std::optional<TempFolder> temp = TempFolder::Open(&error);
    if (!temp) {
        report(error);
        return 1;
    }
    if (command.kind == CommandKind::Info)
        return runInfo(command, *temp);

    // A given output folder makes the run a batch, and it must exist before any project is
    // touched.
    if (!command.outputDir.isEmpty() && !QFileInfo(command.outputDir).isDir()) {
        report(QStringLiteral("%1: not a folder").arg(command.outputDir));
        return 1;
    }
    const bool batch = !command.outputDir.isEmpty();
    // A single output is checked once, before its project is opened.
    if (!batch && outputRefused(command, command.output, &error)) {
        report(error);
        return 1;
    }
    int status = 0;
    // Which project writes each output of a batch: two projects of one name would overwrite each other.
    QHash<QString, QString> outputs;
    for (const QString& path : command.projects) {
        ProjectJob job(command, *temp);
        QString output = command.output;
        if (batch) {
            const QString shown = path == kStandardStream ? kStandardInputName : path;
            const QString base =
                path == kStandardStream ? kStandardInputName : QFileInfo(path).completeBaseName();
            output = batchOutput(command, base);
            // For a frames export the key is folder/base, which stands for the whole family of
            // base-N.bmp files; for the other exports it is the output file's absolute path. For
            // example, projects a/walk and b/walk both map to out/walk.gif, so the second is
            // skipped and reported.
            const QString key = command.kind == CommandKind::ExportBmp ? QDir(output).absoluteFilePath(base)
                                                                       : QFileInfo(output).absoluteFilePath();
            if (outputs.contains(key)) {
                report(QStringLiteral("%1: not built, its output %2 is that of %3")
                           .arg(shown, command.kind == CommandKind::ExportBmp ? key + "-N.bmp" : output,
                                outputs.value(key)));
                status = 1;
                continue;
            }
            // The key is recorded before the refusal check, so a refused output still blocks a
            // later project that has the same name.
            outputs.insert(key, shown);
            if (outputRefused(command, output, &error)) {
                report(QStringLiteral("%1: %2").arg(shown, error));
                status = 1;
                continue;
            }
        }
        // In a batch, the jobs run one after another, each with its own project, and a failure
        // only skips that one project.
        bool done = job.open(path, &error);
        if (done) {
            switch (command.kind) {
            case CommandKind::ExportGif:
                done = job.exportGif(output, &error);
                break;
            case CommandKind::ExportWebp:
                done = job.exportAnimation(AnimationFormat::WebP, output, &error);
                break;
            case CommandKind::ExportApng:
                done = job.exportAnimation(AnimationFormat::Apng, output, &error);
                break;
            case CommandKind::ExportBmp:
                done = job.exportFrames(output, &error);
                break;
            case CommandKind::ExportFrame:
                done = job.exportFrame(output, &error);
                break;
            default:
                break;
            }
        }
        if (!done) {
            // In a batch every failure names its project.
            const QString shown = job.shownPath();
            // An error that already contains the shown path is printed as it is; others, such as
            // write errors that name only the output file, get the path in front.
            report(batch && !error.contains(shown) ? QStringLiteral("%1: %2").arg(shown, error) : error);
            status = 1;
        }
    }
    return status;
}

} // namespace morlo
