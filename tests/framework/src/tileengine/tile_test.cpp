/*
 * Checks tileCell, which turns a cell index in a tile-set image into a source rectangle, and Tile,
 * which loads that cell from an XML element and draws it. The TileTest fixture opens a GL test
 * window and writes a 256 x 128 alpha image into a scratch data folder before starting the file
 * system. Its load rebuilds the one held Tile from each element, with id 7 and 32 x 32 cells.
 * Drawn results are read back from the framebuffer.
 */
#include "tileengine/tile.h"

#include <tinyxml.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/src/graphics/gl_test_context.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "graphics/texture_options.h"
#include "platform/linux/opengl_view.h"
#include "support/scratch_file_system.h"

namespace vantrel::tileengine {
namespace {

using graphics::GLTestWindow;
using graphics::Pixel;

TEST(TileCellTest, CellsAreCountedRowByRowAndInsetByOnePixel) {
    struct Case {
        int index;
        bool flipX;
        bool flipY;
        math::Rect source;
    };
    // A 256 x 128 image of 32 x 32 cells has 8 columns.
    const Case cases[] = {
        {10, false, false, {65.0f, 95.0f, 30.0f, -30.0f}},
        {10, true, false, {97.0f, 95.0f, -30.0f, -30.0f}},
        {10, false, true, {65.0f, 63.0f, 30.0f, 30.0f}},
        {10, true, true, {97.0f, 63.0f, -30.0f, 30.0f}},
        {0, false, false, {1.0f, 127.0f, 30.0f, -30.0f}},
        {15, false, false, {225.0f, 95.0f, 30.0f, -30.0f}},
    };
    // For index 10 of 8 columns the cell is column 2, row 1: x = 2 x 32 + 1 = 65 and y = 128 - 32
    // - 1 = 95, with 30 pixels across and -30 down; each flip starts from the other side and
    // negates that extent.
    for (const Case& c : cases) {
        const TileCell cell = tileCell(c.index, 256.0f, 128.0f, 32.0f, 32.0f, c.flipX, c.flipY);
        ASSERT_TRUE(cell.valid);
        EXPECT_EQ(cell.source.x, c.source.x) << "index " << c.index;
        EXPECT_EQ(cell.source.y, c.source.y) << "index " << c.index;
        EXPECT_EQ(cell.source.width, c.source.width) << "index " << c.index;
        EXPECT_EQ(cell.source.height, c.source.height) << "index " << c.index;
    }
}

TEST(TileCellTest, CellsThatDoNotMakeOneWholeColumnAreRefused) {
    // A width of 300 fits no column in 256, and zero or negative widths make none; exactly 256 is
    // one column and passes.
    for (const float tileWidth : {300.0f, 0.0f, -32.0f}) {
        EXPECT_FALSE(tileCell(0, 256.0f, 128.0f, tileWidth, 32.0f, false, false).valid)
            << tileWidth;
    }
    EXPECT_TRUE(tileCell(0, 256.0f, 128.0f, 256.0f, 32.0f, false, false).valid);
}

// A 256 x 128 ".raw" alpha image of 32 x 32 cells whose alpha is 20 x (cell index + 1).
std::string cellImage() {
    std::string file = {'\x01', '\x00', '\x00', '\x80'};
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 256; ++x) {
            // After the header bytes comes one byte per pixel, top row first; cell 10 gets 20 x 11
            // = 220, and from cell 12 on the value wraps modulo 256.
            file += static_cast<char>(20 * ((y / 32) * 8 + x / 32 + 1) % 256);
        }
    }
    return file;
}

// The colour read back; the framebuffer's alpha is blended too and does not matter here.
Pixel colourAt(int x, int y) {
    Pixel pixel = GLTestWindow::readPixel(x, y);
    pixel.alpha = 255;
    return pixel;
}

class TileTest : public test::ScratchFileSystemTest {
  protected:
    void SetUp() override {
        ScratchFileSystemTest::SetUp();
        ASSERT_TRUE(graphics::openTestWindow(window_));
        writeDataFile("tilesets/cells.raw", cellImage());
        startFileSystem();
    }

    void TearDown() override {
        // The tile and its texture are released before the window whose GL context they were made
        // in.
        tile_.reset();
        window_.reset();
        ScratchFileSystemTest::TearDown();
    }

    Tile& load(const std::string& xml) {
        TiXmlDocument document;
        document.Parse(xml.c_str());
        // emplace destroys any earlier tile, so a reference from a previous load now names the new
        // one.
        tile_.emplace();
        tile_->load(*document.RootElement(), 7, 32.0f, 32.0f, kRequest, *manager_);
        return *tile_;
    }

    static constexpr graphics::TextureOptions kRequest{.format = 5, .filter = 0, .pack = false};
    std::optional<GLTestWindow> window_;
    std::optional<Tile> tile_;
};

TEST_F(TileTest, LoadsItsCellOfTheTileSet) {
    const Tile& tile = load(R"(<tile texture="cells.raw" index="10" hflip="1"/>)");
    EXPECT_EQ(tile.getId(), 7);
    ASSERT_NE(tile.getTexture(), nullptr);
    EXPECT_EQ(tile.getTexture()->imageWidth, 256.0f);
    EXPECT_TRUE(tile.getFlipX());
    EXPECT_FALSE(tile.getFlipY());
    EXPECT_EQ(tile.getSourceRect().x, 97.0f);
    EXPECT_EQ(tile.getSourceRect().y, 95.0f);
    EXPECT_EQ(tile.getSourceRect().width, -30.0f);
    EXPECT_EQ(tile.getSourceRect().height, -30.0f);

    // Without an index attribute the tile takes cell 0, at the image's top left.
    const Tile& first = load(R"(<tile texture="cells.raw"/>)");
    EXPECT_EQ(first.getSourceRect().x, 1.0f);
    EXPECT_EQ(first.getSourceRect().y, 127.0f);
}

TEST_F(TileTest, DrawsItsCellIntoTheDestinationWithTheOpacity) {
    Tile& tile = load(R"(<tile texture="cells.raw" index="10"/>)");
    platform::OpenGLView::instance().begin2D(graphics::Renderer::instance());
    tile.draw({8.0f, 8.0f, 16.0f, 16.0f}, 1.0f);
    tile.draw({40.0f, 8.0f, 16.0f, 16.0f}, 0.5f);
    platform::OpenGLView::instance().end2D(graphics::Renderer::instance());
    // Cell 10 has alpha 220: white at that alpha over black.
    EXPECT_PIXEL_NEAR(colourAt(16, 16), (Pixel{220, 220, 220, 255}), 2);
    // At opacity 0.5 the same cell gives about half, 110.
    EXPECT_PIXEL_NEAR(colourAt(48, 16), (Pixel{110, 110, 110, 255}), 2);
    // Between the two 16-pixel quads, at x = 30, nothing is drawn, so the pixel is exactly black.
    EXPECT_PIXEL_NEAR(colourAt(30, 16), (Pixel{0, 0, 0, 255}), 0);
}

TEST_F(TileTest, MissingFileOrTooWideCellLeavesTheTileEmpty) {
    Tile& missing = load(R"(<tile texture="absent.raw" index="3"/>)");
    EXPECT_EQ(missing.getId(), 7);
    EXPECT_EQ(missing.getTexture(), nullptr);
    missing.draw({0.0f, 0.0f, 64.0f, 64.0f}, 1.0f);
    EXPECT_PIXEL_NEAR(colourAt(32, 32), (Pixel{0, 0, 0, 255}), 0);

    TiXmlDocument document;
    document.Parse(R"(<tile texture="cells.raw"/>)");
    Tile wide;
    // A 512-pixel cell fits no column of the 256-pixel image, and the tile keeps no texture.
    wide.load(*document.RootElement(), 1, 512.0f, 32.0f, kRequest, *manager_);
    EXPECT_EQ(wide.getTexture(), nullptr);
}

}  // namespace
}  // namespace vantrel::tileengine
