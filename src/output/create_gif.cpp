#include "output/create_gif.h"

#include "document/frame_rules.h"
#include "document/output_frame.h"
#include "gif/color_lookup.h"
#include "gif/color_table_merge.h"
#include "gif/compaction.h"
#include "gif/parallel.h"
#include "gif/quality_curve.h"
#include "gif/quantize.h"
#include "gif/size_budget.h"
#include "gif/smaller_animation.h"
#include "model/limits.h"
#include "model/message_text.h"
#include "model/object_line.h"
#include "model/safe_save.h"
#include "output/bmp_writer.h"
#include "output/frame_color_count.h"
#include "render/scratch_surfaces.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryFile>
#include <bitset>
#include <cmath>
#include <functional>
#include <future>
#include <memory>

namespace morlo {
namespace {

// Reduction bits of a colour budget of ColorsPerFrame: 8 for 256 down to 3 for 8.
int reductionBits(int colours) {
    int bits = 0;
    while ((1 << bits) < colours)
        ++bits;
    return bits;
}

// Floyd-Steinberg for the whole run when any frame has a gradient background or any object a gradient fill.
bool anyGradient(const std::vector<QStringList>& frames) {
    for (size_t f = 1; f < frames.size(); ++f) {
        const QStringList& lines = frames[f];
        if (!lines.isEmpty() && DecodeInt(lines.front(), QStringLiteral("AddGrad")) == 1)
            return true;
        for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
            const int fillType = DecodeInt(lines[i], QStringLiteral("FillType"));
            const int fill = DecodeInt(lines[i], QStringLiteral("Fill"));
            if ((fillType >= 1 && fillType <= 4) || (fill >= 1 && fill <= 4))
                return true;
        }
    }
    return false;
}

// Rounds half to even, as the progress bar and the delays do.
long roundHalfEven(double value) {
    return std::lrint(value);
}

gif::RgbBitmap toRgbBitmap(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    return gif::RgbBitmap::fromXrgb32(rgb.constBits(), rgb.width(), rgb.height(), rgb.bytesPerLine());
}

// Frame files of GIF output live in a folder of this process inside the temporary folder, apart from the
// picture files of open projects.
QString frameFilePath(const QString& folder, int frame) {
    return folder + QStringLiteral("/%1.bmp").arg(frame);
}

// Frame files are scratch data of this process in its private folder: written plainly (every write
// checked, short writes included), without the flush to disk that a user's file gets.
bool writeFrameFile(const QImage& frame, const QString& path, QString* error) {
    QString reason;
    if (WriteScratchFile(path, EncodeBmp24(frame), &reason))
        return true;
    *error = QStringLiteral("Could not write the frame file %1: %2").arg(path, reason);
    return false;
}

std::optional<gif::RgbBitmap> loadFrameFile(const QString& path, QString* error) {
    QImageReader reader(path, "bmp");
    const QImage image = reader.read();
    if (image.isNull()) {
        *error = QStringLiteral("Could not read the frame file %1: %2").arg(path, reader.errorString());
        return std::nullopt;
    }
    return toRgbBitmap(image);
}

// Whether every frame may be mapped onto the palette of the most colourful frame: compared as web-safe
// reductions, each other frame must take at least 90 % of its distinct colours from that frame's set.
bool IsUsePalette(const std::vector<std::bitset<216>>& webSafe, int bestFrame) {
    const std::bitset<216>& reference = webSafe[static_cast<size_t>(bestFrame)];
    for (size_t i = 1; i < webSafe.size(); ++i) {
        if (static_cast<int>(i) == bestFrame)
            continue;
        const std::size_t count = webSafe[i].count();
        if (count == 0)
            return false;
        const std::size_t shared = (webSafe[i] & reference).count();
        if (static_cast<double>(shared) / static_cast<double>(count) < 0.9)
            return false;
    }
    return true;
}

// What Create GIF learns of one composed frame; found beside the composition of the next frame.
struct FrameFacts {
    QString error; // the frame file could not be written
    int colours = 0;
    std::bitset<216> webSafe;
    gif::RgbBitmap bitmap; // the frame's pixels, kept only when asked for
};

// The composed frame as the layer stack gives it (premultiplied alpha), or a null image with the reason.
QImage composePremultiplied(LayerStack& compositionView, const QStringList& lines,
                            const RenderContext& context, QSize frameSize, int frameNumber, QString* error) {
    // The layers stay from one frame to the next, so that objects that only move are not drawn again.
    QString reason;
    QImage frame = ComposeOutputFrame(compositionView, lines, context, frameSize, &reason);
    if (!reason.isEmpty()) {
        if (error)
            *error = QStringLiteral("Frame %1 is not drawn: %2.").arg(frameNumber).arg(reason);
        return QImage();
    }
    if (frame.isNull() && error)
        *error = QStringLiteral("Frame %1 has no pixels to write.").arg(frameNumber);
    return frame;
}

// Makes the composed frame opaque, writes the frame file and examines the frame: its colours for the exact
// animation's choices (`count`), its pixels when they are kept. Runs on a thread of its own, beside the
// composition of the next frame: it touches nothing but its arguments (the frame is its own; one frame is
// examined at a time, so the one counter serves them all).
FrameFacts examineFrame(QImage frame, const QString& path, bool keep, bool count,
                        FrameColourCounter& counter) {
    MakeFrameOpaque(frame);
    FrameFacts facts;
    if (!writeFrameFile(frame, path, &facts.error))
        return facts;
    if (count) {
        const FrameColours colours = counter.count(frame, keep ? &facts.bitmap : nullptr);
        facts.colours = colours.distinct;
        facts.webSafe = colours.webSafe;
    } else if (keep) {
        facts.bitmap = toRgbBitmap(frame);
    }
    return facts;
}

// A run stopped through CreateGifRequest::cancel: thrown out of the helper threads' work, caught by the run.
struct RunCancelled {};

bool cancelRequested(const CreateGifRequest& request) {
    return request.cancel && request.cancel->load(std::memory_order_relaxed);
}

// The BMP name of one frame of the project saved as `fileName`.
QString frameBmpFileName(const QString& fileName, int frameNumber) {
    // Concatenated, not formatted: a file name may itself hold "%1".
    return QFileInfo(fileName).completeBaseName() + QLatin1Char('-') + QString::number(frameNumber) +
           QStringLiteral(".bmp");
}

CreateGifResult failed(const QString& message, OutputProblem problem = OutputProblem::Failed) {
    CreateGifResult result;
    result.problem = problem;
    result.error = message;
    return result;
}

CreateGifResult cancelledRun() {
    CreateGifResult result;
    result.cancelled = true;
    return result;
}

} // namespace

void MakeFrameOpaque(QImage& frame) {
    if (frame.isNull())
        return;
    // In place: the composed frame is the largest picture of the run.
    const int width = frame.width();
    const int height = frame.height();
    const qsizetype bytesPerLine = frame.bytesPerLine();
    uchar* bits = frame.bits();
    for (int y = 0; y < height; ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
        for (int x = 0; x < width; ++x)
            pixels[x] = qUnpremultiply(pixels[x]) | 0xFF000000u;
    }
    frame.reinterpretAsFormat(QImage::Format_RGB32);
}

int ColorsPerFrame(int maxColors) {
    int colours = 256;
    while (colours > 8 && colours > maxColors)
        colours /= 2;
    return colours;
}

std::uint16_t DelayToHundredths(int milliseconds) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(roundHalfEven(milliseconds / 10.0)) &
                                      0xFFFFu);
}

QString FrameBmpFileName(const Project& project, int frameNumber) {
    return frameBmpFileName(project.FileName(), frameNumber);
}

QSize OutputFrameSize(const Project& project) {
    const QString& background = project.LiveFrame().layer(0).name;
    const int w = DecodeInt(background, QStringLiteral("W"));
    const int h = DecodeInt(background, QStringLiteral("H"));
    return FittingScaleFactor(w, h, 1) == 0 ? QSize() : QSize(w, h);
}

QImage ComposeFrame(Project& project, LayerStack& compositionView, int frameNumber, QString* error) {
    QImage frame =
        composePremultiplied(compositionView, project.Frames()[static_cast<size_t>(frameNumber)],
                             project.GetRenderContext(), OutputFrameSize(project), frameNumber, error);
    MakeFrameOpaque(frame);
    return frame;
}

OutputSource TakeOutputSource(Project& project, TempFolder& temp, CreateGifMode mode) {
    if (project.FrameCount() >= 1)
        project.StoreCurrentFrame();
    OutputSource source;
    source.frames = project.Frames();
    source.context = project.GetRenderContext();
    // The project's drawing surfaces and its object-list callback belong to its editing stack and windows;
    // a run may go on another thread.
    source.context.surfaces = MakeScratchSurfaces();
    source.context.objectListChanged = {};
    source.frameSize = OutputFrameSize(project);
    source.currentFrame = project.CurrentFrame();
    source.fileName = project.FileName();
    source.tempPath = temp.path();
    if (mode == CreateGifMode::CreateGif && project.FrameCount() >= 1)
        source.frameFolder = temp.frameFilesDir();
    return source;
}

namespace {

CreateGifResult runPipeline(const OutputSource& source, const CreateGifRequest& request, BuiltOutput& built) {
    const std::vector<QStringList>& frames = source.frames;
    const int frameCount = static_cast<int>(frames.size()) - 1;
    if (frameCount < 1)
        return failed(QStringLiteral("The project has no frames."));
    const auto progress = [&request](int percent) {
        if (request.progress)
            request.progress(percent);
    };

    QString exportFolder;
    if (request.mode == CreateGifMode::ExportFrames) {
        exportFolder = request.exportPath;
        if (!exportFolder.endsWith(QLatin1Char('/')))
            exportFolder += QLatin1Char('/');
        // The write test uses a fresh name of its own, so that a file the user keeps there is never touched.
        QTemporaryFile probe(exportFolder + QStringLiteral(".morlo-write-test-XXXXXX"));
        if (!probe.open())
            return failed(ReplaceFirst(request.texts.couldNotWrite, QStringLiteral("%f"), exportFolder),
                          OutputProblem::FolderNotWritable);
    }
    progress(0);

    const QString firstBackground = frames[1].isEmpty() ? QString() : frames[1].front();
    const int bits = reductionBits(ColorsPerFrame(DecodeInt(firstBackground, QStringLiteral("MaxColors"))));
    const bool loop = DecodeInt(firstBackground, QStringLiteral("Loop")) == 1;
    const bool transparent = DecodeInt(firstBackground, QStringLiteral("Transp")) == 1;
    const gif::DitherMode dither =
        anyGradient(frames) ? gif::DitherMode::DitherFloydSteinberg : gif::DitherMode::DitherNearest;

    const bool createGif = request.mode == CreateGifMode::CreateGif;
    const bool smaller = createGif && request.smallerFile.value_or(
                                          DecodeInt(firstBackground, QStringLiteral("SmallerFile")) == 1);
    const qint64 budget =
        smaller ? std::max<qint64>(0, request.maxBytes.value_or(StoredBudgetBytes(firstBackground))) : 0;
    // Composing the frames takes the whole bar, or its first half when a budget search follows.
    const long composeShare = budget > 0 ? 50 : 100;
    const QSize frameSize = source.frameSize;
    const QString& frameFolder = source.frameFolder;
    if (createGif) {
        if (qint64(frameSize.width()) * frameSize.height() * frameCount > limits::kMaxAnimationPixels)
            return failed(QStringLiteral("The animation would hold %1 frames of %2 by %3 pixels; at most %4 "
                                         "million pixels (frames x width x height) go into one GIF. Make "
                                         "the frames smaller or fewer.")
                              .arg(frameCount)
                              .arg(frameSize.width())
                              .arg(frameSize.height())
                              .arg(limits::kMaxAnimationPixels / 1000000));
        if (frameFolder.isEmpty())
            return failed(
                QStringLiteral("Could not create a folder for frame files in %1").arg(source.tempPath));
    }
    const int first = request.mode == CreateGifMode::ExportFrame ? source.currentFrame : 1;
    const int last = request.mode == CreateGifMode::ExportFrame ? source.currentFrame : frameCount;

    // The composition stack of this run (tag 1: always drawn); it lets go of its pictures with the run.
    LayerStack compositionView;
    compositionView.tag = 1;
    QElapsedTimer stageTimer;
    stageTimer.start();
    int bestCount = 0;
    int bestFrame = 1;
    // Create GIF: the web-safe colours of every frame, and the composed frames themselves while they fit
    // the budget (otherwise they are read back from the frame files).
    std::vector<std::bitset<216>> webSafe;
    std::vector<gif::RgbBitmap> kept;
    if (createGif) {
        webSafe.resize(static_cast<size_t>(frameCount) + 1);
        if (qint64(frameSize.width()) * frameSize.height() * frameCount * 3 <= request.keptFramesBudget)
            kept.resize(static_cast<size_t>(frameCount) + 1);
    }
    // Create GIF examines each composed frame (frame file, colour count, web-safe colours) on a second
    // thread while the next frame is composed; the facts are taken in frame order.
    const auto take = [&](int c, FrameFacts facts) {
        if (!facts.error.isEmpty())
            return failed(facts.error, OutputProblem::WriteFailed);
        built.frameFiles << frameFilePath(frameFolder, c);
        if (facts.colours > bestCount) {
            bestCount = facts.colours;
            bestFrame = c;
        }
        webSafe[static_cast<size_t>(c)] = facts.webSafe;
        if (!kept.empty())
            kept[static_cast<size_t>(c)] = std::move(facts.bitmap);
        return CreateGifResult{};
    };
    const std::launch examineMode =
        gif::ThreadCount(request.threads) > 1 ? std::launch::async : std::launch::deferred;
    FrameColourCounter counter;
    std::future<FrameFacts> examined;
    for (int c = first; c <= last; ++c) {
        // A frame file being written when the user cancels is finished, so none is left half written.
        if (cancelRequested(request))
            return cancelledRun();
        progress(static_cast<int>(std::min<long>(
            composeShare - 1, roundHalfEven(c * static_cast<double>(composeShare) / frameCount))));
        QString error;
        QImage frame = composePremultiplied(compositionView, frames[static_cast<size_t>(c)], source.context,
                                            frameSize, c, &error);
        if (frame.isNull())
            return failed(error);
        if (createGif) {
            if (examined.valid()) {
                const CreateGifResult taken = take(c - 1, examined.get());
                if (!taken.error.isEmpty())
                    return taken;
            }
            examined = std::async(examineMode, examineFrame, std::move(frame), frameFilePath(frameFolder, c),
                                  !kept.empty(), !smaller, std::ref(counter));
        } else if (request.mode == CreateGifMode::ComposeFrames) {
            MakeFrameOpaque(frame);
            if (request.composedFrame && !request.composedFrame(c, frame, &error))
                return failed(error);
        } else {
            const QString path = request.mode == CreateGifMode::ExportFrames
                                     ? exportFolder + frameBmpFileName(source.fileName, c)
                                     : request.exportPath;
            MakeFrameOpaque(frame);
            if (!WriteBmp24(frame, path, &error))
                return failed(error, OutputProblem::WriteFailed);
        }
    }
    if (examined.valid()) {
        const CreateGifResult taken = take(last, examined.get());
        if (!taken.error.isEmpty())
            return taken;
    }

    CreateGifResult result;
    if (!createGif) {
        progress(100);
        result.ok = true;
        if (request.mode == CreateGifMode::ExportFrame && QFile::exists(request.exportPath))
            result.information = ReplaceFirst(request.texts.fileCreated, QStringLiteral("%f1"),
                                              QFileInfo(request.exportPath).fileName());
        return result;
    }
    if (cancelRequested(request))
        return cancelledRun();

    result.composeMs = static_cast<double>(stageTimer.nsecsElapsed()) / 1e6;
    stageTimer.restart();
    gif::GifImage& image = built.image;
    // Frame index + 1's composed picture: kept in memory, or read back from its frame file.
    const gif::FrameSource frameSource = [&](int index) -> std::shared_ptr<const gif::RgbBitmap> {
        if (cancelRequested(request))
            throw RunCancelled{};
        const int i = index + 1;
        if (!kept.empty())
            return std::shared_ptr<const gif::RgbBitmap>(std::shared_ptr<void>(),
                                                         &kept[static_cast<size_t>(i)]);
        QString error;
        std::optional<gif::RgbBitmap> bitmap = loadFrameFile(frameFilePath(frameFolder, i), &error);
        if (!bitmap)
            throw gif::GIFError(error.toStdString());
        return std::make_shared<const gif::RgbBitmap>(std::move(*bitmap));
    };
    const auto delayOf = [&](int i) {
        return DelayToHundredths(FrameDelayMs(frames[static_cast<size_t>(i)]));
    };

    result.smallerFile = smaller;
    if (smaller) {
        gif::SmallerAnimationOptions options;
        const int maxColours = ColorsPerFrame(DecodeInt(firstBackground, QStringLiteral("MaxColors")));
        const int quality = std::clamp(request.quality.value_or(StoredQuality(firstBackground)),
                                       gif::kLowestQuality, gif::kHighestQuality);
        const gif::QualityStages stages = gif::StagesForQuality(quality, maxColours);
        options.colours = stages.colours;
        options.dither = stages.ditherDivisor > 0;
        options.errorDivisor = std::max(1, stages.ditherDivisor);
        options.lossBound = stages.lossBound;
        options.localTables = stages.localTables;
        if (transparent)
            options.transparentColour = gif::RgbColor::fromColorRef(
                static_cast<std::uint32_t>(DecodeInt(firstBackground, QStringLiteral("TrColor"))));
        options.loop = loop;
        for (int i = 1; i <= frameCount; ++i)
            options.delays.push_back(delayOf(i));
        options.threads = request.threads;
        result.dithered = options.dither;
        result.quality = quality;
        result.budget = budget;
        try {
            if (budget > 0) {
                // Each build of the search says which quality it tries, then moves the bar on (so a
                // window that follows the bar finds the words already there).
                const auto onBuild = [&](const gif::BudgetStep& step) {
                    if (cancelRequested(request))
                        throw RunCancelled{};
                    QString words = request.texts.tryingQuality;
                    words = ReplaceFirst(words, QStringLiteral("%f1"), QString::number(step.quality));
                    words = ReplaceFirst(words, QStringLiteral("%f2"), QString::number(step.build));
                    words =
                        ReplaceFirst(words, QStringLiteral("%f3"), QString::number(gif::kMostBudgetBuilds));
                    if (request.status)
                        request.status(words);
                    progress(static_cast<int>(
                        50 + roundHalfEven((step.build - 1) * 50.0 / gif::kMostBudgetBuilds)));
                };
                const gif::BudgetFit fit =
                    gif::FitSmallerAnimation(image, frameCount, frameSource, options, maxColours,
                                             static_cast<std::size_t>(budget), onBuild);
                result.assembleMs = static_cast<double>(stageTimer.nsecsElapsed()) / 1e6;
                result.quality = fit.quality;
                result.bytes = static_cast<qint64>(fit.bytes);
                if (!fit.fits)
                    return failed(
                        QStringLiteral("The GIF does not fit in %1 bytes: even at the lowest quality "
                                       "it takes %2 bytes. Nothing was written.")
                            .arg(budget)
                            .arg(result.bytes));
            } else {
                const gif::SmallerAnimationResult smallerBuilt =
                    gif::BuildSmallerAnimation(image, frameCount, frameSource, options);
                result.reduceMs = smallerBuilt.paletteMs + smallerBuilt.ditherMs;
                result.assembleMs = smallerBuilt.encodeMs;
            }
        } catch (const gif::GIFError& e) {
            return failed(QString::fromStdString(e.what()));
        } catch (const RunCancelled&) {
            return cancelledRun();
        }
        if (cancelRequested(request))
            return cancelledRun();
        progress(100);
        result.ok = true;
        return result;
    }

    const bool usePalette = IsUsePalette(webSafe, bestFrame);
    result.bestFrame = bestFrame;
    result.sharedPalette = usePalette;
    result.dithered = dither == gif::DitherMode::DitherFloydSteinberg;
    try {
        // Frame i's picture for `use`; a kept frame is let go once used.
        const auto withFrame = [&](int i, const auto& use) {
            if (kept.empty())
                return use(*frameSource(i - 1));
            if (cancelRequested(request))
                throw RunCancelled{};
            auto result = use(kept[static_cast<size_t>(i)]);
            kept[static_cast<size_t>(i)] = gif::RgbBitmap();
            return result;
        };
        const auto reduceOwn = [&](const gif::RgbBitmap& bitmap) {
            return gif::QuantizeBitmap(bitmap, gif::ReduceMode::ReduceOctree, dither, bits);
        };
        // The most colourful frame's own reduction gives the shared palette; it is computed before the
        // frames that map onto it, and is that frame's picture as well. Every frame is then reduced on its
        // own, frames side by side on the threads; each thread keeps one lookup of the shared palette, so
        // a colour found for one frame is known for the next.
        std::vector<gif::IndexedBitmap> reduced(static_cast<size_t>(frameCount) + 1);
        if (usePalette)
            reduced[static_cast<size_t>(bestFrame)] = withFrame(bestFrame, reduceOwn);
        const int threads = gif::ThreadCount(request.threads);
        std::vector<std::unique_ptr<gif::ExactColorLookup>> lookups(static_cast<size_t>(threads));
        gif::ParallelFor(frameCount, threads, [&](int index, int worker) {
            const int i = index + 1;
            if (usePalette && i == bestFrame)
                return;
            reduced[static_cast<size_t>(i)] = withFrame(i, [&](const gif::RgbBitmap& bitmap) {
                if (!usePalette)
                    return reduceOwn(bitmap);
                std::unique_ptr<gif::ExactColorLookup>& lookup = lookups[static_cast<size_t>(worker)];
                if (!lookup)
                    lookup = std::make_unique<gif::ExactColorLookup>(
                        reduced[static_cast<size_t>(bestFrame)].palette);
                return gif::QuantizeToPalette(bitmap, dither, *lookup);
            });
        });
        lookups.clear();
        kept.clear();
        progress(100);
        result.reduceMs = static_cast<double>(stageTimer.nsecsElapsed()) / 1e6;
        stageTimer.restart();
        if (cancelRequested(request))
            return cancelledRun();

        image.ClearImage();
        for (int i = 1; i <= frameCount; ++i) {
            gif::GifFrame& subImage = image.AppendBitmap(std::move(reduced[static_cast<size_t>(i)]));
            if (loop && i == 1 && frameCount > 1)
                subImage.addLoopExtension(0);
        }
        reduced.clear();

        gif::MergeColorTables(image);

        int transparentIndex = 0;
        if (transparent) {
            const std::uint32_t wanted =
                static_cast<std::uint32_t>(DecodeInt(firstBackground, QStringLiteral("TrColor")));
            transparentIndex = std::max(0, image.globalColorMap().IndexOfColor(wanted));
            // Written back into the project when the run is applied.
            built.transparentColour = image.globalColorMap().entry(transparentIndex).toColorRef();
        }
        for (int i = 1; i <= frameCount; ++i) {
            gif::GifFrame& subImage = image.frame(i - 1);
            gif::GraphicControlExtension& control = subImage.addControlExtension();
            if (transparent) {
                control.disposal = 2;
                control.setTransparent(true);
                control.setTransparentIndex(transparentIndex);
            }
            control.delay = delayOf(i);
        }

        image.FoldSingleTable();
        if (cancelRequested(request))
            return cancelledRun();
        if (image.globalColorMap().count() > 1 && !transparent) {
            gif::CompactOptions options;
            options.crop = options.merge = options.cleanup = options.sortColors = options.reduce = true;
            gif::CompactAnimation(image, options);
            options.merge = false;
            gif::CompactAnimation(image, options);
        }
    } catch (const gif::GIFError& e) {
        return failed(QString::fromStdString(e.what()));
    } catch (const RunCancelled&) {
        return cancelledRun();
    }
    result.assembleMs = static_cast<double>(stageTimer.nsecsElapsed()) / 1e6;
    result.ok = true;
    return result;
}

} // namespace

void BuildOutput(const OutputSource& source, const CreateGifRequest& request, BuiltOutput& built) {
    built.mode = request.mode;
    built.result = runPipeline(source, request, built);
    if (!built.result.ok) {
        built.image.ClearImage();
        built.transparentColour.reset();
    } else if (request.mode == CreateGifMode::CreateGif) {
        // Kept without this run's drawing surfaces, which hold the memory of its largest drawing.
        auto kept = std::make_shared<OutputSource>(source);
        kept->context.surfaces.reset();
        built.source = std::move(kept);
    }
}

CreateGifResult ApplyBuiltOutput(Project& project, GifOutput& output, TempFolder& temp, BuiltOutput& built) {
    for (const QString& file : built.frameFiles)
        temp.AddToTempList(file);
    built.frameFiles.clear();
    if (!built.result.ok)
        return built.result;
    if (built.transparentColour) {
        const QString value = QString::number(*built.transparentColour);
        LayerStack& ie1 = project.LiveFrame();
        ie1.layer(0).name = ReplaceValue(ie1.layer(0).name, QStringLiteral("TrColor="), value);
        for (int i = 1; i <= project.FrameCount(); ++i) {
            QStringList& lines = project.Frames()[static_cast<size_t>(i)];
            if (!lines.isEmpty())
                lines.front() = ReplaceValue(lines.front(), QStringLiteral("TrColor="), value);
        }
        project.SetModified(true);
    }
    if (built.mode == CreateGifMode::CreateGif) {
        output.OutputGIF.swap(built.image);
        built.image.ClearImage();
        output.quality = built.result.smallerFile ? built.result.quality : -1;
        output.budget = built.result.smallerFile ? built.result.budget : 0;
        output.source = built.source;
        const QString& fileName = project.FileName();
        const QString suffix = QFileInfo(fileName).suffix();
        output.GIFFileName =
            (suffix.isEmpty() ? fileName + QLatin1Char('.') : fileName.chopped(suffix.size())) +
            QStringLiteral("gif");
    }
    return built.result;
}

CreateGifResult CreateGIF(Project& project, GifOutput& output, TempFolder& temp,
                          const CreateGifRequest& request) {
    BuiltOutput built;
    BuildOutput(TakeOutputSource(project, temp, request.mode), request, built);
    return ApplyBuiltOutput(project, output, temp, built);
}

} // namespace morlo
