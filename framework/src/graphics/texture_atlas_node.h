#pragma once

#include "common/pool_allocated.h"
#include "common/resizable_pool.h"

namespace vantrel::graphics {

// A rectangle of an atlas page in the packing tree. A leaf is free or holds one image; an
// inner node has been split in two. Both children are made together. The used flag is set on
// a leaf that holds an image and on every node that has been split. Nodes made with new come
// from the atlas-node pool, which has no lock of its own: the texture manager's lock covers
// every use.
struct TextureAtlasNode : PoolAllocated<TextureAtlasNode, ResizablePool<TextureAtlasNode, 256>> {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    TextureAtlasNode* parent = nullptr;
    TextureAtlasNode* firstChild = nullptr;
    TextureAtlasNode* secondChild = nullptr;
    bool used = false;

    // Nodes below a page's root come from the pool.
    static TextureAtlasNode* allocate(float x, float y, float width, float height,
                                      TextureAtlasNode* parent);
    // Gives a node and its whole subtree back to the pool.
    static void release(TextureAtlasNode* node);

    bool isLeaf() const { return firstChild == nullptr; }

    // The leaf of exactly width x height that now holds an image, or null when none fits.
    TextureAtlasNode* insert(float width, float height);

    // Makes this node a free leaf again and collapses every parent whose halves are both free
    // leaves, up to the root or to a used sibling.
    void free();

  private:
    void releaseChildren();
    void split(float width, float height);
};

}  // namespace vantrel::graphics
