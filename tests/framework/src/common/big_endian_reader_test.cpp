/*
 * Tests a reader that takes numbers high byte first from a byte span, moving an offset forward
 * with each read. When a read needs more bytes than remain, it throws ShortRead and leaves the
 * offset where it was.
 */
#include "common/big_endian_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace vantrel {
namespace {

TEST(BigEndianReaderTest, ReadsNumbersHighByteFirst) {
    const std::array<std::uint8_t, 16> bytes = {0x7F, 0xFF, 0xFE, 0x12, 0x34, 0x56, 0x78, 0x3F,
                                                0x80, 0x00, 0x00, 'a',  'b',  'c',  0x01, 0x02};
    BigEndianReader in(bytes);
    EXPECT_EQ(in.u8(), 0x7F);
    EXPECT_EQ(in.s16(), -2);
    EXPECT_EQ(in.u32(), 0x12345678u);
    EXPECT_EQ(in.f32(), 1.0f);
    EXPECT_EQ(in.text(3), "abc");
    EXPECT_EQ(in.u16(), 0x0102);
    // The reads take 1 + 2 + 4 + 4 + 3 + 2 = 16 bytes, exactly the array's length.
    EXPECT_TRUE(in.atEnd());
}

TEST(BigEndianReaderTest, AShortReadMovesNothingAndSaysWhere) {
    const std::array<std::uint8_t, 5> bytes = {1, 2, 3, 4, 5};
    BigEndianReader in(bytes);
    in.skip(2);
    try {
        // At offset 2 only 3 of the 5 bytes remain, so a 4-byte read cannot be served.
        in.s32();
        FAIL() << "read past the end";
    } catch (const BigEndianReader::ShortRead& error) {
        EXPECT_EQ(error.wanted, 4u);
        EXPECT_EQ(error.offset, 2u);
        EXPECT_EQ(error.size, 5u);
        EXPECT_STREQ(error.what(), "the file ends early: 4 bytes wanted at byte 2 of 5");
    }
    EXPECT_EQ(in.offset(), 2u);
    EXPECT_EQ(in.remaining(), 3u);
    EXPECT_THROW(in.bytes(4), BigEndianReader::ShortRead);
    EXPECT_EQ(in.u8(), 3);
}

}  // namespace
}  // namespace vantrel
