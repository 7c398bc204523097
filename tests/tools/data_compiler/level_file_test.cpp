/*
 * Checks the level file format. A small source with one object of each kind must compile to a
 * golden byte table; dumping with levelSourceText and compiling again must give the same bytes and
 * text; angles must keep their bits; and readLevelFile must throw FormatError on changed or cut
 * bytes. compile() is the shared path from source text through compileLevelSource to
 * writeLevelFile.
 */
#include <gtest/gtest.h>

#include "data_compiler/byte_reader.h"
#include "data_compiler/level_file.h"
#include "data_compiler/level_source.h"
#include "tools/data_compiler/data_fixtures.h"

namespace quillmere::data {
namespace {

using test::Bytes;

// One stock entry, one button, target, source and obstacle, and a link from the button to the
// door, so each object layout and the link table appear in the golden bytes.
constexpr const char* tinyLevel = R"(<level width="320" height="160" title="T">
    <stock type="flask" count="1"/>
    <apparatus type="button" x="-2" y="3" angle="180" name="b" param="1 0"/>
    <target object="t" x="16" y="32" state="gas" colour="yellow"/>
    <source x="1" y="2" state="solid" colour="white" name="s"/>
    <obstacle object="d" x="0" y="0" name="door"/>
    <link from="b" to="door"/>
</level>
)";

std::vector<std::uint8_t> compile(const std::string& text) {
    return writeLevelFile(compileLevelSource(SourceDocument("tiny.level.xml", text)));
}

// The level file's byte table, field by field.
TEST(LevelFileTest, TinyLevelHasTheGoldenBytes) {
    // Values wider than a byte are spelled out high byte first, as width 320 is 0x01 0x40.
    Bytes expected;
    expected({0x51, 0x4C, 0x56, 0x01})               // header word
        ({0, 0, 0, 0, 0, 0, 0, 0})                   // reserved
        ({0x01, 0x40})({0x00, 0xA0})                 // width 320, height 160
        ({0, 0, 0, 0, 0, 0, 0, 0})                   // reserved
        ({1})("T")                                   // level text
        ({0x00, 0x05});                              // object count
    expected({0})({0})({0})({0})({0, 0, 0, 0})       // stock flask: type, name, text, state, colour
        ({0})({5})("flask")({0, 0, 0, 0})            // reserved, file name, reserved
        ({0, 0, 0, 0})({0, 0, 0, 0})({0, 0, 0, 0});  // x, y, angle
    expected({0})({1})("b")({0})({0})({0, 0, 0, 0})  // button "b"
        ({0})({9})("button|")({1, 0})({0, 0, 0, 0})  // type and parameter bytes
        ({0xFF, 0xFF, 0xFF, 0xFE})({0, 0, 0, 3})     // x -2, y 3
        ({0x40, 0x49, 0x0F, 0xDB});                  // 180 degrees as radians
    expected({1})({0})({0})({1})({0x00, 0xFF, 0xFF, 0x00})  // target: gas, yellow
        ({0})({1})("t")({0, 0, 0, 0})                       // file name "t"
        ({0, 0, 0, 16})({0, 0, 0, 32})({0, 0, 0, 0});
    expected({2})({1})("s")({0})({2})({0x00, 0xFF, 0xFF, 0xFF})  // source: solid, white
        ({0, 0, 0, 0})                                           // no file name: reserved at once
        ({0, 0, 0, 1})({0, 0, 0, 2})({0, 0, 0, 0});
    expected({3})({4})("door")({0})({0})({0, 0, 0, 0})  // obstacle "door"
        ({0})({1})("d")({0, 0, 0, 0})({0, 0, 0, 0})({0, 0, 0, 0})({0, 0, 0, 0});
    // A four-byte link count, then the from name and the to name, each with its one-byte length.
    expected({0, 0, 0, 1})({1})("b")({4})("door");  // one link

    EXPECT_EQ(compile(tinyLevel), expected.data);
}

TEST(LevelFileTest, SourceToBinaryToDumpRoundTrips) {
    const std::vector<std::uint8_t> bytes = compile(tinyLevel);
    // Compiling the dump must give the same bytes, and dumping those again must give the same
    // text, so the dump is stable after one trip.
    const std::string dumped = levelSourceText(readLevelFile(bytes));
    EXPECT_EQ(compile(dumped), bytes);
    EXPECT_EQ(levelSourceText(readLevelFile(compile(dumped))), dumped);
}

TEST(LevelFileTest, AnglesDumpAsShortDegreesThatCompileToTheSameBits) {
    const std::string level = R"(<level width="10" height="10">
        <obstacle object="a" x="0" y="0" angle="12.3"/>
        <obstacle object="a" x="0" y="0" angle="-0.001"/>
        <obstacle object="a" x="0" y="0" angle="359.99"/>
    </level>)";
    const std::vector<std::uint8_t> bytes = compile(level);
    const std::string dumped = levelSourceText(readLevelFile(bytes));
    // 12.3 must dump as the short "12.3", not a long decimal, and still compile to the same float
    // bits.
    EXPECT_NE(dumped.find("angle=\"12.3\""), std::string::npos) << dumped;
    EXPECT_NE(dumped.find("angle=\"-0.001\""), std::string::npos) << dumped;
    EXPECT_EQ(compile(dumped), bytes);
}

TEST(LevelFileTest, AFileEndingAfterItsObjectsHasNoLinks) {
    std::vector<std::uint8_t> bytes = compile(R"(<level width="10" height="10"/>)");
    // A level with no objects ends in its four-byte link count; a file without it must read as
    // having no links rather than as cut.
    bytes.resize(bytes.size() - 4);  // drop the link count
    EXPECT_TRUE(readLevelFile(bytes).links.empty());
}

TEST(LevelFileTest, ReaderRefusesWhatTheBuilderStopsOnOrCannotRead) {
    const std::vector<std::uint8_t> good = compile(tinyLevel);
    struct Case {
        const char* name;
        std::size_t offset;  // byte to change, or the new size when `cut`
        std::uint8_t value;
        bool cut;
    };
    // The offsets follow the golden table. Header 4, reserved 8, sizes 4 and reserved 8 put the
    // text length at 24; its 1, the "T" and the two-byte count put the first object's type at 28,
    // where 4 lies past the types 0 to 3. Resizing to good.size() + 1 appends one zero byte.
    const Case cases[] = {
        {"wrong header", 0, 0x00, false},
        {"cut in the header", 10, 0, true},
        {"cut inside an object", 60, 0, true},
        {"unknown object type", 28, 4, false},
        {"text length 255 with the bytes missing", 24, 255, false},
        {"bytes after the links", good.size() + 1, 0, true},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        if (c.cut) {
            bytes.resize(c.offset);
        } else {
            bytes[c.offset] = c.value;
        }
        EXPECT_THROW(readLevelFile(bytes), FormatError) << c.name;
    }
}

}  // namespace
}  // namespace quillmere::data
