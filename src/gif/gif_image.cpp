/*
 * Implements the colour table, the graphic control extension, frames and the image that owns them.
 * A frame keeps a pointer to its image, and its local table points at the image's warning handler;
 * GifImage::swap repoints both after exchanging contents. Colour tables throw GIFError on writes
 * out of range and on growing past kMaxEntries, while reads out of range warn and fall back to
 * entry 0. The sort flag is cleared by each change except assign and swapEntries, which carry a
 * flag along.
 */
#include "gif/gif_image.h"

#include <algorithm>
#include <utility>

namespace morlo::gif {

namespace {
constexpr int kMaxDimension = 65535;
} // namespace

// ---- GifColorTable ----

RgbColor GifColorTable::entry(int index) const {
    // An empty table has no entry 0 to fall back on, so it throws instead.
    if (entries_.empty())
        throw GIFError("Color table is empty");
    if (index < 0 || index >= count()) {
        // warnings_ may be null; the index then falls back to 0 without a warning.
        if (warnings_)
            warn(*warnings_, "Invalid color index");
        index = 0;
    }
    return entries_[static_cast<std::size_t>(index)];
}

void GifColorTable::setEntry(int index, RgbColor color) {
    if (index < 0 || index >= count())
        throw GIFError("Invalid color index");
    entries_[static_cast<std::size_t>(index)] = color;
}

int GifColorTable::add(RgbColor color) {
    if (count() >= kMaxEntries)
        throw GIFError("Color table overflow");
    entries_.push_back(color);
    // An appended colour breaks any claimed order.
    sorted_ = false;
    return count() - 1;
}

void GifColorTable::remove(int index) {
    if (index < 0 || index >= count())
        throw GIFError("Invalid color index");
    entries_.erase(entries_.begin() + index);
    sorted_ = false;
}

void GifColorTable::clear() {
    entries_.clear();
    sorted_ = false;
}

void GifColorTable::importPalette(const Palette& palette) {
    if (palette.size() > static_cast<std::size_t>(kMaxEntries))
        throw GIFError("Color table overflow");
    entries_ = palette;
    sorted_ = false;
}

void GifColorTable::swapEntries(GifColorTable& other) noexcept {
    entries_.swap(other.entries_);
    std::swap(sorted_, other.sorted_);
}

void GifColorTable::assign(std::vector<RgbColor> entries, bool sorted) {
    if (entries.size() > static_cast<std::size_t>(kMaxEntries))
        throw GIFError("Color table overflow");
    entries_ = std::move(entries);
    sorted_ = sorted && !entries_.empty(); // an empty table is never written, so it cannot claim an order
}

int GifColorTable::IndexOfColor(std::uint32_t colorRef) const {
    const RgbColor color = RgbColor::fromColorRef(colorRef);
    // With duplicate colours at 2 and 7, a sorted table returns 2 (the more used entry) and an
    // unsorted one returns 7.
    if (sorted_) {
        for (int i = 0; i < count(); ++i)
            if (entries_[static_cast<std::size_t>(i)] == color)
                return i;
    } else {
        for (int i = count() - 1; i >= 0; --i)
            if (entries_[static_cast<std::size_t>(i)] == color)
                return i;
    }
    return -1;
}

int GifColorTable::bitsPerPixel() const {
    if (entries_.empty())
        return 0;
    // Smallest bit count, at least 1, whose power of two holds count entries: 5 entries give 3
    // bits, and 1 or 2 entries give 1.
    int bits = 1;
    while ((1 << bits) < count())
        ++bits;
    return bits;
}

// ---- extensions ----

void GraphicControlExtension::setTransparentIndex(int index) {
    const GifColorTable& table = frame_->activeColorMap();
    // With an empty table the index is not checked; only its low 8 bits are kept, so -1 becomes
    // 255.
    if (!table.isEmpty() && (index < 0 || index >= table.count())) {
        warn(frame_->image().warningHandler(), "Invalid color index");
        index = 0;
    }
    transparentIndex_ = static_cast<std::uint8_t>(index & 0xFF);
}

std::uint8_t GraphicControlExtension::packedFields() const {
    // Bit 0 is transparency, bit 1 is user input and bits 2 to 4 are the disposal method.
    return static_cast<std::uint8_t>((transparent_ ? 0x01 : 0) | (userInput ? 0x02 : 0) |
                                     ((disposal & 7) << 2));
}

// ---- GifFrame ----

GifFrame::GifFrame(GifImage& image) : image_(&image), localColorMap_(&image.warningHandler()) {}

// The local table wins when non-empty, then the global one. If both are empty, the empty local
// table is returned, so callers always get a table of this frame or its image.
const GifColorTable& GifFrame::activeColorMap() const {
    if (!localColorMap_.isEmpty())
        return localColorMap_;
    if (!image_->globalColorMap().isEmpty())
        return image_->globalColorMap();
    return localColorMap_;
}

GifColorTable& GifFrame::activeColorMap() {
    // Reuses the const overload, so both overloads pick the same table.
    return const_cast<GifColorTable&>(static_cast<const GifFrame*>(this)->activeColorMap());
}

GifExtension& GifFrame::appendExtension(std::unique_ptr<GifExtension> extension) {
    extensions_.push_back(std::move(extension));
    return *extensions_.back();
}

GraphicControlExtension& GifFrame::addControlExtension() {
    return static_cast<GraphicControlExtension&>(
        appendExtension(std::make_unique<GraphicControlExtension>(*this)));
}

LoopExtension& GifFrame::addLoopExtension(std::uint16_t loopCount) {
    auto& loop = static_cast<LoopExtension&>(appendExtension(std::make_unique<LoopExtension>()));
    loop.loopCount = loopCount;
    return loop;
}

void GifFrame::deleteExtension(int index) {
    // An index out of range is ignored without error.
    if (index >= 0 && index < static_cast<int>(extensions_.size()))
        extensions_.erase(extensions_.begin() + index);
}

// Returns the first graphic control extension, or nullptr when the frame has none.
GraphicControlExtension* GifFrame::controlExtension() const {
    for (const auto& extension : extensions_)
        if (extension->kind() == ExtensionKind::GraphicControl)
            return static_cast<GraphicControlExtension*>(extension.get());
    return nullptr;
}

bool GifFrame::transparent() const {
    const GraphicControlExtension* control = controlExtension();
    return control && control->transparent();
}

int GifFrame::transparentIndex() const {
    const GraphicControlExtension* control = controlExtension();
    return control ? control->transparentIndex() : 0;
}

// ---- GifImage ----

GifImage::GifImage(WarningHandler warnings) : warnings_(std::move(warnings)), globalColorMap_(&warnings_) {}

void GifImage::growScreenToFit(const GifFrame& frame) {
    // The logical screen only grows, and each side is capped at 65535.
    width_ = std::max(width_, std::min(kMaxDimension, frame.left + frame.width));
    height_ = std::max(height_, std::min(kMaxDimension, frame.top + frame.height));
}

void GifImage::deleteFrame(int index) {
    if (index >= 0 && index < frameCount())
        frames_.erase(frames_.begin() + index);
}

void GifImage::swap(GifImage& other) noexcept {
    frames_.swap(other.frames_);
    globalColorMap_.swapEntries(other.globalColorMap_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    // After swapping, the frames belong to the other image. Their back pointer and their local
    // table's warning pointer are set to the new owner, whose own warnings_ object stays in place.
    for (GifImage* image : {this, &other}) {
        for (const std::unique_ptr<GifFrame>& frame : image->frames_) {
            frame->image_ = image;
            frame->localColorMap_.warnings_ = &image->warnings_;
        }
    }
}

void GifImage::ClearImage() {
    frames_.clear();
    globalColorMap_.clear();
    width_ = 0;
    height_ = 0;
}

GifFrame& GifImage::AppendBitmap(const IndexedBitmap& bitmap) {
    IndexedBitmap copy = bitmap;
    return AppendBitmap(std::move(copy));
}

GifFrame& GifImage::AppendBitmap(IndexedBitmap&& bitmap) {
    // Rejects empty or oversized bitmaps and index buffers whose length differs from width times
    // height.
    if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.width > kMaxDimension ||
        bitmap.height > kMaxDimension ||
        bitmap.indices.size() !=
            static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height))
        throw GIFError("Invalid image dimensions");
    auto frame = std::make_unique<GifFrame>(*this);
    // importPalette throws for more than 256 colours before the frame is added, so a failure
    // leaves the image unchanged.
    frame->localColorMap().importPalette(bitmap.palette);
    frame->width = bitmap.width;
    frame->height = bitmap.height;
    frame->pixels = std::move(bitmap.indices);
    growScreenToFit(*frame);
    frames_.push_back(std::move(frame));
    return *frames_.back();
}

GifFrame& GifImage::AppendBitmap(const RgbBitmap& bitmap) {
    return AppendBitmap(QuantizeBitmap(bitmap, defaultReduction, defaultDither, defaultBits));
}

void GifImage::FoldSingleTable() {
    if (!globalColorMap_.isEmpty() || frames_.size() != 1)
        return;
    GifColorTable& local = frames_.front()->localColorMap();
    // A single-frame image without a global table moves its local table into the global one,
    // keeping the sort flag, and empties the local table.
    globalColorMap_.assign(local.entries(), local.sorted());
    local.clear();
}

} // namespace morlo::gif
