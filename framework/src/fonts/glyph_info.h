#pragma once

#include <cstdint>
#include <memory>

namespace vantrel::graphics {

class Font;
class Texture;

// One rendered glyph of a font at a pixel size, as the glyph cache keeps it.
struct GlyphInfo {
    // Marks a glyph that draws nothing: the space, and the empty glyph that ends a paragraph.
    static constexpr std::uint32_t noImage = 0xFFFFFFFF;

    // FreeType's index of the character in the face, or noImage.
    std::uint32_t glyphIndex = noImage;
    // 16.16 fixed point, as FreeType gives it for a glyph object.
    std::int32_t advanceX = 0;
    std::int32_t advanceY = 0;
    // The bitmap, bottom row first, in an alpha atlas region; null when the bitmap is empty.
    std::shared_ptr<Texture> texture;
    // The control box in whole pixels, y upwards from the baseline.
    std::int32_t xMin = 0;
    std::int32_t yMin = 0;
    std::int32_t xMax = 0;
    std::int32_t yMax = 0;
    // The pixel size it was rendered at.
    std::uint32_t size = 0;
    const Font* font = nullptr;

    bool hasImage() const { return glyphIndex != noImage; }
};

// Stands where a glyph should be but none is drawn: the end of a paragraph, or a glyph that
// FreeType could not render.
const GlyphInfo& emptyGlyph();

}  // namespace vantrel::graphics
