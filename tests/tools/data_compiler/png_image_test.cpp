/*
 * Checks the PNG reader on the shared two-pixel fixture. rawAlphaImage yields the width and height
 * as two-byte values followed by one alpha byte per pixel, and pngSize reports 2 by 1. Bytes cut
 * short or not a PNG at all are refused, and the reason compared is the one the last call left.
 */
#include <gtest/gtest.h>

#include "data_compiler/png_image.h"
#include "tools/data_compiler/data_fixtures.h"

namespace quillmere::data {
namespace {

TEST(PngImageTest, RawImageHoldsSizeThenTheAlphaOfEachPixelTopRowFirst) {
    std::string reason;
    const auto raw = rawAlphaImage(test::tinyPng(), reason);
    ASSERT_TRUE(raw) << reason;
    EXPECT_EQ(*raw, (std::vector<std::uint8_t>{0, 2, 0, 1, 128, 64}));
    const auto size = pngSize(test::tinyPng(), reason);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 2);
    EXPECT_EQ(size->height, 1);
}

TEST(PngImageTest, RefusesBytesThatAreNotAWholePng) {
    std::string reason;
    std::vector<std::uint8_t> cut(test::tinyPng().begin(), test::tinyPng().end() - 20);
    EXPECT_FALSE(rawAlphaImage(cut, reason));
    EXPECT_FALSE(pngSize(std::vector<std::uint8_t>{1, 2, 3}, reason));
    EXPECT_EQ(reason, "not a PNG that decodes");
}

}  // namespace
}  // namespace quillmere::data
