/*
 * Builds the quad-tree's nodes and item links in one shared arena, files items into the deepest
 * node whose quarter holds them, and turns subtrees on and off against a rectangle. findNode walks
 * down, creating only the child whose quarter fits; addItem links the item and reports it;
 * activate, setActive and setActiveRecursive report every item of a node each time its flag
 * changes.
 */
#include "common/quad_tree.h"

#include <cstddef>

namespace vantrel {
namespace {

// Children under one root: 4 + 16 + 64.
constexpr std::size_t kMaxChildNodes = 84;
// As many item links as the 16,384-byte arena of 32-bit records held (12 bytes each); a level with
// more goes on in heap chunks.
constexpr std::size_t kStaticItems = 16384 / 12;

static_assert(alignof(QuadTreeNode) == alignof(QuadTreeItem) &&
                  sizeof(QuadTreeNode) % alignof(QuadTreeNode) == 0 &&
                  sizeof(QuadTreeItem) % alignof(QuadTreeItem) == 0,
              "blocks follow each other without padding, so any mix of them fits");

alignas(QuadTreeNode) std::byte
    arenaStorage[kMaxChildNodes * sizeof(QuadTreeNode) + kStaticItems * sizeof(QuadTreeItem)];

}  // namespace

Arena& quadTreeArena() {
    static Arena arena(arenaStorage, sizeof(arenaStorage));
    return arena;
}

// For x 0, y 100, w 100, h 100, the splits are x 0, 50, 100 and y 100, 50, 0, from top to bottom.
QuadTreeNode::QuadTreeNode(std::int32_t level, float x, float y, float w, float h,
                           QuadTreeCallback callback)
    : level_(level),
      left_(x),
      top_(y),
      right_(x + w),
      bottom_(y - h),
      splitX_{x, x + w / 2, x + w},
      splitY_{y, y - h / 2, y - h},
      callback_(callback) {}

void QuadTreeNode::addItem(void* item) {
    QuadTreeItem* entry = quadTreeArena().create<QuadTreeItem>(item, nullptr, tail_);
    if (tail_) {
        tail_->next = entry;
    } else {
        head_ = entry;
    }
    tail_ = entry;
    callback_(item, active_);
}

bool QuadTreeNode::quarterContains(int column, int row, const math::Rect& rect) const {
    // Edges count as inside, and rect.y is taken as the lower edge, so rect reaches up to rect.y +
    // rect.height.
    return splitX_[column] <= rect.x && rect.x + rect.width <= splitX_[column + 1] &&
           splitY_[row] >= rect.y + rect.height && splitY_[row + 1] <= rect.y;
}

QuadTreeNode* QuadTreeNode::findNode(const math::Rect& rect) {
    QuadTreeNode* node = this;
    while (node->level_ != kDeepestLevel) {
        QuadTreeNode* quarter = nullptr;
        // Quarters are tried left column first, upper row first; the first that holds rect wins,
        // and a child is made only for it, so a call adds at most one node per level.
        for (int column = 0; column < 2 && !quarter; ++column) {
            for (int row = 0; row < 2 && !quarter; ++row) {
                if (node->quarterContains(column, row, rect)) {
                    quarter = node->children_[column + 2 * row];
                    if (!quarter) {
                        quarter = node->createChild(column, row);
                    }
                }
            }
        }
        // No quarter holds rect, as when it crosses a split line, so it stays at this node.
        if (!quarter) {
            break;
        }
        node = quarter;
    }
    return node;
}

QuadTreeNode* QuadTreeNode::createChild(int column, int row) {
    QuadTreeNode* node = quadTreeArena().create<QuadTreeNode>(
        level_ + 1, splitX_[column], splitY_[row], splitX_[column + 1] - splitX_[column],
        splitY_[row] - splitY_[row + 1], callback_);
    children_[column + 2 * row] = node;
    return node;
}

void QuadTreeNode::activate(const math::Rect& rect) {
    // With no overlap, this node and every created descendant turn off.
    if (!intersects(rect)) {
        setActiveRecursive(false);
        return;
    }
    setActive(true);
    if (level_ != kDeepestLevel) {
        for (QuadTreeNode* node : children_) {
            if (node) {
                node->activate(rect);
            }
        }
    }
}

void QuadTreeNode::setActive(bool active) {
    // No report when the flag stays the same, so items hear only of changes.
    if (active == active_) {
        return;
    }
    active_ = active;
    for (const QuadTreeItem* entry = head_; entry; entry = entry->next) {
        callback_(entry->item, active);
    }
}

void QuadTreeNode::setActiveRecursive(bool active) {
    setActive(active);
    if (level_ != kDeepestLevel) {
        for (QuadTreeNode* node : children_) {
            if (node) {
                node->setActiveRecursive(active);
            }
        }
    }
}

bool QuadTreeNode::intersects(const math::Rect& rect) const {
    return rect.x < right_ && rect.y > bottom_ && rect.x + rect.width > left_ &&
           rect.y - rect.height < top_;
}

}  // namespace vantrel
