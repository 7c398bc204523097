/*
 * Builds and trims the binary packing tree of an atlas page. insert walks down to a free leaf that
 * is big enough, splitting it until one leaf matches the asked size exactly. free turns that leaf
 * back into free space and merges emptied halves upward. Child nodes come from the pool through
 * allocate and go back through release, children before their parent.
 */
#include "graphics/texture_atlas_node.h"

namespace vantrel::graphics {

TextureAtlasNode* TextureAtlasNode::allocate(float x, float y, float width, float height,
                                             TextureAtlasNode* parent) {
    auto* node = new TextureAtlasNode;
    node->x = x;
    node->y = y;
    node->width = width;
    node->height = height;
    node->parent = parent;
    return node;
}

void TextureAtlasNode::release(TextureAtlasNode* node) {
    node->releaseChildren();
    delete node;
}

void TextureAtlasNode::releaseChildren() {
    if (isLeaf()) {
        return;
    }
    release(firstChild);
    release(secondChild);
    firstChild = nullptr;
    secondChild = nullptr;
}

// Example: a free 64x64 leaf asked for 16x8 splits into 64x8 and 64x56, because 48 is not more
// than 56. The 64x8 child then splits into 16x8 and 48x8, and the 16x8 leaf is taken.
TextureAtlasNode* TextureAtlasNode::insert(float w, float h) {
    if (!isLeaf()) {
        if (TextureAtlasNode* node = firstChild->insert(w, h)) {
            return node;
        }
        return secondChild->insert(w, h);
    }
    if (used || width < w || height < h) {
        return nullptr;
    }
    if (width == w && height == h) {
        used = true;
        return this;
    }
    split(w, h);
    // The split node is marked used so that free can tell an inner node from a free leaf.
    used = true;
    return firstChild->insert(w, h);
}

// Cuts across the longer leftover so that the first child is the strip the image starts in.
void TextureAtlasNode::split(float w, float h) {
    if (width - w > height - h) {
        firstChild = allocate(x, y, w, height, this);
        secondChild = allocate(x + w, y, width - w, height, this);
    } else {
        firstChild = allocate(x, y, width, h, this);
        secondChild = allocate(x, y + h, width, height - h, this);
    }
}

void TextureAtlasNode::free() {
    releaseChildren();
    used = false;
    TextureAtlasNode* node = this;
    while (node->parent != nullptr && node->parent->used) {
        TextureAtlasNode* parentNode = node->parent;
        TextureAtlasNode* sibling =
            parentNode->firstChild == node ? parentNode->secondChild : parentNode->firstChild;
        if (sibling->used) {
            break;
        }
        parentNode->releaseChildren();
        parentNode->used = false;
        node = parentNode;
    }
}

}  // namespace vantrel::graphics
