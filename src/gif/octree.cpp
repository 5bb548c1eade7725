/*
 * Builds the octree palette incrementally: addColor finds or creates the leaf for a colour, adds
 * the colour to that leaf's sums, then calls reduce until the leaf count is back within
 * colorCount_. Two shortcuts skip the descent from the root: the leaf of the previous colour, and
 * a per-cell cache of shallow leaves stamped with a generation. Each fold clears the first and
 * starts a new generation, which voids the second. Folded children go to freeNodes_ and are reused
 * by newNode, so nodes_ grows only when none are free.
 */
#include "gif/octree.h"

#include <algorithm>

namespace morlo::gif {

namespace {
// A leaf is cached only when it sits at this level or shallower: every colour in a
// 5-bit-per-channel cell then follows the same path to it.
constexpr int kCachedLevels = 5;

// Packs the top five bits of each channel into 0 to 32767; for example (255, 0, 8) gives 31 << 10
// | 0 | 1 = 31745.
inline std::size_t cellOf(RgbColor color) {
    return (static_cast<std::size_t>(color.red >> 3) << 10) |
           (static_cast<std::size_t>(color.green >> 3) << 5) | static_cast<std::size_t>(color.blue >> 3);
}
} // namespace

// Cells start at 0 and the generation at 1, so no cell matches before a leaf is stored; the root
// is created at level 0, so it starts as an inner node.
ColorQuantizer::ColorQuantizer(int bits) : colorCount_(1 << std::clamp(bits, 0, 8)), leafCells_(32768, 0) {
    nodes_.reserve(1024);
    root_ = newNode(0);
}

std::int32_t ColorQuantizer::newNode(int level) {
    std::int32_t index;
    if (!freeNodes_.empty()) {
        index = freeNodes_.back();
        freeNodes_.pop_back();
        // A reused slot is reset so that sums and the leaf flag from its earlier use do not carry
        // over.
        nodes_[static_cast<std::size_t>(index)] = OctreeNode{};
    } else {
        index = static_cast<std::int32_t>(nodes_.size());
        nodes_.emplace_back();
    }
    OctreeNode& node = nodes_[static_cast<std::size_t>(index)];
    node.children.fill(-1);
    if (level == 8) {
        node.isLeaf = true;
        ++leafCount_;
    } else {
        innerNodes_[static_cast<std::size_t>(level)].push_back(index);
    }
    return index;
}

void ColorQuantizer::freeNode(std::int32_t index) {
    freeNodes_.push_back(index);
}

void ColorQuantizer::addColor(RgbColor color) {
    std::int32_t current;
    const std::size_t cell = cellOf(color);
    // lastLeaf_ is -1 after every fold, so this shortcut never returns a folded leaf.
    if (lastLeaf_ >= 0 && color == lastColor_) {
        current = lastLeaf_;
    } else if ((leafCells_[cell] >> 16) == generation_) {
        current = static_cast<std::int32_t>(leafCells_[cell] & 0xFFFF);
    } else {
        current = root_;
        int level = 0;
        for (; !nodes_[static_cast<std::size_t>(current)].isLeaf; ++level) {
            const int shift = 7 - level;
            const int child = (((color.red >> shift) & 1) << 2) | (((color.green >> shift) & 1) << 1) |
                              ((color.blue >> shift) & 1);
            std::int32_t next =
                nodes_[static_cast<std::size_t>(current)].children[static_cast<std::size_t>(child)];
            if (next < 0) {
                // The node is indexed again after this call instead of being held by reference,
                // because emplace_back may move nodes_.
                next = newNode(level + 1); // may reallocate nodes_
                nodes_[static_cast<std::size_t>(current)].children[static_cast<std::size_t>(child)] = next;
            }
            current = next;
        }
        // The index must fit the low 16 bits of the cell.
        if (level <= kCachedLevels && current <= 0xFFFF)
            leafCells_[cell] = (generation_ << 16) | static_cast<std::uint32_t>(current);
    }
    OctreeNode& leaf = nodes_[static_cast<std::size_t>(current)];
    ++leaf.pixelCount;
    leaf.redSum += color.red;
    leaf.greenSum += color.green;
    leaf.blueSum += color.blue;
    lastLeaf_ = current;
    lastColor_ = color;
    while (leafCount_ > colorCount_ && reduce()) {
    }
}

void ColorQuantizer::addPixels(const RgbBitmap& bitmap) {
    for (const RgbColor& color : bitmap.pixels)
        addColor(color);
}

bool ColorQuantizer::reduce() {
    int level = 7;
    // Level 0 is not tested in the loop: it is taken when no deeper level has inner nodes.
    while (level > 0 && innerNodes_[static_cast<std::size_t>(level)].empty())
        --level;
    auto& list = innerNodes_[static_cast<std::size_t>(level)];
    if (list.empty())
        return false;
    const std::int32_t index = list.back();
    list.pop_back();
    OctreeNode& node = nodes_[static_cast<std::size_t>(index)];
    int children = 0;
    for (std::int32_t& childIndex : node.children) {
        if (childIndex < 0)
            continue;
        const OctreeNode& child = nodes_[static_cast<std::size_t>(childIndex)];
        node.pixelCount += child.pixelCount;
        node.redSum += child.redSum;
        node.greenSum += child.greenSum;
        node.blueSum += child.blueSum;
        freeNode(childIndex);
        childIndex = -1;
        ++children;
    }
    node.isLeaf = true;
    // A node with three children becomes one leaf, so the count drops by two.
    leafCount_ -= children - 1;
    lastLeaf_ = -1;
    // When the 16-bit generation would wrap, every cell is zeroed and counting restarts at 1, so
    // an old stamp can never match again.
    if (++generation_ == 0x10000) {
        std::fill(leafCells_.begin(), leafCells_.end(), 0);
        generation_ = 1;
    }
    return true;
}

Palette ColorQuantizer::palette() const {
    Palette result;
    result.reserve(static_cast<std::size_t>(colorCount_));
    // Depth-first walk with an explicit stack; children are pushed in reverse so 0 is visited first.
    std::vector<std::int32_t> stack{root_};
    while (!stack.empty()) {
        const OctreeNode& node = nodes_[static_cast<std::size_t>(stack.back())];
        stack.pop_back();
        if (node.isLeaf) {
            if (node.pixelCount > 0)
                result.push_back({static_cast<std::uint8_t>(node.redSum / node.pixelCount),
                                  static_cast<std::uint8_t>(node.greenSum / node.pixelCount),
                                  static_cast<std::uint8_t>(node.blueSum / node.pixelCount)});
            else
                result.push_back({});
            continue;
        }
        for (int child = 7; child >= 0; --child)
            if (node.children[static_cast<std::size_t>(child)] >= 0)
                stack.push_back(node.children[static_cast<std::size_t>(child)]);
    }
    // Pads with black entries up to colorCount_.
    result.resize(static_cast<std::size_t>(colorCount_));
    return result;
}

} // namespace morlo::gif
