/*
 * Checks decodeUtf8, which turns UTF-8 bytes into 16-bit text and counts invalid sequences. It
 * also checks cutUtf8, which shortens a byte string to a byte limit without splitting a character.
 * Each malformed sequence becomes one U+FFFD and adds one to invalidSequences.
 */
#include "ui/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel::ui {
namespace {

// One row: the bytes to decode, the 16-bit text expected, and how many sequences were replaced.
struct DecodeCase {
    const char* what;
    std::string bytes;
    std::u16string text;
    std::size_t invalid;
};

// A sequence cut short by the end, or broken by another byte, yields one replacement, and the
// breaking byte is then decoded afresh, as the second \xC3 is. Overlong forms, surrogates and
// four-byte characters beyond 16 bits are each replaced whole. Bytes that begin no sequence count
// one by one, so three such bytes give three replacements.
TEST(Utf8TextTest, DecodesWithinTheBytesAndReplacesWhatIsNotACharacter) {
    const DecodeCase cases[] = {
        {"ASCII", "Level 7", u"Level 7", 0},
        {"two bytes", "\xC3\xA9t\xC3\xA9", u"\u00e9t\u00e9", 0},
        {"three bytes", "\xE2\x82\xAC 5", u"\u20ac 5", 0},
        {"the last 16-bit character", "\xEF\xBF\xBD", u"\uFFFD", 0},
        {"two bytes cut by the end", "ab\xC3", u"ab\uFFFD", 1},
        {"three bytes cut by the end", "ab\xE2\x82", u"ab\uFFFD", 1},
        {"a sequence broken by ASCII", "\xE2\x82x", u"\uFFFDx", 1},
        {"a sequence broken by a lead byte", "\xC3\xC3\xA9", u"\uFFFD\u00e9", 1},
        {"a stray continuation byte", "a\x80z", u"a\uFFFDz", 1},
        {"bytes that start nothing", "\xC0\xAF\xFF", u"\uFFFD\uFFFD\uFFFD", 3},
        {"an overlong form", "\xE0\x80\xAF", u"\uFFFD", 1},
        {"a surrogate", "\xED\xA0\x80", u"\uFFFD", 1},
        {"beyond the 16-bit plane", "\xF0\x9F\x98\x80!", u"\uFFFD!", 1},
    };
    for (const DecodeCase& c : cases) {
        const Utf8Decoding decoded = decodeUtf8(c.bytes);
        EXPECT_EQ(decoded.text, c.text) << c.what;
        EXPECT_EQ(decoded.invalidSequences, c.invalid) << c.what;
    }
}

// The limit counts bytes. A cut at 5 or 4 lands inside the three-byte character and drops it
// whole, leaving "a" plus the two-byte character, 3 bytes.
TEST(Utf8TextTest, ACutNeverSplitsACharacter) {
    EXPECT_EQ(cutUtf8("abcdef", 4), "abcd");
    EXPECT_EQ(cutUtf8("abc", 4), "abc");
    // "a" then a two-byte and a three-byte character.
    const std::string text = "a\xC3\xA9\xE2\x82\xAC";
    EXPECT_EQ(cutUtf8(text, 6), text);
    EXPECT_EQ(cutUtf8(text, 5), "a\xC3\xA9");
    EXPECT_EQ(cutUtf8(text, 4), "a\xC3\xA9");
    EXPECT_EQ(cutUtf8(text, 2), "a");
    // A run of continuation bytes longer than any character is cut where the limit says.
    EXPECT_EQ(cutUtf8("a\x80\x80\x80\x80\x80", 5), "a\x80\x80\x80\x80");
}

}  // namespace
}  // namespace vantrel::ui
