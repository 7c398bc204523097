#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "common/pool_allocated.h"
#include "common/resizable_pool.h"
#include "common/small_object_allocator.h"
#include "fonts/glyph_info.h"

namespace vantrel::graphics {

// One placed glyph of a laid-out line. Entries live in their own pool, on the engine thread.
struct GlyphEntry : PoolAllocated<GlyphEntry, ResizablePool<GlyphEntry, 1024>> {
    static constexpr std::uint8_t whitespaceFlag = 2;
    static constexpr std::uint8_t ownColourFlag = 4;

    // Where the glyph's box ends on the right, in pixels from the layout's origin.
    int rightEdge() const { return x - glyph->xMin + glyph->xMax; }

    // A cached glyph, or the empty glyph.
    const GlyphInfo* glyph = nullptr;
    // The top-left corner of the glyph's bitmap relative to the layout's origin, y downwards.
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::uint8_t flags = 0;
    // The glyph's own colour, when it has ownColourFlag.
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    GlyphEntry* next = nullptr;
    GlyphEntry* previous = nullptr;
};

// One line of laid-out text: its entries in laying order, owned, and the lines after it, owned.
// Lines come from the small-object allocator.
struct TextLine : SmallObject {
    explicit TextLine(std::int32_t y = 0) : y(y) {}
    TextLine(const TextLine&) = delete;
    TextLine& operator=(const TextLine&) = delete;
    ~TextLine();

    // Adds an entry at the end and widens the line's vertical extent by its glyph's box.
    void append(std::unique_ptr<GlyphEntry> entry);

    GlyphEntry* first = nullptr;
    GlyphEntry* last = nullptr;
    // The smallest y + box yMin and the largest y + box yMax of the entries.
    std::int32_t minY = INT32_MAX;
    std::int32_t maxY = INT32_MIN;
    // The line's top in pixels; 0 for the first line of a layout.
    std::int32_t y = 0;
    std::unique_ptr<TextLine> next;
};

}  // namespace vantrel::graphics
