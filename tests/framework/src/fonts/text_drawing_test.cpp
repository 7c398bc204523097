/*
 * Draws laid-out text through the renderer and reads pixels back. "T i" is laid out with the sans
 * font in a 64-pixel box, and each glyph's texture is drawn at its entry's position, offset by a
 * translation of (4, 2). The T's bar, its stem and the area around it, and the i's stem, are then
 * checked for colour.
 */
#include <gtest/gtest.h>

#include "fonts/formatters.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "layout_fixture.h"
#include "math/matrix_2x3.h"
#include "platform/linux/opengl_view.h"

namespace vantrel::graphics {
namespace {

constexpr Pixel black{0, 0, 0, 255};
constexpr Pixel red{255, 0, 0, 255};

// Draws laid-out lines as a label does: each glyph that has an image, as a textured quad at
// its entry's position.
void drawLines(const TextLine* lines, const math::Matrix2x3& transform, std::uint32_t colour) {
    for (const TextLine* line = lines; line != nullptr; line = line->next.get()) {
        for (const GlyphEntry* entry = line->first; entry != nullptr; entry = entry->next) {
            const std::shared_ptr<Texture>& texture = entry->glyph->texture;
            // Glyphs with no texture, such as the space, draw nothing.
            if (texture == nullptr) {
                continue;
            }
            const float width = texture->imageWidth;
            const float height = texture->imageHeight;
            // The source rectangle is the whole image and the destination has the same size, so
            // each glyph is drawn unscaled at its entry's x and y.
            Renderer::instance().drawTexture(
                transform, colour, texture, {0, 0, width, height},
                {static_cast<float>(entry->x), static_cast<float>(entry->y), width, height});
        }
    }
}

TEST_F(LayoutTest, LaidOutTextDrawsUprightThroughTheRenderer) {
    const std::shared_ptr<Font> sans = fonts_->getFont("KozGo", false, false);
    const std::unique_ptr<TextLine> lines = layoutPlainText(u"T i", 64, 32, *sans);
    math::Matrix2x3 origin;
    origin.tx = 4;
    origin.ty = 2;
    platform::OpenGLView::instance().begin2D(graphics::Renderer::instance());
    drawLines(lines.get(), origin, 0xFF0000FF);
    platform::OpenGLView::instance().end2D(graphics::Renderer::instance());

    // The T: a bar along the top of its box and a stem down its middle.
    const GlyphEntry& t = *lines->first;
    const int left = 4 + t.x;
    const int top = 2 + t.y;
    const int width = static_cast<int>(t.glyph->texture->imageWidth);
    const int height = static_cast<int>(t.glyph->texture->imageHeight);
    // With the translation of 2 taken away, this asks for t.y > 0.
    EXPECT_GT(top, 2) << "the glyph's top sits below the line's top";
    EXPECT_PIXEL_NEAR(GLTestWindow::readPixel(left + 1, top + 1), red, 8) << "the bar's left end";
    EXPECT_PIXEL_NEAR(GLTestWindow::readPixel(left + width / 2, top + height - 2), red, 8)
        << "the stem's foot";
    EXPECT_PIXEL_NEAR(GLTestWindow::readPixel(left + 1, top + height - 2), black, 8)
        << "beside the stem";
    EXPECT_PIXEL_NEAR(GLTestWindow::readPixel(left + width / 2, top - 2), black, 8)
        << "above the bar";

    // The i after the space: its stem, and nothing between the two letters.
    const GlyphEntry& i = *lines->last;
    const int iLeft = 4 + i.x;
    const int iHeight = static_cast<int>(i.glyph->texture->imageHeight);
    EXPECT_PIXEL_NEAR(GLTestWindow::readPixel(iLeft + 1, 2 + i.y + iHeight - 2), red, 8);
    // Midway between the right edge of the T's image and the left edge of the i, on the row of the
    // stem's foot, nothing was drawn.
    EXPECT_PIXEL_NEAR(GLTestWindow::readPixel((left + width + iLeft) / 2, top + height - 2), black,
                      8);
}

}  // namespace
}  // namespace vantrel::graphics
