/*
 * Checks the BBCode parser: the tokens it yields for each tag, parameter and stretch of text,
 * which texts it calls valid, and that the validity check leaves the parser at the start. describe
 * turns each token into a short string, so a whole parse compares as one vector of strings. The
 * validity cases probe the nesting limits and the size limit.
 */
#include "fonts/bb_code.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel::graphics {
namespace {

using Kind = BBCodeTokenKind;

// A token as "kind start-end", with "/" for a closing tag and the parameter of an opening one.
std::string describe(const BBCodeToken& token) {
    // Indexed by the token kind's value, so this order must follow BBCodeTokenKind.
    static const char* const names[] = {"text", "b", "i", "size", "color", "font"};
    std::string text = token.closing ? "/" : "";
    text += names[static_cast<int>(token.kind)];
    text += " " + std::to_string(token.start) + "-" + std::to_string(token.end);
    if (!token.closing) {
        if (token.kind == Kind::size) {
            text += " " + std::to_string(token.size);
        } else if (token.kind == Kind::colour) {
            // A space, eight hex digits and the terminator fit in 16 bytes; the parsed colour
            // prints with its alpha byte, so #ff8000 shows as FF8000FF.
            char colour[16];
            std::snprintf(colour, sizeof colour, " %08X", token.colour);
            text += colour;
        } else if (token.kind == Kind::font) {
            // fontName is read as a character buffer up to its first null, so the empty [font=]
            // prints as ''.
            text += " '" + std::string(token.fontName.data()) + "'";
        }
    }
    return text;
}

std::vector<std::string> tokensOf(std::u16string_view text) {
    BBCodeParser parser(text);
    std::vector<std::string> tokens;
    // nextToken yields an empty optional at the end of the text, which ends the loop.
    while (const auto token = parser.nextToken()) {
        tokens.push_back(describe(*token));
    }
    return tokens;
}

std::u16string repeated(std::u16string_view part, int count) {
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        text += part;
    }
    return text;
}

TEST(BBCodeParserTest, Tokens) {
    struct Case {
        std::u16string text;
        std::vector<std::string> tokens;
    };
    // Offsets count code units with an exclusive end: in [B]x[/b] the tag is 0-3, x is 3-4 and the
    // closing tag 4-8; tag names match in any case.
    const Case cases[] = {
        {u"plain", {"text 0-5"}},
        {u"[B]x[/b]", {"b 0-3", "text 3-4", "/b 4-8"}},
        {u"[i]x[/I]", {"i 0-3", "text 3-4", "/i 4-8"}},
        {u"[SIZE=12]x[/size]", {"size 0-9 12", "text 9-10", "/size 10-17"}},
        {u"[size= -3]x[/size]", {"size 0-10 -3", "text 10-11", "/size 11-18"}},
        {u"[color=#ff8000]x[/color]", {"color 0-15 FF8000FF", "text 15-16", "/color 16-24"}},
        {u"[font=Times New Roman]x[/font]",
         {"font 0-22 'Times New Roman'", "text 22-23", "/font 23-30"}},
        {u"[font=]x[/font]", {"font 0-7 ''", "text 7-8", "/font 8-15"}},
        // A parameter that does not read makes text up to the next blank.
        {u"[size=abc] more", {"text 0-10", "text 10-15"}},
        {u"[size=99999999999]x", {"text 0-19"}},
        {u"[color=#zz0000] x", {"text 0-15", "text 15-17"}},
        {u"[font=no closing bracket", {"text 0-8", "text 8-24"}},
        // Anything else in brackets is text up to the next bracket.
        {u"a[note]b[i]c[/i]", {"text 0-1", "text 1-8", "i 8-11", "text 11-12", "/i 12-16"}},
        {u"[color=red]x", {"text 0-12"}},
        // Characters beyond 8 bits never spell a tag.
        {u"[\u0162]x", {"text 0-4"}},
    };
    for (const Case& c : cases) {
        // Each code unit is narrowed to a char for the failure message.
        EXPECT_EQ(tokensOf(c.text), c.tokens) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(BBCodeParserTest, Validity) {
    struct Case {
        std::u16string text;
        bool valid;
    };
    // Valid means every opening tag is closed by its match in reverse order and every parameter
    // reads; [b][i]x[/b][/i] fails on the crossing.
    const Case cases[] = {
        {u"", true},
        {u"[b]x[/b] and [i][size=3][color=#000000][font=A]y[/font][/color][/size][/i]", true},
        {u"[b]x[/i]", false},
        {u"[b]x", false},
        {u"x[/b]", false},
        {u"[b][i]x[/b][/i]", false},
        {u"[size=x] y[/size]", false},
        // The parser holds 32 open tags; more is bad BBCode, not a stop.
        {repeated(u"[b]", 32) + u"x" + repeated(u"[/b]", 32), true},
        {repeated(u"[b]", 33) + u"x" + repeated(u"[/b]", 33), false},
        // The formatter holds 31 nested sizes, colours and fonts.
        {repeated(u"[size=9]", 31) + u"x" + repeated(u"[/size]", 31), true},
        {repeated(u"[size=9]", 32) + u"x" + repeated(u"[/size]", 32), false},
        {repeated(u"[color=#010203]", 32) + u"x" + repeated(u"[/color]", 32), false},
        {repeated(u"[font=A]", 32) + u"x" + repeated(u"[/font]", 32), false},
        {u"[b]" + repeated(u"[font=A]", 31) + u"x" + repeated(u"[/font]", 31) + u"[/b]", true},
        // Sizes up to the design height; a larger one is bad BBCode.
        {u"[size=768]x[/size]", true},
        {u"[size=769]x[/size]", false},
        {u"[size=6660]x[/size]", false},
        {u"[b][size=2147483647]x[/size][/b]", false},
    };
    for (const Case& c : cases) {
        BBCodeParser parser(c.text);
        EXPECT_EQ(parser.isValid(), c.valid) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(BBCodeParserTest, ValidityCheckRewindsToTheStart) {
    BBCodeParser parser(u"[b]x[/b]");
    // isValid walks the tokens itself; the token read next is still the first one, at 0-3.
    ASSERT_TRUE(parser.isValid());
    const auto first = parser.nextToken();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(describe(*first), "b 0-3");
}

}  // namespace
}  // namespace vantrel::graphics
