/*
 * Joins project files to a project and to the temporary folder that holds its pictures. Every way
 * of opening ends in openFromData: the bytes are parsed, each embedded picture is stored in the
 * temporary folder, and Picture lines are pointed at any new name the folder chose. A path is
 * first read by readWholeFile, while bytes from elsewhere are size-checked by FileOpenData itself.
 * Failures come back in an OpenFailure, as a beep or as a message built from the could-not-open
 * text. Saving stores the live frame, builds the file from frame 1 onward with pictures read back
 * from the folder, and marks the project saved only once the safe write succeeds.
 */
#include "document/project_io.h"

#include "document/frame_layers.h"
#include "document/output_frame.h"
#include "model/limits.h"
#include "model/message_text.h"
#include "model/object_line.h"
#include "model/project_file.h"
#include "model/safe_save.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace morlo {
namespace {

QString couldNotOpen(const ProjectFileTexts& texts, const QString& path) {
    // Only the last part of the path enters the message: with the default text, "dir/anim" gives
    // "Could not open the file anim", and only the first "%f" is replaced.
    return ReplaceFirst(texts.couldNotOpen, QStringLiteral("%f"), QFileInfo(path).fileName());
}

std::optional<QByteArray> readWholeFile(const QString& path, QString* error) {
    // A pipe or device would block the program or never end; only regular files are read.
    const QFileInfo info(path);
    // A path that does not exist passes this test and fails at open() below, whose error string is
    // returned.
    if (info.exists() && !info.isFile()) {
        *error = QStringLiteral("it is not a regular file");
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    // The size is checked before reading, so a file over the limit is refused without loading any
    // of it.
    if (file.size() > limits::kMaxProjectFileBytes) {
        *error = QStringLiteral("it is larger than %1 MiB").arg(limits::kMaxProjectFileBytes / (1024 * 1024));
        return std::nullopt;
    }
    // Reading one byte more than the limit still bounds the memory if the file grows between the
    // size check and the read.
    QByteArray data = file.read(limits::kMaxProjectFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return std::nullopt;
    }
    return data;
}

// Points every Picture line that names a renamed picture at its new name.
void renamePictures(std::vector<QStringList>& frames, const QHash<QString, QString>& renamed) {
    if (renamed.isEmpty())
        return;
    for (QStringList& frame : frames) {
        for (QString& line : frame) {
            // Only lines starting with "Picture" carry a FileName to rename; other lines are left
            // as they are.
            if (!line.startsWith(QLatin1String("Picture")))
                continue;
            const auto it = renamed.constFind(DecodeStr(line, QStringLiteral("FileName")));
            if (it != renamed.constEnd())
                line = ReplaceValue(line, QStringLiteral("FileName="), *it);
        }
    }
}

} // namespace

bool ExtractAllImages(const ProjectFileContent& content, TempFolder& temp, QHash<QString, QString>* renamed,
                      QString* error) {
    // Pictures are stored in file order, and the first one that fails ends the loop; pictures
    // stored before it stay in the folder.
    for (const EmbeddedPicture& picture : content.pictures) {
        const QString stored = temp.StorePicture(picture.name, picture.bytes, error);
        if (stored.isEmpty())
            return false;
        // A picture stored under its own name adds no entry, so an empty map means renamePictures
        // has nothing to do.
        if (stored != picture.name)
            renamed->insert(picture.name, stored);
    }
    return true;
}

namespace {

// Opening once the file's bytes are read: parsing, the pictures into the temporary folder, the renames.
std::optional<std::vector<QStringList>> openFromData(const QByteArray& data, const QString& path,
                                                     TempFolder& temp, OpenFailure* failure,
                                                     const ProjectFileTexts& texts) {
    ProjectFileError parseError;
    std::optional<ProjectFileContent> content = ParseProjectFile(data, &parseError);
    if (!content) {
        failure->beepOnly = false;
        // A file that is not a project file gets the plain message, with the parser's reason kept
        // apart in `reason`. Any other parse error is appended, giving "Could not open the file
        // anim: <reason>."
        failure->message = parseError.notAProjectFile
                               ? couldNotOpen(texts, path)
                               : couldNotOpen(texts, path) + QStringLiteral(": ") + parseError.reason + ".";
        failure->reason = parseError.notAProjectFile ? parseError.reason : QString();
        return std::nullopt;
    }
    QHash<QString, QString> renamed;
    QString storeError;
    if (!ExtractAllImages(*content, temp, &renamed, &storeError)) {
        failure->beepOnly = false;
        // A store error is always shown in the message and never only beeped.
        failure->message = couldNotOpen(texts, path) + QStringLiteral(": ") + storeError + ".";
        return std::nullopt;
    }
    // The renames are applied after every picture is stored, so each line names the file that
    // really holds its bytes.
    renamePictures(content->frames, renamed);
    return std::move(content->frames);
}

} // namespace

std::optional<std::vector<QStringList>> ReadProjectForOpen(const QString& path, TempFolder& temp,
                                                           OpenFailure* failure,
                                                           const ProjectFileTexts& texts) {
    QString readError;
    const std::optional<QByteArray> data = readWholeFile(path, &readError);
    if (!data) {
        // The size is read again to tell an over-large file, whose message is shown, from a file
        // that could not be read at all, which only beeps; the beep's message names the full path.
        const bool tooLarge = QFileInfo(path).size() > limits::kMaxProjectFileBytes;
        failure->beepOnly = !tooLarge;
        failure->message = tooLarge ? couldNotOpen(texts, path) + QStringLiteral(": ") + readError + "."
                                    : QStringLiteral("Could not read %1: %2").arg(path, readError);
        return std::nullopt;
    }
    return openFromData(*data, path, temp, failure, texts);
}

bool FileOpenData(Project& project, const QByteArray& data, const QString& name, TempFolder& temp,
                  OpenFailure* failure, const ProjectFileTexts& texts) {
    // These bytes did not pass through readWholeFile, so the same size limit is applied here
    // before parsing.
    if (data.size() > limits::kMaxProjectFileBytes) {
        failure->beepOnly = false;
        failure->message =
            couldNotOpen(texts, name) +
            QStringLiteral(": it is larger than %1 MiB.").arg(limits::kMaxProjectFileBytes / (1024 * 1024));
        return false;
    }
    std::optional<std::vector<QStringList>> frames = openFromData(data, name, temp, failure, texts);
    if (!frames)
        return false;
    // Unlike openProjectFile, no disk stamp is set, since the bytes come from no file on disk.
    project.LoadFrames(std::move(*frames), name);
    return true;
}

std::optional<std::vector<QStringList>> ReadProjectFromBytes(const QByteArray& data, const QString& path,
                                                             TempFolder& temp, OpenFailure* failure,
                                                             const ProjectFileTexts& texts) {
    return openFromData(data, path, temp, failure, texts);
}

bool CanReceiveOpenedFile(const Project& project) {
    return project.IsNew() && !project.Modified();
}

bool openProjectFile(Project& project, const QString& path, TempFolder& temp, OpenFailure* failure,
                     const ProjectFileTexts& texts) {
    // The stamp is taken before the read, but it is recorded only after the frames have loaded, so
    // a failed open leaves the project's stamp as it was.
    const FileStamp stamp = StampOf(path);
    std::optional<std::vector<QStringList>> frames = ReadProjectForOpen(path, temp, failure, texts);
    if (!frames)
        return false;
    project.LoadFrames(std::move(*frames), path);
    project.SetDiskStamp(stamp);
    return true;
}

bool SaveProjectFile(Project& project, const QString& path, const TempFolder& temp, QString* error) {
    // Edits still on the live frame are written into the frame list first; without this, the saved
    // file would lack them.
    project.StoreCurrentFrame();
    const std::vector<QStringList>& all = project.Frames();
    // Entry 0 of the frame list is unused, so the file is built from frame 1 onward.
    const std::vector<QStringList> frames(all.begin() + 1, all.end());
    const std::optional<QByteArray> bytes = BuildProjectFile(
        frames, [&temp](const QString& name, QString* why) { return temp.ReadPicture(name, why); }, error);
    if (!bytes) {
        *error = QStringLiteral("Could not save %1: %2").arg(QFileInfo(path).fileName(), *error);
        return false;
    }
    if (!SaveFileSafely(path, *bytes, error))
        return false;
    // The project is marked saved and stamped only after the write has succeeded, so a failure
    // leaves its file name and state unchanged.
    project.MarkSaved(path);
    project.SetDiskStamp(StampOf(path));
    return true;
}

std::optional<QSize> OpenDialog1PreviewFile(LayerStack& view, const QString& path, TempFolder& temp,
                                            const RenderContext& context) {
    view.tag = 1;
    // The view is emptied first, so every early nullopt below leaves it flattened and empty.
    BuildFrameLayers(view, {}, context, true);
    QString readError;
    const std::optional<QByteArray> data = readWholeFile(path, &readError);
    if (!data)
        return std::nullopt;
    // A quick parse of the first frame refuses a non-project file before any picture is stored;
    // its lines are then replaced by those of the full open, which name any renamed pictures.
    std::optional<QStringList> lines = ParseFirstFrame(*data);
    if (!lines)
        return std::nullopt;
    // A file that opening would refuse shows nothing; otherwise its pictures are extracted as opening does,
    // and the first frame's lines name them as the opened project will.
    OpenFailure failure;
    // Default texts are used, and the failure is dropped, since the preview shows nothing when
    // opening is refused.
    const std::optional<std::vector<QStringList>> frames = openFromData(*data, path, temp, &failure, {});
    if (!frames)
        return std::nullopt;
    lines = frames->front();
    // A first frame with no lines returns an invalid QSize and leaves the view empty.
    if (lines->isEmpty())
        return QSize();
    const QSize size(DecodeInt(lines->front(), QStringLiteral("W")),
                     DecodeInt(lines->front(), QStringLiteral("H")));
    // Drawn as output is, within the same bounds: a frame too heavy to draw leaves the preview empty. The
    // preview shows the frame as the GIF will, cut to the frame size.
    BuildFrameLayers(view, {}, context, true);
    QString refusal;
    if (!DrawFrameForOutput(view, *lines, context, size, &refusal))
        return std::nullopt;
    view.mergeAll();
    Layer& merged = view.layer(0);
    if (merged.bitmap.width() > size.width() || merged.bitmap.height() > size.height())
        merged.bitmap = merged.bitmap.copy(QRect(QPoint(0, 0), size.expandedTo(QSize(0, 0))));
    return size;
}

} // namespace morlo
