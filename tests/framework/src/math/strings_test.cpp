/*
 * Pins the string helpers with GoogleTest. It checks known values of the name hash and which bytes
 * the hash folds together. It checks how widen turns each byte into a UTF-16 unit and how narrow
 * and narrowCopy turn units back into bytes. It also checks how much of the other string the
 * case-blind range comparison reads.
 */
#include "math/strings.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel::math {
namespace {

TEST(HashNameTest, KnownValues) {
    EXPECT_EQ(hashName(""), 1315423911u);
    EXPECT_EQ(hashName("abc"), 446371745u);
    EXPECT_EQ(hashName("menu_group::main_menu"), 3645263645u);
}

TEST(HashNameTest, OnlyLettersAToZIgnoreCase) {
    EXPECT_EQ(hashName("ABC"), hashName("abc"));
    EXPECT_EQ(hashName("Game::Pause_Menu"), hashName("game::pause_menu"));
    // '[' and '{' differ by the same bit as 'A' and 'a', so this check shows the folding stops at
    // the letters.
    EXPECT_NE(hashName("["), hashName("{"));
    // 0xC9 and 0xE9 are a letter pair in Latin-1 but not in the C locale.
    EXPECT_NE(hashName("\xC9"), hashName("\xE9"));
}

TEST(HashNameTest, HighBytesAddNegativeAmounts) {
    // 0xE9 is added as -23, not as 233 (which would give 2935292373).
    EXPECT_EQ(hashName("\xE9"), 2935292117u);
}

TEST(HashNameTest, NamesOf128BytesAndLongerHash) {
    // Case still folds past 128 bytes, and the next check shows that a change in the 201st byte
    // still reaches the result.
    EXPECT_EQ(hashName(std::string(300, 'x')), 2268624911u);
    EXPECT_EQ(hashName(std::string(300, 'X')), 2268624911u);
    EXPECT_NE(hashName(std::string(200, 'a') + "b"), hashName(std::string(200, 'a') + "c"));
}

TEST(WideStringTest, WidenSignExtendsEachByte) {
    EXPECT_EQ(widen(""), u"");
    EXPECT_EQ(widen("Az~"), u"Az~");
    const std::u16string wide = widen("a\xE9\x80\xFF");
    ASSERT_EQ(wide.size(), 4u);
    // 0xE9 is the char -23 and widens to 0xFFE9; 0x80 and 0xFF likewise gain a high byte of 0xFF.
    EXPECT_EQ(wide[1], 0xFFE9);
    EXPECT_EQ(wide[2], 0xFF80);
    EXPECT_EQ(wide[3], 0xFFFF);
}

TEST(WideStringTest, WidenKeepsEmbeddedZeros) {
    EXPECT_EQ(widen(std::string("a\0b", 3)).size(), 3u);
}

TEST(WideStringTest, NarrowUndoesWidenForEveryByte) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all.push_back(static_cast<char>(byte));
    }
    EXPECT_EQ(narrow(widen(all)), all);
}

TEST(WideStringTest, NarrowMapsUnitsWithAOneByteFormAndDropsTheRest) {
    EXPECT_EQ(narrow(u""), "");
    // U+00E9 (as decoded from UTF-8) keeps its Latin-1 byte; U+20AC and U+0100 have none.
    EXPECT_EQ(narrow(u"caf\u00E9"), "caf\xE9");
    EXPECT_EQ(narrow(u"a\u20ACb\u0100c\uFF7Fd"), "abcd");
    const char16_t boundaries[] = {0x007F, 0x0080, 0x00FF, 0x0100, 0xFF7F, 0xFF80, 0xFFFF};
    // Units 0x00 to 0xFF and 0xFF80 to 0xFFFF each keep their low byte, while 0x0100 and 0xFF7F,
    // just outside those ranges, are dropped, so seven units give five bytes.
    EXPECT_EQ(narrow(std::u16string_view(boundaries, 7)), "\x7F\x80\xFF\x80\xFF");
}

TEST(WideStringTest, NarrowCopyKeepsTheLowByteOfEveryUnit) {
    EXPECT_EQ(narrowCopy(u""), "");
    // Every unit gives a byte, also those without a one-byte form: U+20AC gives 0xAC, U+0141 'A'.
    EXPECT_EQ(narrowCopy(u"a\u20ACb\u0141c\u00E9"),
              (std::string{'a', '\xAC', 'b', 'A', 'c', '\xE9'}));
    // U+0100 keeps its low byte 0, so the result holds two zero bytes and keeps its length of 3.
    EXPECT_EQ(narrowCopy(std::u16string_view(u"a\0\u0100", 3)), std::string("a\0\0", 3));
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all.push_back(static_cast<char>(byte));
    }
    EXPECT_EQ(narrowCopy(widen(all)), all);
}

TEST(RangeEqualsIgnoreCaseTest, ComparesOnlyTheRange) {
    const std::string ext = "PnG";
    EXPECT_TRUE(rangeEqualsIgnoreCase(ext.begin(), ext.end(), "png"));
    EXPECT_FALSE(rangeEqualsIgnoreCase(ext.begin(), ext.end(), "pnj"));
    EXPECT_TRUE(rangeEqualsIgnoreCase(ext.begin(), ext.begin(), "anything"));
    // Only the two bytes of the range are compared, so the 'x' in the other string plays no part.
    EXPECT_TRUE(rangeEqualsIgnoreCase(ext.begin(), ext.begin() + 2, "pNx"));
    EXPECT_FALSE(rangeEqualsIgnoreCase(ext.begin(), ext.end(), "pn["));
}

}  // namespace
}  // namespace vantrel::math
