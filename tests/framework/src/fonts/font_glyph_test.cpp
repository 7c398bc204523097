/*
 * Checks that glyphs come out as FreeType renders them, stored in alpha textures either on a
 * shared atlas page or in a texture of their own, that each font, glyph and size is rendered once
 * and cached, that the space gets an advance but no image, and that a font's cached glyphs and
 * textures go with the font. readImage reads a glyph's pixels back from OpenGL and freeTypeImage
 * renders the same glyph through FreeType, both bottom row first, so whole images compare as equal
 * vectors. freeTypeImage runs after getGlyph, which the test shows leaves the font at the
 * requested size.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "font_fixture.h"
#include "fonts/glyph_cache.h"
#include "graphics/texture.h"
#include "graphics/texture_atlas_node.h"
#include "graphics/texture_formats.h"

namespace vantrel::graphics {
namespace {

using Rows = std::vector<std::vector<std::uint8_t>>;

// The image of a texture, bottom row first, read back from OpenGL.
Rows readImage(const Texture& texture) {
    // These are the sizes of the whole GL texture, the atlas page for a packed glyph, so the whole
    // texture is read and the glyph cut out of it below.
    const auto width = static_cast<std::size_t>(texture.textureWidth);
    const auto height = static_cast<std::size_t>(texture.textureHeight);
    std::vector<std::uint8_t> all(width * height);
    GLint bound = 0;
    // The binding is saved and restored, so reading a texture back leaves the GL state as it was.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, texture.glName);
    // One-byte packing: with the default of four, rows whose width is not a multiple of 4 would be
    // padded and the offsets below would drift.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, all.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));

    // The atlas node gives the glyph's offset in the page; a glyph with a texture of its own
    // starts at 0, 0.
    const std::size_t left = texture.atlasNode != nullptr ? texture.atlasNode->x : 0;
    const std::size_t bottom = texture.atlasNode != nullptr ? texture.atlasNode->y : 0;
    Rows rows;
    for (std::size_t row = 0; row < static_cast<std::size_t>(texture.imageHeight); ++row) {
        // Rows step by the full texture width, and the glyph starts left pixels into each.
        const std::uint8_t* start = all.data() + (bottom + row) * width + left;
        rows.emplace_back(start, start + static_cast<std::size_t>(texture.imageWidth));
    }
    return rows;
}

// What FreeType renders for the glyph at the face's current size, bottom row first, one byte
// per pixel.
Rows freeTypeImage(FT_Face face, FT_UInt index) {
    EXPECT_EQ(FT_Load_Glyph(face, index, FT_LOAD_RENDER), FT_Err_Ok);
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    Rows rows;
    // FreeType bitmaps with a positive pitch run top row first, so counting down from rows - 1 to
    // 0 yields bottom row first, as readImage does.
    for (unsigned row = bitmap.rows; row-- > 0;) {
        const unsigned char* source = bitmap.buffer + row * bitmap.pitch;
        std::vector<std::uint8_t> pixels(bitmap.width);
        for (unsigned x = 0; x < bitmap.width; ++x) {
            // Mono bitmaps hold one bit per pixel, leftmost in the high bit: x 9 reads bit 6 of
            // byte 1, and a set bit becomes full alpha 255. Grey bitmaps already hold one byte per
            // pixel.
            pixels[x] = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                            ? ((source[x / 8] >> (7 - x % 8)) & 1) * 255
                            : source[x];
        }
        rows.push_back(pixels);
    }
    return rows;
}

class FontGlyphTest : public FontTest {
  protected:
    void SetUp() override {
        FontTest::SetUp();
        if (!HasFatalFailure()) {
            fonts_ = &startFonts();
        }
    }

    std::shared_ptr<Font> font(const char* family) { return fonts_->getFont(family, false, false); }

    FontManager* fonts_ = nullptr;
};

TEST_F(FontGlyphTest, GlyphIsFreeTypesRenderingInAnAlphaTexture) {
    struct Case {
        const char* family;
        char16_t character;
        int size;
        bool packed;
    };
    const Case cases[] = {
        {"KozGo", u'A', 24, true},
        {"Times New Roman", u'g', 16, true},
        // 16,384 pixels and more: its own copy buffer, still on an atlas page.
        {"KozGo", u'W', 200, true},
        // Too large for a page: a texture of its own.
        {"KozGo", u'W', 1300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + std::to_string(c.size));
        const std::shared_ptr<Font> f = font(c.family);
        // The font is left at the requested size, which the check below and freeTypeImage both
        // rely on.
        const GlyphInfo* glyph = FontManager::getGlyph(*f, c.character, c.size);
        FT_Face face = f->getFace();
        const FT_UInt index = FT_Get_Char_Index(face, c.character);
        ASSERT_NE(index, 0u);
        EXPECT_EQ(glyph->glyphIndex, index);
        EXPECT_EQ(glyph->font, f.get());
        EXPECT_EQ(glyph->size, static_cast<std::uint32_t>(c.size));
        EXPECT_EQ(f->getSize(), c.size);

        // freeTypeImage loads the glyph into face->glyph, so the slot holds this glyph's metrics
        // only from here on.
        const Rows expected = freeTypeImage(face, index);
        const FT_GlyphSlot slot = face->glyph;
        // FreeType's advance is 26.6 fixed point; shifted left by 10 it becomes 16.16, the form
        // advanceX is compared in.
        EXPECT_EQ(glyph->advanceX, slot->advance.x << 10);
        EXPECT_EQ(glyph->xMin, slot->bitmap_left);
        EXPECT_EQ(glyph->yMax, slot->bitmap_top);
        EXPECT_EQ(glyph->xMax - glyph->xMin, static_cast<int>(slot->bitmap.width));
        EXPECT_EQ(glyph->yMax - glyph->yMin, static_cast<int>(slot->bitmap.rows));
        // At size 200 the bitmap must reach 16,384 pixels, or the case would not reach the
        // separate copy buffer.
        if (c.size >= 200) {
            EXPECT_GE(slot->bitmap.width * slot->bitmap.rows, 16384u);
        }

        ASSERT_NE(glyph->texture, nullptr);
        const Texture& texture = *glyph->texture;
        EXPECT_EQ(texture.format, alphaFormatIndex);
        // A packed glyph has an atlas node; a glyph in its own texture has none.
        EXPECT_EQ(texture.atlasNode != nullptr, c.packed);
        EXPECT_EQ(texture.imageWidth, static_cast<float>(slot->bitmap.width));
        EXPECT_EQ(texture.imageHeight, static_cast<float>(slot->bitmap.rows));
        EXPECT_TRUE(readImage(texture) == expected) << "pixels differ from FreeType's bitmap";
    }
}

TEST_F(FontGlyphTest, EachFontGlyphAndSizeIsRenderedOnce) {
    const std::shared_ptr<Font> sans = font("KozGo");
    const std::shared_ptr<Font> serif = font("STHeiti");
    // Two sizes of one glyph from one font and the same glyph and size from another font: three
    // distinct cache entries.
    const GlyphInfo* a12 = FontManager::getGlyph(*sans, u'a', 12);
    const GlyphInfo* a16 = FontManager::getGlyph(*sans, u'a', 16);
    const GlyphInfo* serifA12 = FontManager::getGlyph(*serif, u'a', 12);
    // A repeated request returns the same GlyphInfo pointer rather than a new rendering.
    EXPECT_EQ(FontManager::getGlyph(*sans, u'a', 12), a12);
    EXPECT_EQ(FontManager::getGlyph(*sans, u'a', 16), a16);
    EXPECT_NE(a12, a16);
    EXPECT_NE(a12->texture, a16->texture);
    EXPECT_LT(a12->texture->imageHeight, a16->texture->imageHeight);
    EXPECT_NE(serifA12, a12);
    // The cache is looked up by font pointer, glyph index and size.
    EXPECT_EQ(glyphCache().find(sans.get(), a12->glyphIndex, 12), a12);
}

TEST_F(FontGlyphTest, TheSpaceHasNoImageAndTheFacesAdvance) {
    const std::shared_ptr<Font> f = font("Times New Roman");
    const GlyphInfo* space = FontManager::getGlyph(*f, u' ', 20);
    // noImage stands in place of a real glyph index for a glyph with nothing to draw.
    EXPECT_EQ(space->glyphIndex, GlyphInfo::noImage);
    EXPECT_FALSE(space->hasImage());
    EXPECT_EQ(space->texture, nullptr);
    // getGlyph left the face at size 20, so this advance is taken at the same size.
    ASSERT_EQ(FT_Load_Char(f->getFace(), ' ', FT_LOAD_RENDER), FT_Err_Ok);
    EXPECT_EQ(space->advanceX, f->getFace()->glyph->advance.x << 10);
    EXPECT_GT(space->advanceX, 0);
    EXPECT_EQ(FontManager::getGlyph(*f, u' ', 20), space) << "found again, not rendered anew";
}

TEST_F(FontGlyphTest, AFontTakesItsGlyphsAlongWhenItGoes) {
    const std::shared_ptr<Font> kept = font("KozGo");
    const GlyphInfo* keptGlyph = FontManager::getGlyph(*kept, u'k', 18);
    const std::uint32_t index = keptGlyph->glyphIndex;

    const Font* goneAddress = nullptr;
    std::weak_ptr<Texture> goneTexture;
    {
        // A second manager built from the fixture's manager_ opens its own KozGo, a distinct font
        // object.
        FontManager local(*manager_);  // opens a second KozGo
        const std::shared_ptr<Font> gone = local.getFont("KozGo", false, false);
        ASSERT_NE(gone, kept);
        goneAddress = gone.get();
        // Only a weak pointer to the texture is kept, so its expiry below shows nothing else owns
        // it.
        goneTexture = FontManager::getGlyph(*gone, u'k', 18)->texture;
        EXPECT_NE(glyphCache().find(goneAddress, index, 18), nullptr);
    }
    // goneAddress serves only as a lookup key once the font is destroyed and is never
    // dereferenced; its entry is gone, while kept's entry with the same index and size stays.
    EXPECT_EQ(glyphCache().find(goneAddress, index, 18), nullptr);
    EXPECT_TRUE(goneTexture.expired());
    EXPECT_EQ(glyphCache().find(kept.get(), index, 18), keptGlyph);
}

TEST_F(FontGlyphTest, OneBitGlyphsOfBitmapFontsBecomeFullAlpha) {
    writeDataFile("fonts/bitmap.bdf", R"(STARTFONT 2.1
FONT -test-bitmap-medium-r-normal--8-80-75-75-c-80-iso10646-1
SIZE 8 75 75
FONTBOUNDINGBOX 8 8 0 0
STARTPROPERTIES 4
FONT_ASCENT 8
FONT_DESCENT 0
CHARSET_REGISTRY "ISO10646"
CHARSET_ENCODING "1"
ENDPROPERTIES
CHARS 1
STARTCHAR F
ENCODING 70
SWIDTH 500 0
DWIDTH 8 0
BBX 6 7 1 0
BITMAP
FC
80
80
F0
80
80
80
ENDCHAR
ENDFONT
)");
    // The fixture's manager read its list at SetUp; this new list is read only by the manager
    // built next.
    writeDataFile("fonts/fonts.xml", R"(<fonts><font family="Bitmap" file="bitmap.bdf"/></fonts>)");
    FontManager bitmapFonts(*manager_);
    const std::shared_ptr<Font> f = bitmapFonts.getFont("Bitmap", false, false);
    const GlyphInfo* glyph = FontManager::getGlyph(*f, u'F', 8);
    const FT_UInt index = FT_Get_Char_Index(f->getFace(), u'F');
    ASSERT_NE(index, 0u);
    const Rows expected = freeTypeImage(f->getFace(), index);
    // The BDF glyph must come out one bit per pixel, so the comparison below covers set bits
    // becoming 255.
    ASSERT_EQ(f->getFace()->glyph->bitmap.pixel_mode, FT_PIXEL_MODE_MONO);
    ASSERT_NE(glyph->texture, nullptr);
    const Rows image = readImage(*glyph->texture);
    EXPECT_TRUE(image == expected);
    // Seven rows, the glyph's height in the BDF's BBX line.
    ASSERT_EQ(image.size(), 7u);
    // The bottom row first: the stem alone; the top row is the bar.
    EXPECT_EQ(image.front(), (std::vector<std::uint8_t>{255, 0, 0, 0, 0, 0}));
    EXPECT_EQ(image.back(), (std::vector<std::uint8_t>{255, 255, 255, 255, 255, 255}));
}

}  // namespace
}  // namespace vantrel::graphics
