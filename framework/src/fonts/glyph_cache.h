#pragma once

#include <cstdint>

#include "common/rb_tree.h"
#include "fonts/glyph_info.h"

namespace vantrel::graphics {

// The process-wide store of rendered glyphs, by font, glyph index and pixel size. Layouts hold
// pointers to its records: a record stays at its address until some font's glyphs are removed,
// since erasing moves records between nodes; fonts go only after every layout that used them.
// Engine thread only; no lock.
class GlyphCache {
  public:
    const GlyphInfo* find(const Font* font, std::uint32_t glyphIndex, std::uint32_t size) const;
    const GlyphInfo* insert(const GlyphInfo& glyph);
    // Every glyph of the font leaves the cache and gives back its texture.
    void removeFont(const Font& font);

  private:
    struct Order {
        bool operator()(const GlyphInfo& left, const GlyphInfo& right) const;
    };

    RBTree<GlyphInfo, Order> tree_;
};

GlyphCache& glyphCache();

}  // namespace vantrel::graphics
