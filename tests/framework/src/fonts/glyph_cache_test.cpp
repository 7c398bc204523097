/*
 * Checks GlyphCache lookups keyed on font pointer, glyph index and size. Every glyph inserted for
 * five widely spaced font addresses is found again with its own advance, and a size or font never
 * inserted finds nothing.
 */
#include "fonts/glyph_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vantrel::graphics {
namespace {

// Stand-ins for fonts far apart in the address space; the cache only compares them.
const Font* fontAt(std::uintptr_t address) {
    return reinterpret_cast<const Font*>(address);
}

GlyphInfo glyph(const Font* font, std::uint32_t index, std::uint32_t size, std::int32_t advance) {
    GlyphInfo info;
    info.font = font;
    info.glyphIndex = index;
    info.size = size;
    info.advanceX = advance;
    return info;
}

TEST(GlyphCacheTest, FindsEveryGlyphOfFontsAnyDistanceApart) {
    // Differences of 2^31 and more between these addresses broke an order taken from the
    // difference cut to 32 bits.
    const std::vector<const Font*> fonts = {fontAt(0x1000), fontAt(0x8000'1000),
                                            fontAt(0x1'0000'1000), fontAt(0x7fff'0000'1000),
                                            fontAt(0x1'8000'0000)};
    const std::vector<std::uint32_t> indices = {0, 3, 36, GlyphInfo::noImage};
    GlyphCache cache;
    // 5 fonts × 4 indices × 2 sizes give 40 inserts, each tagged with its own advance from 1 to
    // 40; the check loop replays the same order, so ++advance predicts each one.
    std::int32_t advance = 0;
    for (const Font* font : fonts) {
        for (std::uint32_t index : indices) {
            for (std::uint32_t size : {12u, 16u}) {
                cache.insert(glyph(font, index, size, ++advance));
            }
        }
    }
    advance = 0;
    for (const Font* font : fonts) {
        for (std::uint32_t index : indices) {
            for (std::uint32_t size : {12u, 16u}) {
                const GlyphInfo* found = cache.find(font, index, size);
                ASSERT_NE(found, nullptr) << font << " " << index << " " << size;
                EXPECT_EQ(found->advanceX, ++advance);
                EXPECT_EQ(found->font, font);
            }
        }
    }
    // Size 14 lies between the two stored sizes, and 0x2000 was never inserted.
    EXPECT_EQ(cache.find(fonts[0], 3, 14), nullptr);
    EXPECT_EQ(cache.find(fontAt(0x2000), 3, 12), nullptr);
}

}  // namespace
}  // namespace vantrel::graphics
