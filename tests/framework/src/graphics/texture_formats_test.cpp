/*
 * Checks the lookups that turn texture option indices into OpenGL enums and byte sizes, and the
 * power-of-two rounding used for texture sides.
 */
#include "graphics/texture_formats.h"

#include <gtest/gtest.h>

namespace vantrel::graphics {
namespace {

TEST(TextureFormatsTest, NextPowerOfTwo) {
    // Zero stays zero and exact powers are kept. Anything else rounds up, so 1025 becomes 2048.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {0, 0}, {1, 1}, {2, 2}, {3, 4}, {60, 64}, {100, 128}, {1024, 1024}, {1025, 2048}};
    for (const auto& [n, expected] : cases) {
        EXPECT_EQ(nextPowerOfTwo(n), expected) << n;
    }
}

TEST(TextureFormatsTest, FormatAndFilterTables) {
    EXPECT_EQ(formatOf(0), static_cast<GLenum>(GL_RGBA));
    EXPECT_EQ(formatOf(3), static_cast<GLenum>(GL_RGB));
    EXPECT_EQ(formatOf(5), static_cast<GLenum>(GL_ALPHA));
    EXPECT_TRUE(isAlphaFormat(5));
    EXPECT_FALSE(isAlphaFormat(0));
    EXPECT_FALSE(isAlphaFormat(6)) << "own textures record indices past the table";
    EXPECT_EQ(filterOf(0), GL_NEAREST);
    EXPECT_EQ(filterOf(2), GL_LINEAR);
    EXPECT_EQ(bytesPerPixel(GL_RGBA), 4u);
    EXPECT_EQ(bytesPerPixel(GL_RGB), 3u);
    EXPECT_EQ(bytesPerPixel(GL_ALPHA), 1u);
}

}  // namespace
}  // namespace vantrel::graphics
