#include <gtest/gtest.h>

#include "data_compiler/level_source.h"
#include "tools/data_compiler/data_fixtures.h"

namespace quillmere::data {
namespace {

std::string refusal(const std::string& body, const char* header = R"(width="640" height="480")") {
    const std::string text = std::string("<level ") + header + ">\n" + body + "\n</level>\n";
    return test::refusal([&] { compileLevelSource(SourceDocument("l.level.xml", text)); });
}

// One bad source per rule: the message names the file, the line of the element at fault and
// the reason.
TEST(LevelSourceTest, RefusesEachBrokenRuleWithFileLineAndReason) {
    const std::string name32(32, 'n');
    struct Case {
        std::string body;
        std::string message;
    };
    // The limits shown here are stock counts of 1..9 per entry and at most 9 per type in total (5
    // + 5 is refused at the second entry), and one tap per colour and state. The path obstacles/
    // plus 50 characters plus .albo is 65 characters, over 63. In the last case the byte 0xC3 is
    // followed by & once the entity is read, so the text breaks UTF-8 at its first byte.
    const Case cases[] = {
        {R"(<wall x="0" y="0"/>)", "l.level.xml:2: unknown element <wall>"},
        {R"(<obstacle objet="w" x="0" y="0"/>)",
         "l.level.xml:2: <obstacle> has no attribute \"objet\""},
        {R"(<obstacle x="0" y="0"/>)", "l.level.xml:2: <obstacle> needs the attribute \"object\""},
        {R"(<obstacle object="w" x="1.5" y="0"/>)", "l.level.xml:2: \"x\" must be a whole number"},
        {R"(<obstacle object="w" x="0" y="0" angle="up"/>)",
         "l.level.xml:2: \"angle\" must be a number"},
        {R"(<target object="t" x="0" y="0" state="plasma" colour="red"/>)",
         "l.level.xml:2: the state must be liquid, gas or solid"},
        {R"(<source x="0" y="0" state="gas" colour="black"/>)",
         "l.level.xml:2: the colour must be red, green, yellow, blue, purple, cyan or white"},
        {"<source x=\"0\" y=\"0\" state=\"gas\" colour=\"red\"/>\n"
         "<source x=\"9\" y=\"9\" state=\"gas\" colour=\"red\"/>",
         "l.level.xml:3: a second tap of red gas"},
        {R"(<stock type="flask" count="10"/>)", "l.level.xml:2: \"count\" is 10, outside 1..9"},
        {"<stock type=\"flask\" count=\"5\"/>\n<stock type=\"flask\" count=\"5\"/>",
         "l.level.xml:3: the stock holds more than 9 of \"flask\""},
        {R"(<stock type="button" count="1"/>)",
         "l.level.xml:2: \"button\" is not an apparatus the player places"},
        {R"(<apparatus type="flask" x="0" y="0"/>)",
         "l.level.xml:2: \"flask\" is placed by the player"},
        {R"(<apparatus type="timer_big_horizontal_red" x="0" y="0"/>)",
         "l.level.xml:2: \"timer_big_horizontal_red\" is not an apparatus type"},
        {R"(<apparatus type="button" x="0" y="0" param="1 256"/>)",
         "l.level.xml:2: \"param\" holds byte values 0..255"},
        {"<obstacle object=\"w\" x=\"0\" y=\"0\" name=\"a\"/>\n"
         "<obstacle object=\"w\" x=\"0\" y=\"0\" name=\"a\"/>",
         "l.level.xml:3: a second object named \"a\""},
        {"<obstacle object=\"w\" x=\"0\" y=\"0\" name=\"" + name32 +
             "\"/>\n"
             "<obstacle object=\"w\" x=\"0\" y=\"0\" name=\"b\"/>\n"
             "<link from=\"" +
             name32 + "\" to=\"b\"/>",
         "l.level.xml:4: a link names objects of 1 to 31 bytes"},
        {"<obstacle object=\"w\" x=\"0\" y=\"0\" name=\"a\"/>\n<link from=\"a\" to=\"ghost\"/>",
         "l.level.xml:3: no object is named \"ghost\""},
        {"<obstacle object=\"w\" x=\"0\" y=\"0\" name=\"a\"/>\n"
         "<obstacle object=\"w\" x=\"0\" y=\"0\" name=\"b\"/>\n"
         "<obstacle object=\"w\" x=\"0\" y=\"0\" name=\"c\"/>\n"
         "<link from=\"a\" to=\"b\"/>\n<link from=\"a\" to=\"c\"/>",
         "l.level.xml:6: \"a\" already works another object"},
        {"<obstacle object=\"" + std::string(50, 'w') + "\" x=\"0\" y=\"0\"/>",
         "l.level.xml:2: the object file path obstacles/" + std::string(50, 'w') +
             ".albo is longer than 63 characters"},
        {R"(<obstacle object="w|x" x="0" y="0"/>)",
         "l.level.xml:2: the object file name must be a plain base name"},
        {R"(<target object="../levels/x" x="0" y="0" state="gas" colour="red"/>)",
         "l.level.xml:2: the object file name must be a plain base name"},
        {R"(<obstacle object=".." x="0" y="0"/>)",
         "l.level.xml:2: the object file name must be a plain base name"},
        {R"(<apparatus type="button" x="0" y="0" param="1"/>)",
         "l.level.xml:2: \"button\" takes 2 parameter bytes; the record gives 1"},
        {R"(<apparatus type="button" x="0" y="0" param="1 2"/>)",
         "l.level.xml:2: parameter byte 1 of \"button\" is 2, outside 0..1"},
        {R"(<apparatus type="timer_big_hoizontal_red" x="0" y="0" param="8"/>)",
         "l.level.xml:2: parameter byte 0 of \"timer_big_hoizontal_red\" is 8, outside 1..7"},
        {R"(<apparatus type="tappo" x="0" y="0" param="0"/>)",
         "l.level.xml:2: parameter byte 0 of \"tappo\" is 0, outside 1..8"},
        {R"(<obstacle object="w" x="0" y="0" angle="1e300"/>)",
         "l.level.xml:2: the angle is not a finite number of degrees"},
        {R"(<obstacle object="w" x="0" y="0" angle="-1e39"/>)",
         "l.level.xml:2: the angle is not a finite number of degrees"},
        {R"(<obstacle object="w" x="1000001" y="0"/>)",
         "l.level.xml:2: \"x\" is 1000001, outside -1000000..1000000"},
        {"<obstacle object=\"w\" x=\"0\" y=\"0\" name=\"\xC3&amp;\"/>",
         "l.level.xml:2: the text is not UTF-8 at byte 0"},
    };
    // Only the first message.size() characters are compared, so a refusal may add detail after the
    // expected text.
    for (const Case& c : cases) {
        EXPECT_EQ(refusal(c.body).substr(0, c.message.size()), c.message) << c.body;
    }
}

TEST(LevelSourceTest, RefusesABrokenHeaderOrDocument) {
    EXPECT_EQ(refusal("", R"(width="0" height="480")"),
              "l.level.xml:1: \"width\" is 0, outside 1..32767");
    EXPECT_EQ(
        refusal("", ("width=\"9\" height=\"9\" title=\"" + std::string(255, 't') + "\"").c_str()),
        "l.level.xml:1: the level's text is longer than 254 bytes");
    EXPECT_EQ(test::refusal([] { compileLevelSource(SourceDocument("l.level.xml", "<levels/>")); }),
              "l.level.xml:1: the root element must be <level>, not <levels>");
    EXPECT_EQ(test::refusal([] {
                  SourceDocument("l.level.xml", "<level>\n<a>\n</level>");
              }).substr(0, 28),
              "l.level.xml:3: malformed XML");
    // The parser would step over the announced character past the end of the text.
    for (const char* cut : {"<level>\xE2\x82", "<level>\xF0", "<level a=\"\xC3"}) {
        // Each cut ends on a lead byte that announces more continuation bytes than remain, and the
        // refusal carries no line number.
        EXPECT_EQ(test::refusal([&] { SourceDocument("l.level.xml", cut); }),
                  "l.level.xml: malformed XML: the text ends inside a multi-byte character")
            << cut;
    }
}

// Accepted together: 9 each of two stock types, a red gas tap and a red liquid tap at the same
// spot, an empty and a top timer parameter, and two objects that each work the other through one
// link apiece, one with a 31-byte name at the link limit.
TEST(LevelSourceTest, AcceptsWhatTheRulesAllow) {
    EXPECT_EQ(refusal("<stock type=\"flask\" count=\"9\"/>\n"
                      "<stock type=\"solid_filter\" count=\"9\"/>\n"
                      "<source x=\"0\" y=\"0\" state=\"gas\" colour=\"red\"/>\n"
                      "<source x=\"0\" y=\"0\" state=\"liquid\" colour=\"red\"/>\n"
                      "<apparatus type=\"timer_big_hoizontal_red\" x=\"0\" y=\"0\" param=\"\"/>\n"
                      "<apparatus type=\"timer_big_hoizontal_red\" x=\"0\" y=\"0\" param=\"7\"/>\n"
                      "<apparatus type=\"tappo\" x=\"0\" y=\"0\" param=\"8\"/>\n"
                      "<apparatus type=\"button\" x=\"0\" y=\"0\" param=\"1 1 9\"/>\n"
                      "<obstacle object=\"w\" x=\"0\" y=\"0\" name=\"" +
                      std::string(31, 'n') +
                      "\"/>\n"
                      "<obstacle object=\"w\" x=\"0\" y=\"0\" name=\"b\"/>\n"
                      "<link from=\"" +
                      std::string(31, 'n') +
                      "\" to=\"b\"/>\n"
                      "<link from=\"b\" to=\"" +
                      std::string(31, 'n') + "\"/>"),
              "");
}

}  // namespace
}  // namespace quillmere::data
