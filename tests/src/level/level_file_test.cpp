/*
 * Checks readLevelFile against byte streams made by the data compiler's writeLevelFile. A helper
 * builds a 2048 by 1536 level with the text "test", and another builds object records with a blue
 * colour. Tests cover every record kind, the parameter bytes after a bar in a file name, a file
 * that ends before its link count, and a table of bad files. Each bad file must raise
 * LevelFileError carrying the path and its reason. A last test checks that the stock limit is
 * counted per apparatus type.
 */
#include "level/level_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "data_compiler/level_file.h"

namespace {

namespace data = quillmere::data;

// The default colour 0x0000FF is not zero, so target and source records pass the colour check
// unless a case clears it.
data::LevelObject object(data::LevelObjectType type, std::string fileName, std::string name = {}) {
    data::LevelObject record;
    record.type = type;
    record.fileName = std::move(fileName);
    record.name = std::move(name);
    record.colour = 0x0000FF;
    return record;
}

// The header size used by the unknown object type case depends on this text being "test".
data::LevelFile level(std::vector<data::LevelObject> objects,
                      std::vector<data::LevelLink> links = {}) {
    data::LevelFile file;
    file.width = 2048;
    file.height = 1536;
    file.text = "test";
    file.objects = std::move(objects);
    file.links = std::move(links);
    return file;
}

LevelFileContents read(const std::vector<std::uint8_t>& bytes) {
    // The path given here is the one that every refusal must report.
    return readLevelFile(bytes, "levels/test.level");
}

TEST(LevelFileTest, ReadsEveryKindOfRecord) {
    data::LevelObject timer =
        object(data::LevelObjectType::apparatus, "timer_big_vertical_red|\x05", "t");
    timer.x = 320;
    timer.y = -160;
    timer.angle = 0.5f;
    data::LevelObject target = object(data::LevelObjectType::target, "target_01");
    target.state = 1;
    target.colour = 0x010000;
    data::LevelObject source = object(data::LevelObjectType::source, "");
    source.state = 2;
    source.colour = 0xFFFF00;
    // The link joins the timer named "t" to the obstacle named "door", so both ends name objects
    // in the file.
    const LevelFileContents contents = read(data::writeLevelFile(
        level({timer, target, source, object(data::LevelObjectType::obstacle, "wall_01", "door")},
              {{"t", "door"}})));

    EXPECT_EQ(contents.width, 2048);
    EXPECT_EQ(contents.height, 1536);
    ASSERT_EQ(contents.objects.size(), 4u);
    const LevelObjectRecord& first = contents.objects[0];
    EXPECT_EQ(first.type, LevelObjectType::apparatus);
    EXPECT_EQ(first.name, "t");
    // The file name keeps only the part before the bar. The byte written after the bar comes back
    // as the parameter.
    EXPECT_EQ(first.fileName, "timer_big_vertical_red");
    EXPECT_EQ(first.parameter, std::vector<std::uint8_t>{5});
    EXPECT_EQ(first.x, 320);
    EXPECT_EQ(first.y, -160);
    EXPECT_EQ(first.angle, 0.5f);
    EXPECT_EQ(contents.objects[1].state, state_gas);
    // The target's colour 0x010000 reads as red, as does any colour with a non-zero red byte.
    EXPECT_EQ(contents.objects[1].colour, color_red) << "any non-zero red byte";
    EXPECT_EQ(contents.objects[2].state, state_solid);
    EXPECT_EQ(contents.objects[2].colour, 3);
    EXPECT_EQ(contents.objects[2].fileName, "");
    EXPECT_EQ(contents.objects[3].fileName, "wall_01");
    ASSERT_EQ(contents.links.size(), 1u);
    EXPECT_EQ(contents.links[0].from, "t");
    EXPECT_EQ(contents.links[0].to, "door");
}

TEST(LevelFileTest, AFileEndingAfterItsObjectsHasNoLinksAndABarGivesNoParameter) {
    std::vector<std::uint8_t> bytes =
        data::writeLevelFile(level({object(data::LevelObjectType::apparatus, "tappo|")}));
    // The writer still adds a link count after the objects. Removing those last bytes leaves a
    // file that the reader accepts with no links.
    bytes.resize(bytes.size() - 4);  // the link count
    const LevelFileContents contents = read(bytes);
    ASSERT_EQ(contents.objects.size(), 1u);
    EXPECT_EQ(contents.objects[0].fileName, "tappo");
    // A bar followed by nothing gives an empty parameter, not a refusal.
    EXPECT_TRUE(contents.objects[0].parameter.empty());
    EXPECT_TRUE(contents.links.empty());
}

// Each bad file is refused with the file and its reason.
TEST(LevelFileTest, BadFilesAreRefusedWithTheirReason) {
    using Make = std::function<std::vector<std::uint8_t>()>;
    // Each case holds a maker function rather than the bytes themselves, so every file is built
    // inside the loop, under its own trace.
    const auto write = [](data::LevelFile file) { return data::writeLevelFile(file); };
    const auto withObject = [&](data::LevelObject record) {
        return [=] { return write(level({record})); };
    };
    data::LevelObject badState = object(data::LevelObjectType::target, "target_01");
    badState.state = 3;
    data::LevelObject noColour = object(data::LevelObjectType::target, "target_01");
    noColour.colour = 0;
    data::LevelObject sourceNoColour = object(data::LevelObjectType::source, "");
    sourceNoColour.colour = 0;
    data::LevelObject notANumber = object(data::LevelObjectType::obstacle, "wall_01");
    notANumber.angle = std::numeric_limits<float>::quiet_NaN();
    // A name of 32 bytes is one byte over the 31 that a link name can hold.
    const std::string longName(32, 'n');
    struct Case {
        const char* what;
        Make bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"a link name of 32 bytes",
         [&] {
             return write(level({object(data::LevelObjectType::obstacle, "wall_01", longName)},
                                {{longName, longName}}));
         },
         "link 0 names an object of 32 bytes; at most 31 fit"},
        {"a link count past the end",
         [&] {
             std::vector<std::uint8_t> bytes = write(level({}, {{"a", "b"}}));
             bytes[bytes.size() - 7] = 0x7F;  // the count of 1 becomes 0x007F0001
             return bytes;
         },
         "runs past the end of the file"},
        {"state 3", withObject(badState), "the state 3 is none of"},
        {"a target of colour 0", withObject(noColour), "needs a colour"},
        {"a source of colour 0", withObject(sourceNoColour), "needs a colour"},
        {"10 flasks in the stock",
         [&] {
             // Ten flasks are one more than the stock holds for a single type.
             return write(level(std::vector<data::LevelObject>(
                 10, object(data::LevelObjectType::apparatus, "flask"))));
         },
         "the stock holds at most 9 of \"flask\""},
        {"a button parameter of one byte",
         withObject(object(data::LevelObjectType::apparatus, "button|\x01")),
         "\"button\" takes 2 parameter bytes; the record gives 1"},
        {"a target outside its folder",
         withObject(object(data::LevelObjectType::target, "../levels/x")),
         "is not a plain file name inside its folder"},
        {"an obstacle outside its folder",
         withObject(object(data::LevelObjectType::obstacle, "..")), "is not a plain file name"},
        {"an unknown apparatus",
         withObject(object(data::LevelObjectType::apparatus, "timer_big_horizontal_red")),
         "is no apparatus type"},
        {"an unknown object type",
         [&] {
             std::vector<std::uint8_t> bytes =
                 write(level({object(data::LevelObjectType::obstacle, "wall_01")}));
             bytes[31] = 4;  // the first object's type, after 31 bytes of header with text "test"
             return bytes;
         },
         "the object type 4 is unknown"},
        {"an angle that is no number", withObject(notANumber), "the angle is not a finite number"},
        {"a file cut short",
         [&] {
             std::vector<std::uint8_t> bytes =
                 write(level({object(data::LevelObjectType::obstacle, "wall_01")}));
             bytes.resize(40);
             return bytes;
         },
         "the file ends early"},
        {"a level of no width",
         [&] {
             data::LevelFile file = level({});
             file.width = 0;
             return write(file);
         },
         "both must be above 0"},
    };
    // read must throw for each case, and reaching ADD_FAILURE means the file was accepted. The
    // error must carry the test path, a reason that contains the expected phrase, and a what()
    // text that begins with the path followed by ": ".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            read(c.bytes());
            ADD_FAILURE() << "accepted";
        } catch (const LevelFileError& error) {
            EXPECT_EQ(error.path(), "levels/test.level");
            EXPECT_NE(error.reason().find(c.reason), std::string::npos) << error.reason();
            EXPECT_EQ(std::string(error.what()).rfind("levels/test.level: ", 0), 0u);
        }
    }
}

// Nine filters and nine solid filters are both accepted, 18 objects in all, so the limit of 9
// applies to each type separately and not to the total.
TEST(LevelFileTest, NineOfATypeFitAndEachTypeCountsApart) {
    std::vector<data::LevelObject> objects(9, object(data::LevelObjectType::apparatus, "filter"));
    objects.insert(objects.end(), 9, object(data::LevelObjectType::apparatus, "solid_filter"));
    EXPECT_EQ(read(data::writeLevelFile(level(objects))).objects.size(), 18u);
}

}  // namespace
