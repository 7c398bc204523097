/*
 * Tests that dumping a compiled level or object file to source text and compiling that text back
 * gives the very same bytes, and that a file the dump cannot express is refused with a SourceError
 * message. Levels and objects are built in memory, written with writeLevelFile or writeObjectFile,
 * read back, dumped, and recompiled through compileLevelSource or compileObjectSource.
 * requireRewrittenAlike compares a file with its read-and-rewritten bytes to catch bytes the
 * reader skips. The dump command is also run as a child process, every .albo under the data folder
 * is round-tripped, and each byte of a rich object is changed in turn.
 */
#include "data_compiler/dump.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>

#include "data_compiler/byte_reader.h"
#include "data_compiler/image_files.h"
#include "data_compiler/level_source.h"
#include "data_compiler/object_source.h"
#include "data_compiler/particle_names.h"
#include "data_compiler/source_error.h"
#include "tools/data_compiler/data_fixtures.h"

namespace fs = std::filesystem;

namespace quillmere::data {
namespace {

// Puts the same text into the level's text and into its one wall's name, on a 100 x 100 level, so
// both places the dump writes text are tried.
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

// Compiles the text under the name "dumped.level.xml" and writes it, so a dump can be compared
// byte for byte with the file it came from.
std::vector<std::uint8_t> compileLevel(const std::string& text) {
    return writeLevelFile(compileLevelSource(SourceDocument("dumped.level.xml", text)));
}

TEST(DumpTest, TextsWithMarkupControlAndWideCharactersCompileBackToTheSameBytes) {
    // The texts hold markup characters, a tab, newlines, carriage returns, the control bytes 0x01
    // and 0x1F, multibyte UTF-8, and a text that already looks like a character reference, each of
    // which the dump must escape or carry unchanged.
    for (const std::string text :
         {"a&b<c>\"d'", "tab\there", "two\nlines", "cr\rlf\r\n", "\x01\x1F", "é€😀", "&#38;"}) {
        const std::vector<std::uint8_t> bytes = writeLevelFile(levelWithTexts(text, text));
        // The trip is bytes, then LevelFile, then source text, then LevelFile, then bytes, so any
        // escaping that loses or changes a character shows up in the final comparison.
        EXPECT_EQ(compileLevel(dumpLevel(readLevelFile(bytes), "l.level")), bytes) << text;
    }
}

// A level of one object of each kind, for the round trip to change one field at a time.
LevelFile levelOfEveryKind() {
    LevelObject stock{.type = LevelObjectType::apparatus, .fileName = "flask"};
    LevelObject plug{.type = LevelObjectType::apparatus, .name = "plug", .fileName = "tappo"};
    LevelObject wall{.type = LevelObjectType::obstacle, .fileName = "wall", .x = 10, .y = -4};
    LevelObject jar{.type = LevelObjectType::target,
                    .colour = colourWordOfMask(4),
                    .fileName = "jar",
                    .x = -20};
    LevelObject tap{.type = LevelObjectType::source, .state = 1, .colour = colourWordOfMask(1)};
    LevelFile level;
    level.width = level.height = 100;
    // This order fixes the indices that the Object enum in the next test uses: stock is 0 and tap
    // is 4.
    level.objects = {stock, plug, wall, jar, tap};
    return level;
}

TEST(DumpTest, EveryFieldALevelFileHoldsComesBackOrTheFileIsRefused) {
    // The enumerators match the positions in levelOfEveryKind's objects, so l.objects[jar] is the
    // fourth object.
    enum Object { stock, plug, wall, jar, tap };
    struct Case {
        const char* what;
        std::function<void(LevelFile&)> change;
        const char* refusal;  // nullptr: the dump compiles back to the same bytes
    };
    // A -0 angle and the smallest denormal must come back, which needs angles dumped exact to the
    // bit; every other change gives a file that no source produces, and the dump must refuse it
    // with the listed message.
    const Case cases[] = {
        {"nothing changed", [](LevelFile&) {}, nullptr},
        {"an apparatus turned by -0", [](LevelFile& l) { l.objects[plug].angle = -0.0f; }, nullptr},
        {"an obstacle turned by -0", [](LevelFile& l) { l.objects[wall].angle = -0.0f; }, nullptr},
        {"a target turned by -0", [](LevelFile& l) { l.objects[jar].angle = -0.0f; }, nullptr},
        {"the smallest angle there is",
         [](LevelFile& l) { l.objects[wall].angle = std::numeric_limits<float>::denorm_min(); },
         nullptr},
        {"a colour on an obstacle", [](LevelFile& l) { l.objects[wall].colour = 0xFF0000; },
         "l.level: an obstacle or an apparatus has no particle state or colour"},
        {"a state on an apparatus", [](LevelFile& l) { l.objects[plug].state = 2; },
         "l.level: an obstacle or an apparatus has no particle state or colour"},
        {"a place for the stock", [](LevelFile& l) { l.objects[stock].x = 5; },
         "l.level: an apparatus in the stock has no place, angle, name or parameter"},
        {"an angle for the stock", [](LevelFile& l) { l.objects[stock].angle = -0.0f; },
         "l.level: an apparatus in the stock has no place, angle, name or parameter"},
        {"a name for the stock", [](LevelFile& l) { l.objects[stock].name = "f"; },
         "l.level: an apparatus in the stock has no place, angle, name or parameter"},
        {"a parameter for the stock", [](LevelFile& l) { l.objects[stock].fileName = "flask|"; },
         "l.level: an apparatus in the stock has no place, angle, name or parameter"},
        {"a red target written at half strength",
         [](LevelFile& l) { l.objects[jar].colour = 0x800000; },
         "l.level: the colour word is not the one the sources write for red"},
        {"a turned tap", [](LevelFile& l) { l.objects[tap].angle = 0.5f; },
         "l.level: a tap has no angle"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh level, so one change never carries into the next.
        LevelFile level = levelOfEveryKind();
        c.change(level);
        const std::vector<std::uint8_t> bytes = writeLevelFile(level);
        if (c.refusal == nullptr) {
            EXPECT_EQ(compileLevel(dumpLevel(readLevelFile(bytes), "l.level")), bytes) << c.what;
        } else {
            // refusal gives "" when the dump succeeds, so a file the dump wrongly accepts fails
            // this comparison rather than throwing.
            EXPECT_EQ(test::refusal([&] { dumpLevel(readLevelFile(bytes), "l.level"); }), c.refusal)
                << c.what;
        }
    }
}

TEST(DumpTest, AFrameTurnedByMinusZeroComesBack) {
    ObjectFile object =
        compileObjectSource(SourceDocument("o", "<object><layer name=\"b\"/></object>"), "",
                            "obstacles/o.albo", nullptr)
            .object;
    // -0 compares equal to 0, so only the written bytes show whether the sign survives the dump
    // and recompile.
    object.layers[0].frames[0].angle = -0.0f;
    const std::vector<std::uint8_t> bytes = writeObjectFile(object);
    const std::string text = dumpObject(readObjectFile(bytes), "data/obstacles/o.albo");
    EXPECT_EQ(
        writeObjectFile(
            compileObjectSource(SourceDocument("o", text), "", "obstacles/o.albo", nullptr).object),
        bytes)
        << text;
}

TEST(DumpTest, EveryVersionTheReaderTakesComesBack) {
    ObjectFile object =
        compileObjectSource(SourceDocument("o", "<object><layer name=\"b\"/></object>"), "",
                            "obstacles/o.albo", nullptr)
            .object;
    // 0x10 and 0x11 are 16 and 17, and 17 is the top of the range the source check takes; each
    // version must pass through the dump's text and back.
    for (const std::uint8_t version : {0x00, 0x01, 0x10, 0x11}) {
        object.version = version;
        const std::vector<std::uint8_t> bytes = writeObjectFile(object);
        const std::string text = dumpObject(readObjectFile(bytes), "data/obstacles/o.albo");
        EXPECT_EQ(writeObjectFile(compileObjectSource(SourceDocument("o", text), "",
                                                      "obstacles/o.albo", nullptr)
                                      .object),
                  bytes)
            << text;
    }
}

// A file as the compilers write it, or one holding bytes that the game's readers skip, with the
// refusal of such a file named "o.albo" ("" when it is kept).
struct SkippedBytesCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool level;  // else an object
    // The expected message, or "" when the file is kept. The checks are given the name "o.albo"
    // even for level files, so every message starts with it.
    std::string refusal;
};

// The offsets to change are found by searching compiled bytes for known patterns, so the cases
// follow the writers' layout instead of fixed numbers.
std::vector<SkippedBytesCase> skippedBytesCases() {
    const std::vector<std::uint8_t> object = writeObjectFile(
        compileObjectSource(SourceDocument("o", "<object><layer name=\"b\"/></object>"), "",
                            "obstacles/o.albo", nullptr)
            .object);
    const std::vector<std::uint8_t> level = writeLevelFile(levelWithTexts("", "n"));
    // The frame block of one layer with one frame: its index, then a present frame of 12 bytes.
    const std::size_t objectExtras = object.size() - 2 - 2 - 13 - 2;
    const std::uint8_t nameAndEmptySecondText[] = {1, 'n', 0};
    // The pattern is the name's length 1, then "n", then the empty second text's length 0. Adding
    // 2 moves from the length byte to that 0, which the case sets to 1 before inserting one
    // character.
    const std::size_t levelSecondText =
        std::search(level.begin(), level.end(), std::begin(nameAndEmptySecondText),
                    std::end(nameAndEmptySecondText)) -
        level.begin() + 2;
    // Takes the bytes by value, so each case edits its own copy and the shapes, object and level
    // files stay as written.
    auto changed = [](std::vector<std::uint8_t> bytes, auto change) {
        change(bytes);
        return bytes;
    };
    // A box and an output point: kind, flag byte, then their values.
    const std::vector<std::uint8_t> shapes = writeObjectFile(
        compileObjectSource(SourceDocument("o",
                                           "<object><layer name=\"b\" width=\"4\" height=\"4\">"
                                           "<box left=\"0\" top=\"0\" width=\"1\" height=\"1\"/>"
                                           "<output x=\"1\" y=\"2\"/></layer></object>"),
                            "", "obstacles/o.albo", nullptr)
            .object);
    const std::uint8_t solidBox[] = {0, 0, 0, 0, 0, 0, 0, 1, 0, 1};
    // Kind 0 and flag 0, then left 0, top 0, width 1 and height 1 as two-byte values; adding 1
    // skips the kind byte to reach the flag.
    const std::size_t boxFlag =
        std::search(shapes.begin(), shapes.end(), std::begin(solidBox), std::end(solidBox)) -
        shapes.begin() + 1;
    const std::uint8_t outputPoint[] = {1, 2, 0, 1, 0, 2, 0, 0};
    // Kind 1 and flag 2, then x 1 and y 2, then a zero radius; adding 7 lands on the radius's low
    // byte, which the case sets to 5.
    const std::size_t outputRadius =
        std::search(shapes.begin(), shapes.end(), std::begin(outputPoint), std::end(outputPoint)) -
        shapes.begin() + 7;
    const auto skipped = [](std::size_t byte) {
        return "o.albo: byte " + std::to_string(byte) +
               " holds what the game skips, which a source cannot say: its dump would compile to "
               "other bytes";
    };
    // The unchanged files must pass, and each changed file must be refused with a message that
    // names the offset of the byte its case changed.
    return {
        {"an object of a box and an output point", shapes, false, ""},
        {"an output point's radius", changed(shapes, [&](auto& b) { b[outputRadius] = 5; }), false,
         skipped(outputRadius)},
        {"a box flagged as an output point, which the game makes solid",
         changed(shapes, [&](auto& b) { b[boxFlag] = 2; }), false, skipped(boxFlag)},
        {"an object as the compiler writes it", object, false, ""},
        {"a level as the compiler writes it", level, true, ""},
        {"an object's reserved byte set", changed(object, [](auto& b) { b[4] = 1; }), false,
         "o.albo: byte 4 holds what the game skips, which a source cannot say: its dump would "
         "compile to other bytes"},
        {"an object's extra record",
         changed(object,
                 [&](auto& b) {
                     // Sets the byte after the frame block to 1 and inserts a four-byte record
                     // right after it.
                     b[objectExtras + 1] = 1;
                     b.insert(b.begin() + static_cast<std::ptrdiff_t>(objectExtras) + 2,
                              {0, 0, 1, 0x7F});
                 }),
         false,
         "o.albo: byte " + std::to_string(objectExtras + 1) +
             " holds what the game skips, which a source cannot say: its dump would compile to "
             "other bytes"},
        {"a level object's second text",
         changed(level,
                 [&](auto& b) {
                     // Gives the empty second text a length of 1 and inserts its one character,
                     // "x".
                     b[levelSecondText] = 1;
                     b.insert(b.begin() + static_cast<std::ptrdiff_t>(levelSecondText) + 1, 'x');
                 }),
         true,
         "o.albo: byte " + std::to_string(levelSecondText) +
             " holds what the game skips, which a source cannot say: its dump would compile to "
             "other bytes"},
    };
}

TEST(DumpTest, FilesHoldingBytesTheReaderSkipsAreRefused) {
    for (const SkippedBytesCase& c : skippedBytesCases()) {
        const std::string refusal = test::refusal([&] {
            if (c.level) {
                // A byte the reader skips is lost when the read file is written again, so
                // comparing the input with its rewrite is the check.
                requireRewrittenAlike(c.bytes, writeLevelFile(readLevelFile(c.bytes)), "o.albo");
            } else {
                requireRewrittenAlike(c.bytes, writeObjectFile(readObjectFile(c.bytes)), "o.albo");
            }
        });
        EXPECT_EQ(refusal, c.refusal) << c.what;
    }
}

// The command itself refuses them, with one line and status 1, and writes no source.
TEST(DumpTest, TheDumpCommandRefusesFilesHoldingBytesTheReaderSkips) {
    // mkdtemp replaces the six X's in place, so pattern then holds the new folder's path.
    // std::string::data() is writable since C++17.
    std::string pattern = (fs::temp_directory_path() / "quillmere-dump-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const auto read = [](const fs::path& file) {
        const std::vector<std::uint8_t> bytes = readFileBytes(file);
        return std::string(bytes.begin(), bytes.end());
    };
    for (const SkippedBytesCase& c : skippedBytesCases()) {
        writeFileBytes(folder / "o.albo", c.bytes);
        // Single quotes keep spaces in the tool or temp paths from splitting the shell words.
        // stdout and stderr go to files so they can be read back.
        const std::string command =
            std::string("'") + QUILLMERE_DATA_TOOL + "' dump '" + (folder / "o.albo").string() +
            "' >'" + (folder / "out").string() + "' 2>'" + (folder / "err").string() + "'";
        // std::system returns a wait status, which WIFEXITED and WEXITSTATUS decode; a child ended
        // by a signal fails the ASSERT.
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.what;
        if (c.refusal.empty()) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << c.what;
            EXPECT_TRUE(read(folder / "out").starts_with("<?xml")) << c.what;
            EXPECT_EQ(read(folder / "err"), "") << c.what;
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 1) << c.what;
            EXPECT_EQ(read(folder / "out"), "") << c.what;
            // The message's "o.albo" prefix joins onto the folder, so "o.albo: byte 4 ..." becomes
            // folder/o.albo: byte 4 ..., the path the command was given.
            EXPECT_EQ(read(folder / "err"), (folder / c.refusal).string() + "\n") << c.what;
        }
    }
    fs::remove_all(folder);
}

// What the dump command does with the file, then its text compiled back with the images it writes
// beside it; none when the dump refuses the file.
std::optional<std::vector<std::uint8_t>> dumpedAndCompiledBack(
    const std::vector<std::uint8_t>& bytes, const fs::path& file) {
    ObjectFile object;
    std::string text;
    // Reads the file, checks that rewriting gives the same bytes, then dumps it. A FormatError or
    // SourceError at any of these steps counts as a refusal and gives nullopt.
    try {
        object = readObjectFile(bytes);
        requireRewrittenAlike(bytes, writeObjectFile(object), file);
        text = dumpObject(object, file);
    } catch (const FormatError&) {
        return std::nullopt;
    } catch (const SourceError&) {
        return std::nullopt;
    }
    // Answers the compiler's image requests from the object that was read. A path whose file name
    // equals imageFileName(slot) for a filled slot gets that slot's bytes; any other path throws,
    // which fails the test.
    const auto writtenImage = [&](const fs::path& path) {
        for (std::size_t slot = 0; slot < object.images.size(); ++slot) {
            if (object.images[slot] && path.filename() == imageFileName(slot)) {
                return *object.images[slot];
            }
        }
        throw std::runtime_error("the dump wrote no such image");
    };
    // Keeps the parent folder and the file name, so data/obstacles/o.albo becomes
    // obstacles/o.albo, the form the compiles in the other tests are given.
    const std::string dataPath = (file.parent_path().filename() / file.filename()).generic_string();
    return writeObjectFile(compileObjectSource(SourceDocument(file.string() + ".xml", text), "",
                                               dataPath, writtenImage)
                               .object);
}

TEST(DumpTest, EveryBuiltObjectComesBackByteForByte) {
    std::size_t objects = 0;
    for (const auto& entry : fs::recursive_directory_iterator(QUILLMERE_DATA_DIR)) {
        if (entry.path().extension() != ".albo") {
            continue;
        }
        const std::vector<std::uint8_t> bytes = readFileBytes(entry.path());
        EXPECT_EQ(dumpedAndCompiledBack(bytes, entry.path()), bytes) << entry.path();
        ++objects;
    }
    // Stops an empty or wrong data folder from passing with nothing checked.
    EXPECT_GT(objects, 50u);
}

// An object of every kind of record and value, each byte of it changed in turn: whatever the
// dump takes compiles back to the very bytes, so that no field can be dropped unseen.
TEST(DumpTest, NoChangedByteOfAnObjectIsDroppedByItsDump) {
    // The compile asks for pic.png by path, and at() throws for any other name.
    const std::map<std::string, std::vector<std::uint8_t>> sources = {{"pic.png", test::tinyPng()}};
    const ObjectFile everyKind =
        compileObjectSource(
            SourceDocument("every_kind.albo.xml", R"(<object version="16">
                <image name="slot" empty="1"/>
                <image name="pic" src="pic.png"/>
                <layer name="a" image="pic">
                    <box left="-1" top="-2" width="3" height="4" role="sensor"/>
                    <circle x="1" y="2" radius="3"/>
                    <circle x="-1" y="0" radius="2" role="attractor"/>
                    <output x="5" y="-6"/>
                    <polygon>
                        <point x="10" y="10"/> <point x="10" y="0"/> <point x="0" y="0"/>
                    </polygon>
                    <frame x="7" y="-8" angle="180"/>
                    <frame hidden="1"/>
                </layer>
                <layer name="b.xml" width="9" height="10"/>
            </object>)"),
            "", "alembics/every_kind.albo",
            [&](const fs::path& path) { return sources.at(path.filename().string()); })
            .object;
    const std::vector<std::uint8_t> bytes = writeObjectFile(everyKind);
    const fs::path file = "data/alembics/every_kind.albo";
    // The unchanged object must come back first; otherwise every changed case below would be
    // measured against a failing base.
    ASSERT_EQ(dumpedAndCompiledBack(bytes, file), bytes);
    std::size_t taken = 0;
    for (std::size_t offset = 0; offset < bytes.size(); ++offset) {
        // The values cover zero, small counts, the signed-byte edges 0x7F and 0x80, and 0xFF, so
        // flags, lengths and sign bits are tried at each offset.
        for (const std::uint8_t value : {0x00, 0x01, 0x02, 0x03, 0x05, 0x7F, 0x80, 0xFF}) {
            std::vector<std::uint8_t> changed = bytes;
            if (changed[offset] == value) {
                continue;
            }
            changed[offset] = value;
            // A refused file gives nullopt and is not counted. Any file the dump takes must come
            // back as its changed bytes exactly.
            if (const auto back = dumpedAndCompiledBack(changed, file)) {
                EXPECT_EQ(*back, changed) << "byte " << offset << " set to " << int{value};
                ++taken;
            }
        }
    }
    // Makes sure the loop did not pass only because every change was refused.
    EXPECT_GT(taken, 0u) << "the dump takes changed values too";
}

TEST(DumpTest, ASourceVersionPastTheCurrentOneIsRefused) {
    // 18 is one past 17, the top of the range in the message, and ":1" is the source line of the
    // object element.
    EXPECT_EQ(test::refusal([] {
                  compileObjectSource(
                      SourceDocument("o", "<object version=\"18\"><layer name=\"b\"/></object>"),
                      "", "obstacles/o.albo", nullptr);
              }),
              "o:1: \"version\" is 18, outside 0..17");
}

TEST(DumpTest, FilesTheCheckRefusesAreRefusedWithTheirReason) {
    ObjectFile farFrame = readObjectFile(writeObjectFile(
        compileObjectSource(SourceDocument("o", "<object><layer name=\"b\"/></object>"), "",
                            "obstacles/far.albo", nullptr)
            .object));
    // 33,554,432 is 2^25, far outside the -1,000,000..1,000,000 px range the sources allow.
    farFrame.layers[0].frames[0].x = 33'554'432;
    LevelFile farPlace = levelWithTexts("", "");
    // One px past the lower end of that range.
    farPlace.objects[0].y = -1'000'001;
    struct Case {
        const char* what;
        std::function<std::string()> dump;
        std::string message;
    };
    // "\xC3" opens a two-byte UTF-8 sequence, but "&" is not a continuation byte, so the text
    // fails at byte 0. std::string(1, '\0') is needed because a "\0" literal would give an empty
    // string.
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
