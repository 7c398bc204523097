/*
 * Turns one FreeType glyph of a font into a GlyphInfo with an alpha texture. renderGlyph loads and
 * renders the glyph at the face's current size, copies it out as an FT_Glyph, and reads its
 * advance and truncated control box. uploadBitmap then checks the bitmap's layout and converts it
 * to tightly packed, bottom-first alpha bytes through a stack or heap buffer. Finally it asks the
 * texture manager for a texture, packed on a glyph page when it fits.
 */
#include "fonts/glyph_renderer.h"

#include FT_GLYPH_H

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "fonts/font.h"
#include "fonts/glyph_page.h"
#include "graphics/pixel_buffer.h"
#include "graphics/texture_formats.h"
#include "graphics/texture_manager.h"
#include "logging/log.h"

namespace vantrel::graphics {
namespace {

// Most glyphs are copied through a buffer on the stack; bigger ones get their own.
constexpr std::size_t stackBufferSize = 16384;

using GlyphOwner = std::unique_ptr<FT_GlyphRec, decltype(&FT_Done_Glyph)>;

// Gray needs rows of at least width bytes. Mono needs one bit per pixel, so width 10 needs 2
// bytes. Any other pixel mode is refused.
bool isSupported(const FT_Bitmap& bitmap) {
    const unsigned rowBytes =
        static_cast<unsigned>(bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch);
    switch (bitmap.pixel_mode) {
        case FT_PIXEL_MODE_GRAY:
            return rowBytes >= bitmap.width;
        case FT_PIXEL_MODE_MONO:
            return rowBytes >= (bitmap.width + 7) / 8;
        default:
            return false;
    }
}

// Row `row` counted from the top of the image, whichever way the bitmap flows in memory.
const unsigned char* rowAt(const FT_Bitmap& bitmap, unsigned row) {
    // With a negative pitch the code takes the rows as stored bottom first, so top row r sits rows
    // - 1 - r rows from the buffer's start.
    if (bitmap.pitch >= 0) {
        return bitmap.buffer + std::size_t{row} * static_cast<unsigned>(bitmap.pitch);
    }
    return bitmap.buffer +
           std::size_t{bitmap.rows - 1 - row} * static_cast<unsigned>(-bitmap.pitch);
}

// One alpha byte per pixel, rows tightly packed, the bottom row first as textures store them.
void copyBottomUp(const FT_Bitmap& bitmap, std::uint8_t* pixels) {
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const unsigned char* source = rowAt(bitmap, bitmap.rows - 1 - row);
        std::uint8_t* target = pixels + std::size_t{row} * bitmap.width;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            std::memcpy(target, source, bitmap.width);
            continue;
        }
        for (unsigned x = 0; x < bitmap.width; ++x) {
            // The leftmost pixel is a byte's high bit: x 10 reads byte 1 with mask 0x20. Set bits
            // become full alpha.
            target[x] = (source[x / 8] & (0x80 >> (x % 8))) != 0 ? 0xFF : 0;
        }
    }
}

std::shared_ptr<Texture> uploadBitmap(const FT_Bitmap& bitmap, const Font& font) {
    if (bitmap.width == 0 || bitmap.rows == 0) {
        return nullptr;
    }
    if (!isSupported(bitmap)) {
        VANTREL_LOG(logERROR) << "Glyph bitmap of pixel mode " << int{bitmap.pixel_mode}
                              << " cannot be used (font " << font.getPath() << ")";
        return nullptr;
    }
    const std::size_t pixelCount = std::size_t{bitmap.width} * bitmap.rows;
    std::array<std::uint8_t, stackBufferSize> small;
    PixelBuffer large;
    std::uint8_t* pixels = small.data();
    // Example: a 128 by 128 glyph has 16384 pixels and takes the heap buffer.
    if (pixelCount >= small.size()) {
        large.resize(pixelCount);
        pixels = large.data();
    }
    copyBottomUp(bitmap, pixels);

    const TextureSize size{static_cast<float>(bitmap.width), static_cast<float>(bitmap.rows)};
    const TextureSize page{glyphPageSide, glyphPageSide};
    // Glyphs too large for a page get a texture of their own.
    const TextureOptions request{.format = alphaFormatIndex,
                                 .filter = glyphFilter,
                                 .pack = TextureManager::fitsOnPage(size, page),
                                 .preferredWidth = page.width,
                                 .preferredHeight = page.height};
    return TextureManager::instance().createTexture("", pixels, request, size.width, size.height);
}

}  // namespace

std::optional<GlyphInfo> renderGlyph(const Font& font, FT_UInt glyphIndex) {
    FT_Face face = font.getFace();
    FT_Glyph glyph = nullptr;
    FT_Error error = FT_Load_Glyph(face, glyphIndex, FT_LOAD_RENDER);
    // FT_Get_Glyph runs only after a successful load; either failure ends in one log line.
    if (error == FT_Err_Ok) {
        error = FT_Get_Glyph(face->glyph, &glyph);
    }
    if (error != FT_Err_Ok) {
        VANTREL_LOG(logERROR) << "Cannot render glyph " << glyphIndex << " of " << font.getPath()
                              << " at size " << font.getSize() << " (FreeType error " << error
                              << ")";
        return std::nullopt;
    }
    // From here the copied glyph is freed on every return.
    const GlyphOwner owner(glyph, &FT_Done_Glyph);
    if (glyph->format != FT_GLYPH_FORMAT_BITMAP) {
        VANTREL_LOG(logERROR) << "Glyph " << glyphIndex << " of " << font.getPath()
                              << " was not rendered to a bitmap";
        return std::nullopt;
    }

    FT_BBox box;
    FT_Glyph_Get_CBox(glyph, FT_GLYPH_BBOX_TRUNCATE, &box);
    GlyphInfo info;
    info.advanceX = static_cast<std::int32_t>(glyph->advance.x);
    info.advanceY = static_cast<std::int32_t>(glyph->advance.y);
    info.xMin = static_cast<std::int32_t>(box.xMin);
    info.yMin = static_cast<std::int32_t>(box.yMin);
    info.xMax = static_cast<std::int32_t>(box.xMax);
    info.yMax = static_cast<std::int32_t>(box.yMax);
    // The cast holds because the format was checked to be a bitmap. An empty or refused bitmap
    // leaves texture null while the metrics stay set.
    info.texture = uploadBitmap(reinterpret_cast<FT_BitmapGlyph>(glyph)->bitmap, font);
    return info;
}

}  // namespace vantrel::graphics
