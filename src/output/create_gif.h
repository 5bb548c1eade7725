#pragma once
// Building the output of a project: every frame rebuilt from its lines on a composition stack, flattened,
// cut to the frame size, and then written as BMP files or reduced and assembled into the animated GIF.

#include "document/project.h"
#include "gif/gif_image.h"
#include "model/temp_folder.h"
#include "render/layer_stack.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace morlo {

enum class CreateGifMode {
    CreateGif,    // the animation in GifOutput::OutputGIF
    ExportFrame,  // the shown frame as one BMP file
    ExportFrames, // every frame as a BMP file in one folder
    // Every frame composed and handed to CreateGifRequest::composedFrame in order, for the other animation
    // formats; nothing is written.
    ComposeFrames,
};

// What GIF output keeps between runs: the last animation and the name "Save GIF..." offers.
struct OutputSource;
struct GifOutput {
    gif::GifImage OutputGIF;
    QString GIFFileName;
    // The smaller animation: the quality OutputGIF was built at and the budget it was fitted to (0: none);
    // -1 for the exact animation.
    int quality = -1;
    qint64 budget = 0;
    // What the animation was built from, so that it can be saved in the other animation formats with the
    // same frames; null before the first animation.
    std::shared_ptr<const OutputSource> source;
};

struct CreateGifTexts {
    QString couldNotWrite = QStringLiteral(
        "Could not write file to output folder %f . Check permissions or remove write protection.");
    QString fileCreated = QStringLiteral("The file %f1 has been successfully created!");
    // A build of the budget search: the quality, which build it is and the most builds the search makes.
    QString tryingQuality = QStringLiteral("Trying quality %f1 (%f2 of %f3)");
};

struct CreateGifRequest {
    CreateGifMode mode = CreateGifMode::CreateGif;
    // ExportFrame: the BMP file to write. ExportFrames: the folder the frames go to.
    QString exportPath;
    // Percent done, 0 to 100; may be empty. Called on the thread that runs the pipeline only.
    std::function<void(int percent)> progress;
    // What the run is doing where the percentage alone says too little: each build of the budget search
    // (CreateGifTexts::tryingQuality), while the percentage moves from 50 to 95; may be empty. Called on
    // the thread that runs the pipeline only.
    std::function<void(const QString& status)> status;
    // Set (from any thread) to stop the run: looked at between frames and between stages. A stopped run
    // ends with `cancelled`, having built nothing; may be null.
    const std::atomic<bool>* cancel = nullptr;
    // Threads that reduce and compress frames side by side (0: one per core). The animation is the same
    // for any number.
    int threads = 0;
    // Create GIF keeps the composed frames in memory for the reduction while they take at most this many
    // bytes (3 per pixel); a longer animation reads them back from its frame files.
    qint64 keptFramesBudget = qint64{192} << 20;
    // Create GIF: the smaller animation (true) or the exact one (false) whatever the project chose; unset:
    // the project's choice (SmallerFile of line 0).
    std::optional<bool> smallerFile;
    // The smaller animation's quality, 0 to 100, whatever the project chose; unset: the project's
    // (StoredQuality of line 0).
    std::optional<int> quality;
    // The most bytes the smaller animation may take, whatever the project chose: the highest quality that
    // fits is built instead of the quality above (0: no budget); unset: the project's (MaxBytes of line 0).
    std::optional<qint64> maxBytes;
    // ComposeFrames: takes each composed frame (opaque RGB32, numbered from 1) and may change it; false with
    // a reason in *error stops the run with that error.
    std::function<bool(int frameNumber, QImage& frame, QString* error)> composedFrame;
    CreateGifTexts texts;
};

// Why a run stopped without its output.
enum class OutputProblem {
    None,
    FolderNotWritable, // the export folder takes no files: something the user can mend
    WriteFailed,       // an output file could not be written; the message names it
    Failed,            // the project could not be built (memory, limits, a picture)
};

struct CreateGifResult {
    bool ok = false;
    bool cancelled = false; // stopped through CreateGifRequest::cancel; no error then
    OutputProblem problem = OutputProblem::None;
    QString error;       // why the run stopped, for the user
    QString information; // ExportFrame: the file-created message
    // Create GIF: what the run chose.
    int bestFrame = 0;
    bool sharedPalette = false;
    bool dithered = false;
    bool smallerFile = false; // the smaller animation was built
    int quality = -1;         // the smaller animation: the quality it was built at
    qint64 budget = 0;        // the smaller animation: the budget it was fitted to (0: none)
    qint64 bytes = 0;         // with a budget: the bytes of the GIF built, or the smallest reached
    // Wall-clock milliseconds of the stages of the run: composing the frames (with the frame files),
    // reducing their colours, and assembling the animation (shared table, compaction).
    double composeMs = 0;
    double reduceMs = 0;
    double assembleMs = 0;
};

// Runs one mode on the project: TakeOutputSource, BuildOutput and ApplyBuiltOutput in turn. The live frame
// is stored first. In create-GIF mode the exact animation of a transparent project gets the transparent
// colour that the colour table really holds written back into every frame (and is then marked modified);
// the smaller animation keeps the transparent colour as it is. A failed or cancelled run leaves OutputGIF
// and the project as they were.
CreateGifResult CreateGIF(Project& project, GifOutput& output, TempFolder& temp,
                          const CreateGifRequest& request);

// What a run reads of a project, taken on the thread that owns the project. The run reads nothing else, so
// it may go on another thread while the project stays with its windows.
struct OutputSource {
    std::vector<QStringList> frames; // as Project::Frames(), the live frame stored
    RenderContext context;           // the project's, with drawing surfaces of the run's own
    QSize frameSize;                 // OutputFrameSize
    int currentFrame = 0;
    QString fileName;
    QString tempPath;    // the temporary folder, for messages
    QString frameFolder; // create-GIF mode: the frame files' folder; empty when it could not be made
};

// Stores the live frame and takes what a run of `mode` needs (the frame lists are shared, not copied).
OutputSource TakeOutputSource(Project& project, TempFolder& temp, CreateGifMode mode);

// What a run built, to be applied on the thread that owns the project and the output.
struct BuiltOutput {
    CreateGifMode mode = CreateGifMode::CreateGif;
    CreateGifResult result;
    gif::GifImage image;    // create-GIF mode: the animation, when result.ok
    QStringList frameFiles; // the frame files written, by a failed or cancelled run as well
    // The exact animation of a transparent project: the transparent colour its table really holds.
    std::optional<std::uint32_t> transparentColour;
    // Create-GIF mode: what the animation was built from, for GifOutput::source.
    std::shared_ptr<const OutputSource> source;
};

// Runs the pipeline on `source`: composes the frames and writes the BMP files, or reduces and assembles
// the animation. Touches nothing but its arguments and the files it writes, and may run on any thread;
// it starts helper threads of its own (CreateGifRequest::threads).
void BuildOutput(const OutputSource& source, const CreateGifRequest& request, BuiltOutput& built);

// Applies a finished run: its frame files are registered with the temporary folder; a successful
// create-GIF run's animation takes the place of OutputGIF, GIFFileName follows the project's file name and
// the transparent colour is written back. Returns the run's result.
CreateGifResult ApplyBuiltOutput(Project& project, GifOutput& output, TempFolder& temp, BuiltOutput& built);

// The frame size of output: the size of the shown frame's background (W and H of the editing stack's layer
// 0 line), empty when that has no picture (a side of 0 or less, or beyond the frame limit). The same as the
// size of the editing stack's background bitmap, whether or not that stack was drawn.
QSize OutputFrameSize(const Project& project);

// The composed picture of frame `frameNumber` (1 to FrameCount) at the frame size, opaque RGB32, drawn
// within the frame budget (DrawFrameForOutput). A null image when the frame is refused or has no pixels,
// with the reason in *error when that is given.
QImage ComposeFrame(Project& project, LayerStack& compositionView, int frameNumber, QString* error = nullptr);

// Turns a composed frame (premultiplied ARGB32) into the opaque RGB32 frame that output writes, in place.
void MakeFrameOpaque(QImage& frame);

// The BMP name of one frame: the project's file name without folder and extension, "-", the frame number,
// ".bmp" (untitled-1-3.bmp).
QString FrameBmpFileName(const Project& project, int frameNumber);

// The colours per frame that a MaxColors value gives: one of the offered budgets 256, 128, 64, 32, 16 and
// 8 as it stands; any other value as the largest offered budget not above it, and 8 below that (an
// absent or damaged value would otherwise reduce every frame to a single colour).
int ColorsPerFrame(int maxColors);

// Number of hundredths of a second for a delay in milliseconds: rounded to the nearest integer with halves
// to the even neighbour, low 16 bits kept.
std::uint16_t DelayToHundredths(int milliseconds);

} // namespace morlo
