/*
 * Keeps rendered glyphs in a red-black tree ordered by font address, glyph index and pixel size.
 * find and insert take a full GlyphInfo as the key and hand out the address of the record held in
 * the tree's node. removeFont walks the tree in order to collect one font's keys, and only then
 * removes them.
 */
#include "fonts/glyph_cache.h"

#include <functional>
#include <vector>

#include "common/replacement_allocator.h"

namespace vantrel::graphics {
namespace {

// Only the three key fields are set; the rest stay default, since Order reads nothing else.
GlyphInfo keyOf(const Font* font, std::uint32_t glyphIndex, std::uint32_t size) {
    GlyphInfo key;
    key.font = font;
    key.glyphIndex = glyphIndex;
    key.size = size;
    return key;
}

}  // namespace

// Font addresses are compared as addresses, never as a difference cut to 32 bits.
bool GlyphCache::Order::operator()(const GlyphInfo& left, const GlyphInfo& right) const {
    if (left.font != right.font) {
        return std::less<const Font*>()(left.font, right.font);
    }
    if (left.glyphIndex != right.glyphIndex) {
        return left.glyphIndex < right.glyphIndex;
    }
    return left.size < right.size;
}

const GlyphInfo* GlyphCache::find(const Font* font, std::uint32_t glyphIndex,
                                  std::uint32_t size) const {
    const auto* node = tree_.find(keyOf(font, glyphIndex, size));
    return node != nullptr ? &node->entry : nullptr;
}

const GlyphInfo* GlyphCache::insert(const GlyphInfo& glyph) {
    // The returned address is the record inside the node, not the argument.
    return &tree_.insert(glyph)->entry;
}

void GlyphCache::removeFont(const Font& font) {
    // Erasing moves entries between nodes, so the keys are gathered before any goes.
    std::vector<GlyphInfo, ReplacementAllocator<GlyphInfo>> keys;
    auto* const nilLeaf = tree_.getNilLeaf();
    auto* node = tree_.getRoot();
    if (node == nilLeaf) {
        return;
    }
    while (node->left != nilLeaf) {
        node = node->left;
    }
    // Starting from the leftmost node, successor visits the entries in key order. Matching keys
    // are copied rather than held as node pointers.
    for (; node != nilLeaf; node = tree_.successor(node)) {
        if (node->entry.font == &font) {
            keys.push_back(keyOf(&font, node->entry.glyphIndex, node->entry.size));
        }
    }
    for (const GlyphInfo& key : keys) {
        tree_.release(tree_.remove(key));
    }
}

GlyphCache& glyphCache() {
    static GlyphCache cache;
    return cache;
}

}  // namespace vantrel::graphics
