#pragma once

#include <cstdint>

#include "common/arena.h"
#include "math/rect.h"

namespace vantrel {

// Called with an item and its node's new active flag; shared by every node of a tree.
using QuadTreeCallback = void (*)(void* item, bool active);

// An item filed in a node: a link of the node's doubly linked item list.
struct QuadTreeItem {
    void* item;
    QuadTreeItem* next;
    QuadTreeItem* prev;
};

// A node of a four-level tree over a y-up area (a node's top is its larger y). Each item sits in
// the deepest node that wholly contains its rectangle; activating the tree with a rectangle
// switches nodes on and off, and every change of a node's flag reports each of its items once.
// Child nodes and item links come from quadTreeArena(); the root is its user's own object.
class QuadTreeNode {
  public:
    static constexpr std::int32_t kDeepestLevel = 3;

    // Covers x to x + w and y - h to y (y is the top); empty, childless and active.
    QuadTreeNode(std::int32_t level, float x, float y, float w, float h, QuadTreeCallback callback);
    QuadTreeNode(const QuadTreeNode&) = delete;
    QuadTreeNode& operator=(const QuadTreeNode&) = delete;

    // Appends the item and reports it at once with this node's flag.
    void addItem(void* item);

    // The deepest node from here that wholly contains rect (y is its lower edge), creating the
    // children on the way.
    QuadTreeNode* findNode(const math::Rect& rect);

    // Switches on the nodes that rect (y is its upper edge) overlaps and off the rest.
    void activate(const math::Rect& rect);

    void setActive(bool active);
    void setActiveRecursive(bool active);

    // Strict overlap with rect (y is its upper edge): touching edges do not count.
    bool intersects(const math::Rect& rect) const;

    std::int32_t level() const { return level_; }
    bool isActive() const { return active_; }
    // Child column + 2 * row (column 0 left, row 0 upper), or null while not created.
    QuadTreeNode* child(int index) const { return children_[index]; }

  private:
    bool quarterContains(int column, int row, const math::Rect& rect) const;
    QuadTreeNode* createChild(int column, int row);

    QuadTreeItem* head_ = nullptr;
    QuadTreeItem* tail_ = nullptr;
    std::int32_t level_;
    float left_;
    float top_;
    float right_;
    float bottom_;
    bool active_ = true;
    float splitX_[3];  // left, middle, right
    float splitY_[3];  // top, middle, bottom
    QuadTreeNode* children_[4] = {};
    QuadTreeCallback callback_;
};

// The one arena the quad-tree's child nodes and item links come from. Its static buffer holds a
// whole tree's children (84) and 1,365 items; a tree with more takes the rest from the heap. Its
// user resets it before building the next tree.
Arena& quadTreeArena();

}  // namespace vantrel
