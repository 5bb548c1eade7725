#include "gif/animation_assembly.h"

#include "gif/byte_sink.h"
#include "gif/lossy_lzw.h"
#include "gif/lzw_encoder.h"
#include "gif/parallel.h"

#include <algorithm>
#include <limits>

namespace morlo::gif {

namespace {

struct Rect {
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min(); // exclusive
    int bottom = std::numeric_limits<int>::min();

    bool empty() const { return right <= left || bottom <= top; }
    void add(int x, int y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
    }
    void unite(const Rect& other) {
        if (other.empty())
            return;
        add(other.left, other.top);
        add(other.right - 1, other.bottom - 1);
    }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// One frame of the animation as it will be written.
struct Plan {
    const std::vector<std::uint8_t>* target = nullptr;
    std::uint16_t delay = 0;
    Rect rect;
    int disposal = 1;
    // The pixels the next frame makes transparent again (disposal 2 restores them with the rectangle).
    Rect cleared;
    // The chosen encoding: the drawn rectangle and its indices.
    Rect drawn;
    std::vector<std::uint8_t> pixels;
    bool usesTransparency = false;
};

std::size_t encodedSize(LzwEncoder& encoder, const std::vector<std::uint8_t>& pixels, int minCodeSize) {
    CountingSink counter;
    SubBlockSink blocks(counter);
    encoder.encode(pixels.data(), pixels.size(), minCodeSize, blocks);
    blocks.finish();
    return counter.bytes;
}

// Picks, for every pixel that may show either its own index or the transparent one (`either`), the one
// that continues the string the LZW encoder is building, so that the encoder's strings grow longest. The
// dictionary is the encoder's: strings enter in the same order, and it starts again when code 4095 would be
// assigned, so encoding the result parses it exactly as planned here.
std::vector<std::uint8_t> chooseForLzw(const std::vector<std::uint8_t>& values,
                                       const std::vector<bool>& either, std::uint8_t hole, int minCodeSize) {
    std::vector<std::uint8_t> out(values.size());
    if (values.empty())
        return out;
    constexpr std::uint32_t kCells = 8192;
    constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    std::vector<std::uint32_t> table(kCells, kEmpty);
    const std::uint32_t firstFree = (1u << minCodeSize) + 2;
    std::uint32_t nextFree = firstFree;
    // The cell of string prefix + pixel: the one holding it, or the empty one where it would go.
    const auto cellOf = [&](std::uint32_t prefix, std::uint32_t pixel) {
        const std::uint32_t key = (prefix << 8) | pixel;
        std::uint32_t slot = (key ^ (key >> 12)) & (kCells - 1);
        while (table[slot] != kEmpty && (table[slot] >> 12) != key)
            slot = (slot + 1) & (kCells - 1);
        return slot;
    };
    // How many pixels from `from` on can extend the string `code` as the dictionary stands (a pixel that
    // may be a hole extending it either way), looking at most 32 pixels ahead.
    const auto reach = [&](std::uint32_t code, std::size_t from) {
        std::size_t n = 0;
        for (std::size_t k = from; k < values.size() && n < 32; ++k, ++n) {
            std::uint32_t next = cellOf(code, values[k]);
            if (table[next] == kEmpty && either[k])
                next = cellOf(code, hole);
            if (table[next] == kEmpty)
                break;
            code = table[next] & 0xFFF;
        }
        return n;
    };
    out[0] = either[0] ? hole : values[0];
    std::uint32_t prefix = out[0];
    for (std::size_t i = 1; i < values.size(); ++i) {
        std::uint8_t pixel = values[i];
        std::uint32_t slot = cellOf(prefix, pixel);
        if (either[i] && pixel != hole) {
            // The string goes on with whichever of the two the dictionary holds. When it holds both, or
            // neither (a new string starts here), the one whose string reaches further ahead wins; on a
            // tie a pixel that repeats the one before keeps its index, any other becomes a hole.
            const std::uint32_t holeSlot = cellOf(prefix, hole);
            const bool valueGoesOn = table[slot] != kEmpty;
            const bool holeGoesOn = table[holeSlot] != kEmpty;
            bool takeHole = holeGoesOn;
            if (valueGoesOn == holeGoesOn) {
                const std::size_t byValue = reach(valueGoesOn ? table[slot] & 0xFFF : pixel, i + 1);
                const std::size_t byHole = reach(holeGoesOn ? table[holeSlot] & 0xFFF : hole, i + 1);
                takeHole = byValue != byHole ? byHole > byValue : out[i - 1] != pixel;
            }
            if (takeHole) {
                pixel = hole;
                slot = holeSlot;
            }
        }
        out[i] = pixel;
        if (table[slot] != kEmpty) {
            prefix = table[slot] & 0xFFF;
            continue;
        }
        const std::uint32_t key = (prefix << 8) | pixel;
        prefix = pixel;
        if (nextFree == 4095) {
            std::fill(table.begin(), table.end(), kEmpty);
            nextFree = firstFree;
        } else {
            table[slot] = (key << 12) | nextFree;
            ++nextFree;
        }
    }
    return out;
}

class Assembler {
public:
    explicit Assembler(const AssemblyInput& input) : in_(input), t_(input.transparentIndex) {}

    void run(GifImage& image, std::vector<int>* sourceFrames) {
        keepChangingFrames();
        planDisposals();
        if (in_.lossBound > 0) {
            assembleOnScreen();
        } else {
            for (std::size_t j = 0; j < plans_.size(); ++j)
                planRectangle(j);
            chooseEncodings();
        }
        if (sourceFrames) {
            sourceFrames->clear();
            for (const Plan& plan : plans_)
                sourceFrames->push_back(static_cast<int>(plan.target - in_.frames.data()));
        }
        write(image);
    }

private:
    std::size_t at(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(in_.width) +
               static_cast<std::size_t>(x);
    }

    // What a decoder shows at (x, y) just before frame j is drawn, when every frame shows exactly its
    // input frame; -1 for nothing but the background when there is no transparent index to say so.
    int canvasBefore(std::size_t j, int x, int y) const {
        if (j == 0)
            return t_;
        const Plan& before = plans_[j - 1];
        if (before.disposal == 2 && before.rect.contains(x, y))
            return t_;
        return (*before.target)[at(x, y)];
    }

    // Whether frame j may leave (x, y) as it is on screen. Without loss: when the screen shows exactly the
    // frame's index there. With loss, `screen_` holds what a decoder actually shows: earlier frames may
    // have drawn other entries within the bound of theirs, or left pixels of frames before them. The pixel
    // may stay when the frame before meant the same index there (the screen then lies within the bound of
    // it), or, for a pixel that lossy LZW may change freely (`loss_`: not flat, not on an edge), when the
    // colour shown lies within a quarter of the bound of the frame's own. A pixel left costs no bytes at
    // all, unlike a string the lossy LZW prices, so a smaller bound keeps the picture from going stale;
    // the whole bound costs far more in PSNR than it saves in bytes. The frame's own colour is the
    // measure, never what an earlier frame showed in its place, so the error does not add up.
    bool shown(std::size_t j, int x, int y) const {
        const int value = (*plans_[j].target)[at(x, y)];
        if (screen_.empty())
            return canvasBefore(j, x, y) == value;
        const std::size_t i = at(x, y);
        const int before = screen_[i];
        if (before == value)
            return true;
        if (before < 0 || before == t_ || value == t_)
            return false;
        if (canvasBefore(j, x, y) == value)
            return true;
        return loss_[i] == PixelLoss::Free &&
               ChannelDistance(in_.table[static_cast<std::size_t>(before)],
                               in_.table[static_cast<std::size_t>(value)]) <= in_.lossBound / 4;
    }

    void keepChangingFrames() {
        const std::size_t size = static_cast<std::size_t>(in_.width) * static_cast<std::size_t>(in_.height);
        for (std::size_t i = 0; i < in_.frames.size(); ++i) {
            const std::vector<std::uint8_t>& frame = in_.frames[i];
            if (frame.size() != size || size == 0)
                throw GIFError("Invalid image dimensions");
            const std::uint16_t delay = i < in_.delays.size() ? in_.delays[i] : 0;
            if (!plans_.empty() && *plans_.back().target == frame && plans_.back().delay + delay <= 65535) {
                plans_.back().delay = static_cast<std::uint16_t>(plans_.back().delay + delay);
                continue;
            }
            Plan plan;
            plan.target = &frame;
            plan.delay = delay;
            plans_.push_back(std::move(plan));
        }
    }

    // Frame by frame: the pixels that the next frame makes transparent again. A frame that has any
    // restores its rectangle to the background, and its rectangle holds them.
    void planDisposals() {
        for (std::size_t j = 0; j + 1 < plans_.size() && t_ >= 0; ++j) {
            Plan& plan = plans_[j];
            const std::vector<std::uint8_t>& target = *plan.target;
            const std::vector<std::uint8_t>& next = *plans_[j + 1].target;
            for (int y = 0; y < in_.height; ++y)
                for (int x = 0; x < in_.width; ++x)
                    if (next[at(x, y)] == t_ && target[at(x, y)] != t_)
                        plan.cleared.add(x, y);
            plan.disposal = plan.cleared.empty() ? 1 : 2;
        }
    }

    // The rectangle of frame j: the pixels that differ from the screen, and those it must restore.
    void planRectangle(std::size_t j) {
        Plan& plan = plans_[j];
        Rect changed;
        if (j == 0) {
            changed.add(0, 0);
            changed.add(in_.width - 1, in_.height - 1);
        } else {
            for (int y = 0; y < in_.height; ++y)
                for (int x = 0; x < in_.width; ++x)
                    if (!shown(j, x, y))
                        changed.add(x, y);
        }
        changed.unite(plan.cleared);
        if (changed.empty())
            changed.add(0, 0); // nothing to draw, but the frame holds a delay: one pixel as it is
        plan.rect = changed;
    }

    // Without loss every frame's screen is known beforehand, so the frames are encoded side by side.
    void chooseEncodings() {
        const int workers = ThreadCount(in_.threads);
        std::vector<LzwEncoder> encoders(static_cast<std::size_t>(workers));
        ParallelFor(static_cast<int>(plans_.size()), workers, [&](int index, int worker) {
            encodeFrame(static_cast<std::size_t>(index), &encoders[static_cast<std::size_t>(worker)], 1,
                        nullptr);
        });
    }

    // With loss, what a frame leaves on screen depends on the entries its lossy strings chose, so the
    // frames are planned and encoded in order (the candidates of one frame side by side), following the
    // screen as a decoder shows it.
    void assembleOnScreen() {
        const int workers = ThreadCount(in_.threads);
        std::vector<LzwEncoder> encoders(static_cast<std::size_t>(workers));
        screen_.assign(static_cast<std::size_t>(in_.width) * static_cast<std::size_t>(in_.height), t_);
        for (std::size_t j = 0; j < plans_.size(); ++j) {
            Plan& plan = plans_[j];
            const std::shared_ptr<const RgbBitmap> picture =
                in_.source ? in_.source(static_cast<int>(plan.target - in_.frames.data())) : nullptr;
            const bool withPicture = picture && picture->width == in_.width && picture->height == in_.height;
            loss_ =
                ClassifyForLoss(*plan.target, in_.width, in_.height, in_.table,
                                EdgeContrastFor(in_.lossBound), t_, withPicture ? picture.get() : nullptr);
            planRectangle(j);
            encodeFrame(j, encoders.data(), workers, withPicture ? picture.get() : nullptr);
            // The frame drawn, then its rectangle restored when it says so.
            const Rect& r = plan.drawn;
            std::size_t n = 0;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x, ++n) {
                    const int value = plan.pixels[n];
                    if (value != t_) // a transparent pixel leaves what was there
                        screen_[at(x, y)] = value;
                }
            if (plan.disposal == 2)
                for (int y = r.top; y < r.bottom; ++y)
                    for (int x = r.left; x < r.right; ++x)
                        screen_[at(x, y)] = t_;
        }
    }

    // The ways to draw frame j: cropped as it is, cropped with the pixels already shown transparent, a mix
    // that uses either for those pixels as the run before them suggests, and whole. The smallest wins; a
    // frame that restores its rectangle must draw exactly that rectangle. With loss each candidate first
    // goes through lossy LZW (`picture`: the frame's picture, may be null). `encoders` holds one encoder
    // per thread of `threads`.
    void encodeFrame(std::size_t j, LzwEncoder* encoders, int threads, const RgbBitmap* picture) {
        const int tableBits = std::max(1, bitsFor(in_.table.size()));
        const int minCodeSize = std::max(2, tableBits);
        Plan& plan = plans_[j];
        const std::vector<std::uint8_t>& target = *plan.target;
        const Rect& r = plan.rect;
        std::vector<std::vector<std::uint8_t>> candidates;
        std::vector<Rect> rects;

        std::vector<std::uint8_t> asIs, holes;
        std::vector<bool> shownAlready;
        const std::size_t area = static_cast<std::size_t>(r.width()) * static_cast<std::size_t>(r.height());
        asIs.reserve(area);
        const bool withHoles = j > 0 && t_ >= 0;
        const std::uint8_t hole = static_cast<std::uint8_t>(std::max(t_, 0));
        if (withHoles) {
            holes.reserve(area);
            shownAlready.reserve(area);
        }
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                const std::uint8_t value = target[at(x, y)];
                asIs.push_back(value);
                if (!withHoles)
                    continue;
                const bool isShown = shown(j, x, y);
                holes.push_back(isShown ? hole : value);
                shownAlready.push_back(isShown);
            }
        }
        // The mix takes a hole or the frame's own entry as the run before suggests. With loss, its lossy
        // strings may then choose again: each pixel may be drawn, or left transparent where the screen shows
        // its own colour or one that lossy LZW could have drawn in its place.
        std::vector<std::uint8_t> mixed;
        std::vector<PixelAlternative> holeChoices;
        if (withHoles)
            mixed = chooseForLzw(asIs, shownAlready, hole, minCodeSize);
        if (withHoles && in_.lossBound > 0) {
            holeChoices.resize(mixed.size());
            std::size_t n = 0;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x, ++n) {
                    const int before = screen_[at(x, y)];
                    if (mixed[n] == hole) {
                        holeChoices[n] = {asIs[n], in_.table[asIs[n]]};
                        continue;
                    }
                    if (before < 0 || before == t_)
                        continue;
                    const RgbColor shows = in_.table[static_cast<std::size_t>(before)];
                    if (shownAlready[n] || ChannelDistance(shows, in_.table[asIs[n]]) <= boundAt(at(x, y)))
                        holeChoices[n] = {t_, shows};
                }
        }
        constexpr std::size_t kMixed = 2;
        candidates.push_back(std::move(asIs));
        rects.push_back(r);
        if (withHoles) {
            candidates.push_back(std::move(holes));
            rects.push_back(r);
            candidates.push_back(std::move(mixed));
            rects.push_back(r);
        }
        const bool whole = r.left == 0 && r.top == 0 && r.width() == in_.width && r.height() == in_.height;
        if (j > 0 && plan.disposal != 2 && !whole) {
            candidates.push_back(target);
            Rect all;
            all.add(0, 0);
            all.add(in_.width - 1, in_.height - 1);
            rects.push_back(all);
        }
        std::vector<std::size_t> sizes(candidates.size());
        ParallelFor(static_cast<int>(candidates.size()), threads, [&](int index, int worker) {
            const std::size_t k = static_cast<std::size_t>(index);
            if (in_.lossBound > 0)
                makeLossy(rects[k], candidates[k], hole, minCodeSize, picture,
                          k == kMixed && !holeChoices.empty() ? &holeChoices : nullptr);
            sizes[k] = encodedSize(encoders[static_cast<std::size_t>(worker)], candidates[k], minCodeSize);
        });
        const std::size_t best =
            static_cast<std::size_t>(std::min_element(sizes.begin(), sizes.end()) - sizes.begin());
        plan.drawn = rects[best];
        plan.pixels = std::move(candidates[best]);
        plan.usesTransparency = t_ >= 0 && std::find(plan.pixels.begin(), plan.pixels.end(),
                                                     static_cast<std::uint8_t>(t_)) != plan.pixels.end();
    }

    // Lets the LZW strings of one candidate (drawn over `r`) change the pixels as `loss_` allows (within the
    // bound, within half of it on an edge), pricing each change by how far it takes the pixel from the
    // picture. A pixel that shows what is on screen (a hole) stays one, unless `choices` (null, or one
    // per pixel) offers another entry for it; `choices` may also offer a hole in place of a drawn pixel.
    void makeLossy(const Rect& r, std::vector<std::uint8_t>& pixels, std::uint8_t hole, int minCodeSize,
                   const RgbBitmap* picture, const std::vector<PixelAlternative>* choices) const {
        std::vector<std::uint8_t> bounds(pixels.size(), 0);
        std::vector<RgbColor> wanted(picture ? pixels.size() : 0);
        std::size_t n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x, ++n) {
                if (!(t_ >= 0 && pixels[n] == hole))
                    bounds[n] = static_cast<std::uint8_t>(boundAt(at(x, y)));
                if (picture)
                    wanted[n] = picture->pixels[at(x, y)];
            }
        pixels = LossyIndicesForLzw(pixels, bounds, in_.table, minCodeSize, t_, picture ? &wanted : nullptr,
                                    choices);
    }

    // How far lossy LZW may change the pixel at `i` of the frame being planned: the whole bound, half of
    // it on an edge, nothing in a flat area.
    int boundAt(std::size_t i) const {
        const int full = std::clamp(in_.lossBound, 0, 255);
        return loss_[i] == PixelLoss::Free ? full : loss_[i] == PixelLoss::Edge ? full / 2 : 0;
    }

    static int bitsFor(std::size_t entries) {
        int bits = 0;
        while ((std::size_t{1} << bits) < entries)
            ++bits;
        return bits;
    }

    void write(GifImage& image) {
        image.ClearImage();
        image.globalColorMap().assign(in_.table, false);
        const bool single = plans_.size() == 1;
        for (std::size_t j = 0; j < plans_.size(); ++j) {
            Plan& plan = plans_[j];
            IndexedBitmap bitmap;
            bitmap.width = plan.drawn.width();
            bitmap.height = plan.drawn.height();
            bitmap.indices = std::move(plan.pixels);
            GifFrame& frame = image.AppendBitmap(std::move(bitmap));
            frame.left = plan.drawn.left;
            frame.top = plan.drawn.top;
            if (j == 0 && in_.loop && !single)
                frame.addLoopExtension(0);
            const bool needless =
                (plan.delay == 0 || single) && !plan.usesTransparency && (plan.disposal == 1 || single);
            if (needless)
                continue;
            GraphicControlExtension& control = frame.addControlExtension();
            control.delay = plan.delay;
            control.disposal = plan.disposal;
            if (plan.usesTransparency) {
                control.setTransparent(true);
                control.setTransparentIndex(t_);
            }
        }
    }

    const AssemblyInput& in_;
    const int t_;
    std::vector<Plan> plans_;
    // With loss: the entry a decoder shows at each pixel before the frame being planned (t_ for the
    // background), and how lossy LZW may change each pixel of that frame.
    std::vector<int> screen_;
    std::vector<PixelLoss> loss_;
};

} // namespace

void AssembleAnimation(GifImage& image, const AssemblyInput& input, std::vector<int>* sourceFrames) {
    if (input.width <= 0 || input.height <= 0 || input.width > 65535 || input.height > 65535)
        throw GIFError("Invalid image dimensions");
    if (input.table.empty())
        throw GIFError("Color table is empty");
    if (input.table.size() > 256)
        throw GIFError("Color table overflow");
    if (sourceFrames)
        sourceFrames->clear();
    if (input.frames.empty())
        return image.ClearImage();
    Assembler(input).run(image, sourceFrames);
}

} // namespace morlo::gif
