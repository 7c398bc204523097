/*
 * Tests decodePng by encoding small images with the test PNG writer and feeding each file through
 * a read callback over a string. The decoded rows run bottom first with 8-bit samples. Grey
 * without transparency comes out as one GL_ALPHA byte a pixel; every other case comes out as four
 * RGBA bytes. Further tests cover interlacing, power-of-two padding, truncated and corrupt files,
 * and the signature check.
 */
#include "graphics/png_decoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "png_writer.h"

namespace vantrel::graphics {
namespace {

using vantrel::test::encodePng;
using vantrel::test::PngImage;
using Bytes = PixelBuffer;

struct Cursor {
    const std::string* file;
    std::size_t position;
};

void readFromString(png_structp png, png_bytep out, png_size_t size) {
    auto& cursor = *static_cast<Cursor*>(png_get_io_ptr(png));
    // Position only advances after this check, so it never passes the end and the subtraction
    // cannot wrap. png_error leaves by a long jump, which is how a truncated file becomes a failed
    // decode.
    if (size > cursor.file->size() - cursor.position) {
        png_error(png, "Read Error");
    }
    std::memcpy(out, cursor.file->data() + cursor.position, size);
    cursor.position += size;
}

std::optional<DecodedImage> decode(const std::string& file, bool powerOfTwo = false) {
    // The cursor starts past the signature, so decodePng is handed the bytes that follow it.
    Cursor cursor{&file, pngSignatureSize};
    return decodePng(readFromString, &cursor, powerOfTwo);
}

PngImage image2x2(int colorType, int bitDepth, std::vector<std::vector<png_byte>> rows) {
    PngImage image;
    image.width = 2;
    image.height = 2;
    image.colorType = colorType;
    image.bitDepth = bitDepth;
    image.rows = std::move(rows);
    return image;
}

const std::vector<png_color> redGreenBlue = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

struct DecodeCase {
    const char* name;
    PngImage image;
    GLenum format;
    // Bottom row first.
    Bytes pixels;
};

std::vector<DecodeCase> decodeCases() {
    std::vector<DecodeCase> cases;
    // The top row {10, 20} and the bottom row {30, 40} come out bottom first as {30, 40, 10, 20}.
    cases.push_back({"grey",
                     image2x2(PNG_COLOR_TYPE_GRAY, 8, {{10, 20}, {30, 40}}),
                     GL_ALPHA,
                     {30, 40, 10, 20}});
    // Two bits a pixel: 0b00110000 holds 0 and 3, and 0b01100000 holds 1 and 2. Scaled to 0, 255,
    // 85 and 170, the bottom row comes first.
    cases.push_back({"grey 2-bit",
                     image2x2(PNG_COLOR_TYPE_GRAY, 2, {{0b00110000}, {0b01100000}}),
                     GL_ALPHA,
                     {85, 170, 0, 255}});
    // Only the high byte of each big-endian sample is kept: 0x1234 gives 0x12 and 0x00FF gives
    // 0x00.
    cases.push_back(
        {"grey 16-bit",
         image2x2(PNG_COLOR_TYPE_GRAY, 16, {{0x12, 0x34, 0xAB, 0xCD}, {0, 0xFF, 0xFF, 0}}),
         GL_ALPHA,
         {0x00, 0xFF, 0x12, 0xAB}});

    DecodeCase greyTransparent{"grey with tRNS",
                               image2x2(PNG_COLOR_TYPE_GRAY, 8, {{10, 20}, {30, 40}}),
                               GL_RGBA,
                               {30, 30, 30, 255, 40, 40, 40, 255, 10, 10, 10, 255, 20, 20, 20, 0}};
    // The fields of png_color_16 are index, red, green, blue and gray, so grey 20 is the
    // transparent one. That grey expands to RGBA with alpha 0.
    greyTransparent.image.transparentColor = png_color_16{0, 0, 0, 0, 20};
    cases.push_back(greyTransparent);

    cases.push_back({"grey with alpha",
                     image2x2(PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{10, 100, 20, 200}, {30, 0, 40, 255}}),
                     GL_RGBA,
                     {30, 30, 30, 0, 40, 40, 40, 255, 10, 10, 10, 100, 20, 20, 20, 200}});

    // Index 2 is blue and index 0 is red, so the bottom row reads blue, red; the top row reads
    // red, green.
    DecodeCase palette{"palette",
                       image2x2(PNG_COLOR_TYPE_PALETTE, 8, {{0, 1}, {2, 0}}),
                       GL_RGBA,
                       {0, 0, 255, 255, 255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255}};
    palette.image.palette = redGreenBlue;
    cases.push_back(palette);

    DecodeCase paletteTransparent = palette;
    paletteTransparent.name = "palette with tRNS";
    // Red gets alpha 128 and green 255. Blue lies past the list and stays opaque.
    paletteTransparent.image.paletteAlpha = {128, 255};
    paletteTransparent.pixels = {0, 0, 255, 255, 255, 0, 0, 128, 255, 0, 0, 128, 0, 255, 0, 255};
    cases.push_back(paletteTransparent);

    DecodeCase palette4 = palette;
    palette4.name = "palette 4-bit";
    palette4.image.bitDepth = 4;
    // At 4 bits, 0x01 holds indices 0 and 1 and 0x20 holds 2 and 0: the same pixels as the 8-bit
    // palette.
    palette4.image.rows = {{0x01}, {0x20}};
    cases.push_back(palette4);

    cases.push_back({"rgb",
                     image2x2(PNG_COLOR_TYPE_RGB, 8, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}),
                     GL_RGBA,
                     {7, 8, 9, 255, 10, 11, 12, 255, 1, 2, 3, 255, 4, 5, 6, 255}});

    DecodeCase rgbTransparent{
        "rgb with tRNS",
        image2x2(PNG_COLOR_TYPE_RGB, 8, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 1, 2, 3}}),
        GL_RGBA,
        {7, 8, 9, 255, 1, 2, 3, 0, 1, 2, 3, 0, 4, 5, 6, 255}};
    // Red 1, green 2, blue 3 is the transparent colour, so both pixels of that colour get alpha 0.
    rgbTransparent.image.transparentColor = png_color_16{0, 1, 2, 3, 0};
    cases.push_back(rgbTransparent);

    cases.push_back({"rgba",
                     image2x2(PNG_COLOR_TYPE_RGBA, 8,
                              {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}}),
                     GL_RGBA,
                     {9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7, 8}});
    // Big-endian 16-bit samples {1, 0} read as 0x0100, whose high byte 1 is kept.
    cases.push_back({"rgba 16-bit",
                     image2x2(PNG_COLOR_TYPE_RGBA, 16,
                              {{1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0},
                               {9, 0, 10, 0, 11, 0, 12, 0, 13, 0, 14, 0, 15, 0, 16, 0}}),
                     GL_RGBA,
                     {9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7, 8}});
    return cases;
}

TEST(PngDecoderTest, EveryColourTypeAndDepthDecodesIntoItsLayout) {
    for (const DecodeCase& testCase : decodeCases()) {
        SCOPED_TRACE(testCase.name);
        const std::optional<DecodedImage> image = decode(encodePng(testCase.image));
        ASSERT_TRUE(image.has_value());
        EXPECT_EQ(image->width, 2u);
        EXPECT_EQ(image->height, 2u);
        EXPECT_EQ(image->bufferWidth, 2u);
        EXPECT_EQ(image->bufferHeight, 2u);
        EXPECT_EQ(image->format, testCase.format);
        EXPECT_EQ(image->pixels, testCase.pixels);
    }
}

PngImage gradient(int width, int height) {
    return vantrel::test::rgbaImage(width, height, [](int x, int y) {
        return vantrel::test::Rgba{static_cast<png_byte>(x * 20), static_cast<png_byte>(y * 20),
                                   static_cast<png_byte>(x + y), 255};
    });
}

TEST(PngDecoderTest, InterlacedImageDecodesLikeAProgressiveOne) {
    PngImage progressive = gradient(9, 7);
    PngImage interlaced = progressive;
    interlaced.interlaced = true;
    const auto expected = decode(encodePng(progressive));
    const auto actual = decode(encodePng(interlaced));
    ASSERT_TRUE(expected.has_value());
    ASSERT_TRUE(actual.has_value());
    EXPECT_EQ(actual->pixels, expected->pixels);
}

TEST(PngDecoderTest, PowerOfTwoBufferKeepsTheImageInItsBottomRowsAndZeroesTheRest) {
    // A 3x3 image pads to a 4x4 buffer of four bytes a pixel.
    const auto image = decode(encodePng(gradient(3, 3)), true);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 3u);
    EXPECT_EQ(image->bufferWidth, 4u);
    EXPECT_EQ(image->bufferHeight, 4u);
    ASSERT_EQ(image->pixels.size(), 4u * 4u * 4u);
    auto pixel = [&](int x, int y) {
        // Byte offset of buffer pixel (x, y) in a 4-pixel-wide RGBA row.
        const std::size_t at = (static_cast<std::size_t>(y) * 4 + x) * 4;
        return Bytes(image->pixels.begin() + at, image->pixels.begin() + at + 4);
    };
    // Buffer (0, 0) is image pixel (0, 2): red 0, green 40, blue 2.
    EXPECT_EQ(pixel(0, 0), (Bytes{0, 40, 2, 255})) << "the image's last row comes first";
    EXPECT_EQ(pixel(2, 2), (Bytes{40, 0, 2, 255}));
    EXPECT_EQ(pixel(3, 0), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(pixel(1, 3), (Bytes{0, 0, 0, 0}));
}

TEST(PngDecoderTest, TruncatedImagesAreRejected) {
    const std::string file = encodePng(gradient(16, 16));
    for (std::size_t length :
         {std::size_t{12}, std::size_t{40}, file.size() / 2, file.size() - 1}) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(decode(file.substr(0, length)).has_value());
    }
}

TEST(PngDecoderTest, CorruptImageDataIsRejected) {
    std::string file = encodePng(gradient(16, 16));
    const std::size_t data = file.find("IDAT");
    ASSERT_NE(data, std::string::npos);
    // Flipping bits six bytes into the first IDAT chunk's data corrupts its compressed stream.
    file[data + 10] = static_cast<char>(file[data + 10] ^ 0x5A);
    EXPECT_FALSE(decode(file).has_value());
}

TEST(PngDecoderTest, SignatureTest) {
    const std::string file = encodePng(gradient(1, 1));
    std::uint8_t bytes[pngSignatureSize];
    std::memcpy(bytes, file.data(), pngSignatureSize);
    EXPECT_TRUE(hasPngSignature(bytes));
    // Changing one byte of a valid signature must make the check fail.
    bytes[1] = 'Q';
    EXPECT_FALSE(hasPngSignature(bytes));
}

}  // namespace
}  // namespace vantrel::graphics
