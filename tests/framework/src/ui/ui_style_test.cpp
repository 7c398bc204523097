/*
 * Checks how UIStyle reads an XML element's attributes into typed fields and marks each one read
 * with a bit in hasFlags. It also covers how merge lays one style over another and how UIStyleList
 * gathers styles from child elements. The helper parsed builds a style from a one-element XML
 * string through parseAttributes, and each test compares fields and the flag word with values
 * traced from the attribute text. A value that fails to read leaves both its field and its bit
 * untouched, while a malformed colour throws InvalidAttribute naming the element and its line.
 */
#include "ui/ui_style.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>
#include <string>

namespace vantrel::ui {
namespace {

// Parses the string as UTF-8 and hands its root element to parseAttributes on a default style. The
// string must be well-formed XML, because RootElement is dereferenced without a check.
UIStyle parsed(const std::string& element) {
    TiXmlDocument document;
    document.Parse(element.c_str(), nullptr, TIXML_ENCODING_UTF8);
    UIStyle style;
    style.parseAttributes(*document.RootElement());
    return style;
}

// These are the values a field keeps until an attribute sets it; the merge test below relies on
// them, as when height stays 75.
TEST(UIStyleTest, DefaultsHaveNoBitSet) {
    const UIStyle style;
    EXPECT_EQ(style.hasFlags, 0u);
    EXPECT_EQ(style.stylename, "");
    EXPECT_EQ(style.x, 0.0f);
    EXPECT_EQ(style.y, 0.0f);
    EXPECT_EQ(style.zIndex, 0.0f);
    EXPECT_EQ(style.angle, 0.0f);
    EXPECT_EQ(style.name, "");
    EXPECT_EQ(style.opacity, 1.0f);
    EXPECT_EQ(style.width, 100.0f);
    EXPECT_EQ(style.height, 75.0f);
    EXPECT_EQ(style.color, 0xFFFFFFFFu);
    EXPECT_EQ(style.texture, "");
    EXPECT_EQ(style.texture2, "");
    EXPECT_EQ(style.textId, "");
    EXPECT_EQ(style.fontname, "Times New Roman");
    EXPECT_EQ(style.fontsize, 14);
    EXPECT_FALSE(style.bold);
    EXPECT_FALSE(style.italic);
    EXPECT_FALSE(style.dropShadow);
    EXPECT_EQ(style.shadowColor, 0u);
    EXPECT_EQ(style.shadowX, 0.0f);
    EXPECT_EQ(style.shadowY, 0.0f);
}

// One row of the attribute table: the attribute name, its text, the exact flag word expected, and
// a predicate on the field the attribute should fill.
struct AttributeCase {
    const char* attribute;
    const char* value;
    // The whole has-flags word after reading the attribute alone.
    std::uint32_t bits;
    // Checks only the field this attribute targets; the other fields are not compared here.
    std::function<bool(const UIStyle&)> holds;
};

// Each attribute owns one bit, doubling from 0x1 for stylename to 0x100000 for shadowY, so the 21
// attributes fill the low 21 bits. "text" lands in textId, and bold reads "2" as true, so any
// nonzero integer counts. Colours pack red, green, blue and alpha as bytes from high to low, so
// "255, 0, 0, 128" gives 0xFF000080.
TEST(UIStyleTest, EachAttributeReadsItsFormatIntoItsFieldAndBit) {
    const AttributeCase cases[] = {
        {"stylename", "base", 0x000001, [](auto& s) { return s.stylename == "base"; }},
        {"x", "12.5", 0x000002, [](auto& s) { return s.x == 12.5f; }},
        {"y", "-3", 0x000004, [](auto& s) { return s.y == -3.0f; }},
        {"zIndex", "1.5", 0x000008, [](auto& s) { return s.zIndex == 1.5f; }},
        {"angle", "90", 0x000010, [](auto& s) { return s.angle == 90.0f; }},
        {"name", "play_bt", 0x000020, [](auto& s) { return s.name == "play_bt"; }},
        {"opacity", "0.25", 0x000040, [](auto& s) { return s.opacity == 0.25f; }},
        {"width", "300", 0x000080, [](auto& s) { return s.width == 300.0f; }},
        {"height", "20", 0x000100, [](auto& s) { return s.height == 20.0f; }},
        {"color", "255, 0, 0, 128", 0x000200, [](auto& s) { return s.color == 0xFF000080u; }},
        {"texture", "a.png", 0x000400, [](auto& s) { return s.texture == "a.png"; }},
        {"texture2", "b.png", 0x000800, [](auto& s) { return s.texture2 == "b.png"; }},
        {"text", "Title_Id", 0x001000, [](auto& s) { return s.textId == "Title_Id"; }},
        {"fontname", "KozGo", 0x002000, [](auto& s) { return s.fontname == "KozGo"; }},
        {"fontsize", "30", 0x004000, [](auto& s) { return s.fontsize == 30; }},
        {"bold", "2", 0x008000, [](auto& s) { return s.bold; }},
        {"italic", "1", 0x010000, [](auto& s) { return s.italic; }},
        {"dropShadow", "1", 0x020000, [](auto& s) { return s.dropShadow; }},
        {"shadowColor", "0,0,0,255", 0x040000, [](auto& s) { return s.shadowColor == 0xFFu; }},
        {"shadowX", "2", 0x080000, [](auto& s) { return s.shadowX == 2.0f; }},
        {"shadowY", "3", 0x100000, [](auto& s) { return s.shadowY == 3.0f; }},
    };
    // Each case starts from a fresh style, so a flag word equal to c.bits shows the attribute set
    // its own bit and no other.
    for (const AttributeCase& c : cases) {
        // For the x row this builds <e x="12.5"/>, quoting the value as given.
        const UIStyle style = parsed(std::string("<e ") + c.attribute + "=\"" + c.value + "\"/>");
        EXPECT_EQ(style.hasFlags, c.bits) << c.attribute;
        EXPECT_TRUE(c.holds(style)) << c.attribute;
    }
}

// Words such as "left" or "big", empty strings and a lone blank all fail to read, and so do empty
// texture names. hasFlags therefore stays 0, and x, fontsize and bold keep their defaults.
TEST(UIStyleTest, ValuesThatDoNotReadLeaveTheirAttributeUnset) {
    const UIStyle style = parsed(
        R"(<e x="left" y="" fontsize="big" bold="yes" texture="" texture2="" opacity=" "/>)");
    EXPECT_EQ(style.hasFlags, 0u);
    EXPECT_EQ(style.x, 0.0f);
    EXPECT_EQ(style.fontsize, 14);
    EXPECT_FALSE(style.bold);
}

// Numbers are taken from their leading part after any leading whitespace: " 7.25px" gives 7.25,
// "-1e1" gives -10, and "12.7" read as an integer gives 12. bold="0" still counts as read, so its
// bit is set while the value is false. An integer too large for fontsize comes out as INT32_MAX,
// while the same text in a float field is kept as a float.
TEST(UIStyleTest, NumbersReadAsTheCLibraryScansThem) {
    const UIStyle style =
        parsed(R"(<e x=" 7.25px" zIndex="-1e1" fontsize="12.7" bold="0" width="99999999999"/>)");
    EXPECT_EQ(style.x, 7.25f);
    EXPECT_EQ(style.zIndex, -10.0f);
    EXPECT_EQ(style.fontsize, 12);
    EXPECT_TRUE(style.has(kBold));
    EXPECT_FALSE(style.bold);
    EXPECT_EQ(style.width, 99999999999.0f);
    EXPECT_EQ(parsed(R"(<e fontsize="99999999999"/>)").fontsize, INT32_MAX);
}

// Four comma-separated numbers pack into one 0xRRGGBBAA word, whether or not spaces or tabs
// surround them: "1, 2, 3, 4" gives 0x01020304.
TEST(UIStyleTest, ColoursTakeFourNumbersWithOrWithoutBlanks) {
    EXPECT_EQ(parsed(R"(<e color="1, 2, 3, 4"/>)").color, 0x01020304u);
    EXPECT_EQ(parsed(R"(<e color="1,2,3,4"/>)").color, 0x01020304u);
    EXPECT_EQ(parsed(R"(<e color=" 1,	2,   3,4"/>)").color, 0x01020304u);
    // Each number keeps its low 8 bits.
    EXPECT_EQ(parsed(R"(<e color="256, -1, 511, 0"/>)").color, 0x00FFFF00u);
}

TEST(UIStyleTest, AColourOfFewerThanFourNumbersIsRefusedNamingTheElement) {
    EXPECT_THAT([] { parsed(R"(<e color="255, 0, 0"/>)"); },
                testing::ThrowsMessage<InvalidAttribute>(testing::StrEq(
                    "invalid colour \"255, 0, 0\" in attribute \"color\" of <e> on line 1")));
    EXPECT_THAT([] { parsed("\n<e shadowColor=\"0 0 0 0\"/>"); },
                testing::ThrowsMessage<InvalidAttribute>(testing::StrEq(
                    "invalid colour \"0 0 0 0\" in attribute \"shadowColor\" of <e> on line 2")));
}

// merge copies each field whose bit the other style has set and adds those bits to its own, but it
// keeps the receiver's stylename. Here own's x of 10 and name "n" replace, while y, width and
// colour from "B" stay. height, set by neither style, keeps its default of 75.
TEST(UIStyleTest, MergeCopiesWhatTheOtherGivesExceptItsStyleName) {
    UIStyle named = parsed(R"(<e stylename="B" x="5" y="6" width="300" color="1, 2, 3, 4"/>)");
    const UIStyle own = parsed(R"(<e stylename="own" x="10" name="n"/>)");
    named.merge(own);
    EXPECT_EQ(named.stylename, "B");
    EXPECT_EQ(named.x, 10.0f);
    EXPECT_EQ(named.y, 6.0f);
    EXPECT_EQ(named.name, "n");
    EXPECT_EQ(named.width, 300.0f);
    EXPECT_EQ(named.color, 0x01020304u);
    EXPECT_EQ(named.height, 75.0f);
    EXPECT_EQ(named.hasFlags, kStyleName | kX | kY | kName | kWidth | kColor);
}

// load makes one style per child element whatever its tag, including one with no stylename, and
// skips the XML comment, which gives 4 entries. find matches names case-sensitively, and for the
// duplicated "plate" it returns the first one loaded (x 1).
TEST(UIStyleListTest, OneStylePerChildElementFoundByExactName) {
    TiXmlDocument document;
    document.Parse(R"(<Styles>
        <style stylename="plate" x="1"/>
        <!-- a comment is not a style -->
        <anything stylename="Plate" x="2"/>
        <style stylename="plate" x="3"/>
        <style x="4"/>
    </Styles>)");
    UIStyleList list;
    list.load(*document.RootElement());
    EXPECT_EQ(list.size(), 4u);
    ASSERT_NE(list.find("plate"), nullptr);
    EXPECT_EQ(list.find("plate")->x, 1.0f);
    ASSERT_NE(list.find("Plate"), nullptr);
    EXPECT_EQ(list.find("Plate")->x, 2.0f);
    EXPECT_EQ(list.find("PLATE"), nullptr);
    EXPECT_EQ(list.find("missing"), nullptr);
}

}  // namespace
}  // namespace vantrel::ui
