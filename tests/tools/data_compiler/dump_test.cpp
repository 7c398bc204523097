#include "data_compiler/dump.h"

#include <gtest/gtest.h>
#include <functional>

#include "data_compiler/level_source.h"
#include "data_compiler/object_source.h"
#include "data_compiler/source_error.h"
#include "tools/data_compiler/data_fixtures.h"

namespace quillmere::data {
namespace {

LevelFile levelWithTexts(const std::string& title, const std::string& name) {
    LevelFile level;
    level.width = level.height = 100;
    level.text = title;
    LevelObject wall;
    wall.fileName = "w";
    wall.name = name;
    level.objects = {wall};
    return level;
}

std::vector<std::uint8_t> compileLevel(const std::string& text) {
    return writeLevelFile(compileLevelSource(SourceDocument("dumped.level.xml", text)));
}

TEST(DumpTest, TextsWithMarkupControlAndWideCharactersCompileBackToTheSameBytes) {
    for (const std::string text :
         {"a&b<c>\"d'", "tab\there", "two\nlines", "cr\rlf\r\n", "\x01\x1F", "é€😀", "&#38;"}) {
        const std::vector<std::uint8_t> bytes = writeLevelFile(levelWithTexts(text, text));
        EXPECT_EQ(compileLevel(dumpLevel(readLevelFile(bytes), "l.level")), bytes) << text;
    }
}

TEST(DumpTest, FilesTheCheckRefusesAreRefusedWithTheirReason) {
    ObjectFile farFrame = readObjectFile(writeObjectFile(
        compileObjectSource(SourceDocument("o", "<object><layer name=\"b\"/></object>"), "",
                            "obstacles/far.albo", nullptr)
            .object));
    farFrame.layers[0].frames[0].x = 33'554'432;
    LevelFile farPlace = levelWithTexts("", "");
    farPlace.objects[0].y = -1'000'001;
    struct Case {
        const char* what;
        std::function<std::string()> dump;
        std::string message;
    };
    const Case cases[] = {
        {"a byte that is not UTF-8 before an escaped character",
         [] { return dumpLevel(levelWithTexts("\xC3&", ""), "l.level"); },
         "l.level: the level's text: the text is not UTF-8 at byte 0"},
        {"a zero byte in a name",
         [] { return dumpLevel(levelWithTexts("", std::string(1, '\0')), "l.level"); },
         "l.level: the text holds a zero byte"},
        {"a place beyond the sources' range", [&] { return dumpLevel(farPlace, "l.level"); },
         "l.level: the place -1000001 px lies outside -1000000..1000000"},
        {"a frame beyond the sources' range",
         [&] { return dumpObject(farFrame, "data/obstacles/far.albo"); },
         "data/obstacles/far.albo: the frame's place 33554432 px lies outside -1000000..1000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(test::refusal(c.dump), c.message) << c.what;
    }
}

}  // namespace
}  // namespace quillmere::data
