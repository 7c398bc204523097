/*
 * Checks how Image and StretchedImage size, place, mirror, colour and fade their textured quad,
 * how they are built from a file name or an interface element, and how scaleColor scales a packed
 * colour. Each drawing test draws one widget with drawIn2D and reads framebuffer pixels back, so
 * the expected edges are exact pixel positions. solidTexture and writeImage supply plain textures,
 * and quarteredPng supplies one whose four quarters differ.
 */
#include "ui/image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/resources/resource_error.h"
#include "framework/src/graphics/png_writer.h"
#include "graphics/texture.h"
#include "ui/scale_color.h"
#include "ui/ui_scene.h"
#include "ui/ui_style.h"
#include "ui_test_fixture.h"

namespace vantrel::ui {
namespace {

constexpr graphics::Pixel black{0, 0, 0, -1};
constexpr graphics::Pixel red{255, 0, 0, -1};
constexpr graphics::Pixel green{0, 255, 0, -1};
constexpr graphics::Pixel blue{0, 0, 255, -1};
constexpr graphics::Pixel white{255, 255, 255, -1};

using test::styleOf;

using ImageTest = test::UIDrawTest;

// 16 x 16 in quarters of 8 x 8: red top left, green top right, blue bottom left, white bottom
// right, so a flip along either axis shows.
std::string quarteredPng() {
    // Each channel follows the quarter: red where right equals bottom, green on the right, blue at
    // the bottom.
    return vantrel::test::encodePng(vantrel::test::rgbaImage(16, 16, [](int x, int y) {
        const bool right = x >= 8;
        const bool bottom = y >= 8;
        const png_byte r = right == bottom ? 255 : 0;
        const png_byte g = right ? 255 : 0;
        const png_byte b = bottom ? 255 : 0;
        return vantrel::test::Rgba{r, g, b, 255};
    }));
}

TEST_F(ImageTest, TheTextureScaleSizesTheQuad) {
    Image image(solidTexture(0xFF0000FFu, 64, 32));
    image.setTextureScale(2.0f, 0.5f);
    // 128 x 16 from (-100, 10): the right edge at 28, the bottom at 26.
    image.setPosition(-100.0f, 10.0f);
    drawIn2D(image);
    EXPECT_PIXEL_NEAR(readPixel(27, 10), red, 2);
    EXPECT_PIXEL_NEAR(readPixel(27, 25), red, 2);
    // x = 28 is one past the right edge, and rows 9 and 26 lie just outside the top and bottom.
    EXPECT_PIXEL_NEAR(readPixel(28, 18), black, 2);
    EXPECT_PIXEL_NEAR(readPixel(10, 9), black, 2);
    EXPECT_PIXEL_NEAR(readPixel(10, 26), black, 2);
}

TEST_F(ImageTest, MirrorFlagsFlipTheImageInItsOwnPlace) {
    struct Case {
        bool horizontal;
        bool vertical;
        // Top left, top right, bottom left, bottom right of the drawn image.
        std::array<graphics::Pixel, 4> quarters;
    };
    // Each flip swaps the quarters along its axis; with both flips they swap diagonally.
    const Case cases[] = {
        {false, false, {red, green, blue, white}},
        {true, false, {green, red, white, blue}},
        {false, true, {blue, white, red, green}},
        {true, true, {white, blue, green, red}},
    };
    writeDataFile("ui/test/quarters.png", quarteredPng());
    Image image("ui/test/quarters.png");
    image.setPosition(8.0f, 8.0f);
    // The same image is redrawn for each case, with both mirror flags set anew.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mirrored " << c.horizontal << ", " << c.vertical);
        image.setMirrored(c.horizontal, c.vertical);
        drawIn2D(image);
        EXPECT_PIXEL_NEAR(readPixel(12, 12), c.quarters[0], 2);
        EXPECT_PIXEL_NEAR(readPixel(20, 12), c.quarters[1], 2);
        EXPECT_PIXEL_NEAR(readPixel(12, 20), c.quarters[2], 2);
        EXPECT_PIXEL_NEAR(readPixel(20, 20), c.quarters[3], 2);
        // Still from (8, 8) to (23, 23).
        EXPECT_PIXEL_NEAR(readPixel(8, 8), c.quarters[0], 2);
        // The quad stays in place under every flip: pixels 7 and 24 on each axis are outside it.
        EXPECT_PIXEL_NEAR(readPixel(23, 23), c.quarters[3], 2);
        EXPECT_PIXEL_NEAR(readPixel(7, 16), black, 2);
        EXPECT_PIXEL_NEAR(readPixel(24, 16), black, 2);
        EXPECT_PIXEL_NEAR(readPixel(16, 7), black, 2);
        EXPECT_PIXEL_NEAR(readPixel(16, 24), black, 2);
    }

    // Half the width shows the left half, mirrored within the drawn 8 x 16.
    image.setTextureScale(0.5f, 1.0f);
    image.setMirrored(true, true);
    drawIn2D(image);
    // With both flips inside the 8-pixel-wide quad, the left half's blue lower quarter shows on
    // top and its red upper quarter below; x = 17 is already past the quad.
    EXPECT_PIXEL_NEAR(readPixel(12, 12), blue, 2);
    EXPECT_PIXEL_NEAR(readPixel(12, 20), red, 2);
    EXPECT_PIXEL_NEAR(readPixel(17, 12), black, 2);
}

TEST_F(ImageTest, AnImageMadeByNameShowsThatFile) {
    writeImage("ui/test/red.png", 0xFF0000FFu, 16, 8);
    Image image("ui/test/red.png");
    ASSERT_NE(image.getTexture(), nullptr);
    EXPECT_EQ(image.getTexture()->imageWidth, 16.0f);
    EXPECT_EQ(image.getTexture()->imageHeight, 8.0f);
    EXPECT_EQ(image.getColor(), 0xFFFFFFFFu);
    EXPECT_EQ(Image("ui/test/red.png").getTexture(), image.getTexture())
        << "the manager's cached texture";
    // The 16 x 8 texture is drawn at the origin, so it covers 0 to 15 across and 0 to 7 down.
    drawIn2D(image);
    EXPECT_PIXEL_NEAR(readPixel(0, 0), red, 2);
    EXPECT_PIXEL_NEAR(readPixel(15, 7), red, 2);
    EXPECT_PIXEL_NEAR(readPixel(16, 4), black, 2);
    EXPECT_PIXEL_NEAR(readPixel(4, 8), black, 2);

    // A name with no file behind it throws the texture manager's error.
    EXPECT_THAT([] { Image("ui/test/none.png"); },
                testing::ThrowsMessage<engine::ResourceError>(
                    testing::StrEq("TextureManager::loadTexture(): cannot find file "
                                   "ui/test/none.png")));
}

TEST_F(ImageTest, OpacityBecomesTheAlphaTruncated) {
    Image image(solidTexture(0xFFFFFFFFu, 8, 8));
    image.setOpacity(0.5f);
    drawIn2D(image);
    // 127.5 truncated, then premultiplied: (255 x 128) >> 8 = 127.
    EXPECT_PIXEL_NEAR(lastDrawColour(), (graphics::Pixel{127, 127, 127, 127}), 0);
    image.setColor(0x00FF00FFu);
    // 64.9 / 255 times 255 truncates to alpha 64, and green is premultiplied as (255 x 65) >> 8 =
    // 64.
    image.setOpacity(1.0f / 255.0f * 64.9f);
    drawIn2D(image);
    EXPECT_PIXEL_NEAR(lastDrawColour(), (graphics::Pixel{0, 64, 0, 64}), 0);
}

TEST_F(ImageTest, AStretchedImageCoversItsOwnSize) {
    StretchedImage bar(300.0f, 20.0f, solidTexture(0xFF0000FFu, 16, 16));
    // 300 wide from -272 ends at x = 28, so 27 is its last column; 20 high from 5 covers rows 5 to
    // 24.
    bar.setPosition(-272.0f, 5.0f);
    drawIn2D(bar);
    EXPECT_PIXEL_NEAR(readPixel(27, 5), red, 2);
    EXPECT_PIXEL_NEAR(readPixel(27, 24), red, 2);
    EXPECT_PIXEL_NEAR(readPixel(28, 15), black, 2);
    EXPECT_PIXEL_NEAR(readPixel(10, 25), black, 2);
    EXPECT_EQ(bar.getWidth(), 300.0f);
    EXPECT_EQ(bar.getHeight(), 20.0f);
}

TEST_F(ImageTest, ElementsTakeTheirTextureColourAndSize) {
    writeImage("ui/test/red.png", 0xFF0000FFu, 16, 8);
    UIScene scene("ui/test/test.xml");
    const Image image(styleOf(R"(<image texture="ui/test/red.png" color="1, 2, 3, 4" x="3"/>)"),
                      scene);
    ASSERT_NE(image.getTexture(), nullptr);
    EXPECT_EQ(image.getTexture()->imageWidth, 16.0f);
    // "1, 2, 3, 4" packs into 0x01020304, and an element without a colour gets white.
    EXPECT_EQ(image.getColor(), 0x01020304u);
    EXPECT_EQ(image.getX(), 3.0f);
    EXPECT_EQ(Image(styleOf(R"(<image texture="ui/test/red.png"/>)"), scene).getColor(),
              0xFFFFFFFFu);

    const StretchedImage sized(
        styleOf(R"(<stretchedimage texture="ui/test/red.png" width="300"/>)"), scene);
    EXPECT_EQ(sized.getWidth(), 300.0f);
    // With no height attribute the stretched image reads 100 here.
    EXPECT_EQ(sized.getHeight(), 100.0f);
}

TEST_F(ImageTest, AnElementWithoutAUsableTextureIsRefused) {
    UIScene scene("ui/test/test.xml");
    for (const char* textureless :
         {R"(<image name="logo" texture=""/>)", R"(<image name="logo"/>)"}) {
        // An empty and an absent texture attribute are refused the same way, naming the widget.
        EXPECT_THAT([&] { Image(styleOf(textureless), scene); },
                    testing::ThrowsMessage<engine::ResourceError>(testing::StrEq(
                        "Interface file ui/test/test.xml: the widget \"logo\" names no texture")));
    }
    EXPECT_THAT([&] { StretchedImage(styleOf("<stretchedimage/>"), scene); },
                testing::ThrowsMessage<engine::ResourceError>(
                    testing::StrEq("Interface file ui/test/test.xml: a widget names no texture")));
    EXPECT_THAT([&] { Image(styleOf(R"(<image texture="ui/test/none.png"/>)"), scene); },
                testing::ThrowsMessage<engine::ResourceError>(
                    testing::StrEq("TextureManager::loadTexture(): cannot find file "
                                   "ui/test/none.png")));
}

TEST_F(ImageTest, CenterAnchorKeepsThePosition) {
    Image image(solidTexture(0xFF0000FFu, 20, 10));
    image.setPosition(30.0f, 30.0f);
    // The anchor moves to the middle, half of 20 x 10, while the position stays, so the image is
    // drawn around (30, 30) from (20, 25) to (39, 34).
    image.centerAnchor();
    EXPECT_EQ(image.getAnchorX(), 10.0f);
    EXPECT_EQ(image.getAnchorY(), 5.0f);
    EXPECT_EQ(image.getPosition(), (engine::Point{30.0f, 30.0f}));
    drawIn2D(image);
    EXPECT_PIXEL_NEAR(readPixel(20, 25), red, 2);
    EXPECT_PIXEL_NEAR(readPixel(39, 34), red, 2);
    EXPECT_PIXEL_NEAR(readPixel(40, 30), black, 2);
}

TEST(ScaleColorTest, ScalesEveryComponentByTheClampedFactor) {
    // The factor is clamped to 0..1: 1.5 leaves the colour as it is, -1 gives zero, and 0.5 halves
    // each byte with truncation, 0x03 to 0x01 and 0xFF to 0x7F.
    EXPECT_EQ(scaleColor(0xFF804001u, 1.5f), 0xFF804001u);
    EXPECT_EQ(scaleColor(0xFF804001u, -1.0f), 0u);
    EXPECT_EQ(scaleColor(0xFF804003u, 0.5f), 0x7F402001u);
}

}  // namespace
}  // namespace vantrel::ui
