/*
 * Tests how a solution is read from XML text or a file, written back as text, and how a level's
 * file names are derived from its source path. parseSolution takes the text and a label, and every
 * refusal is a WorkbenchError whose message begins with that label. solutionText produces text
 * that parseSolution turns back into the same Solution. levelPaths and levelPathsIn derive the
 * built level's name and the solution's path.
 */
#include "workbench/solution_file.h"

#include <gtest/gtest.h>

#include <string>

#include "workbench/level_paths.h"
#include "workbench/workbench_error.h"

namespace quillmere::workbench {
namespace {

// Placements keep the order of the file, and a place with no angle attribute gets angle 0.
TEST(SolutionFileTest, PlacementsComeInFileOrderWithAnAngleLeftOutAsZero) {
    const Solution solution = parseSolution(R"(<?xml version="1.0"?>
<solution level="levels/level_07.level">
    <place type="flask" x="-300" y="12.5" angle="45"/>
    <place type="coil" x="0" y="-40"/>
</solution>)",
                                            "test");
    EXPECT_EQ(solution.level, "levels/level_07.level");
    ASSERT_EQ(solution.placements.size(), 2u);
    EXPECT_EQ(solution.placements[0].type, "flask");
    EXPECT_EQ(solution.placements[0].x, -300.0f);
    EXPECT_EQ(solution.placements[0].y, 12.5f);
    EXPECT_EQ(solution.placements[0].angle, 45.0f);
    EXPECT_EQ(solution.placements[1].type, "coil");
    EXPECT_EQ(solution.placements[1].angle, 0.0f);
}

TEST(SolutionFileTest, AWrittenSolutionReadsBackAsItWas) {
    // The level name holds <, &, " and >, so the round trip only matches if writing and reading
    // agree on how these characters are escaped in an attribute.
    const Solution written{
        "levels/level_<&\">.level",
        {{"pipes", -47.5f, 510.0f, 330.0f}, {"electro_charger_blue", 114.0f, -448.0f, 0.0f}}};
    const Solution read = parseSolution(solutionText(written), "written");
    EXPECT_EQ(read.level, written.level);
    ASSERT_EQ(read.placements.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(read.placements[i].type, written.placements[i].type);
        EXPECT_EQ(read.placements[i].x, written.placements[i].x);
        EXPECT_EQ(read.placements[i].y, written.placements[i].y);
        EXPECT_EQ(read.placements[i].angle, written.placements[i].angle);
    }
}

TEST(SolutionFileTest, AFaultyFileIsRefusedWithItsReason) {
    // Only the label is checked for empty or truncated text. Places are counted from 1 in file
    // order, so a missing y on the second place gives "place 2". A coordinate must be a finite
    // number over its whole text: "3px", "nan", "inf" and "1e999", which overflows a float, are
    // all refused.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"", "test: "},
        {"<solution><place type=\"flask\" x=\"1\"", "test: "},
        {"<level/>", "test: the root element is not <solution>"},
        {"<solution><place x=\"1\" y=\"2\"/></solution>", "test: place 1: no type"},
        {"<solution><place type=\"\" x=\"1\" y=\"2\"/></solution>", "test: place 1: no type"},
        {"<solution><place type=\"flask\" y=\"2\"/></solution>", "test: place 1: no x"},
        {"<solution><place type=\"flask\" x=\"1\" y=\"2\"/><place type=\"coil\" x=\"1\"/>"
         "</solution>",
         "test: place 2: no y"},
        {"<solution><place type=\"flask\" x=\"left\" y=\"2\"/></solution>",
         "test: place 1: x \"left\" is not a number"},
        {"<solution><place type=\"flask\" x=\"3px\" y=\"2\"/></solution>",
         "test: place 1: x \"3px\" is not a number"},
        {"<solution><place type=\"flask\" x=\"1\" y=\"nan\"/></solution>",
         "test: place 1: y \"nan\" is not a number"},
        {"<solution><place type=\"flask\" x=\"1e999\" y=\"2\"/></solution>",
         "test: place 1: x \"1e999\" is not a number"},
        {"<solution><place type=\"flask\" x=\"1\" y=\"2\" angle=\"inf\"/></solution>",
         "test: place 1: angle \"inf\" is not a number"},
    };
    // ADD_FAILURE records a text that was accepted without stopping the loop, so every case is
    // still tried.
    for (const auto& c : cases) {
        try {
            parseSolution(c.text, "test");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const WorkbenchError& error) {
            // Only the start of the message is compared, so the parser may add detail after the
            // reason.
            EXPECT_TRUE(std::string(error.what()).starts_with(c.reason))
                << c.text << "\n gave: " << error.what();
        }
    }
}

TEST(SolutionFileTest, ATextCutInsideACharacterIsRefusedWithoutReadingPastIt) {
    // The parser steps over the bytes a lead byte announces, so a cut character would send it
    // past the end of a text held on the heap at exactly its length.
    for (const std::string cut : {"<solution>\xC3", "<solution level=\"\xE2\x82",
                                  "<solution><place type=\"\xF0\x9F\x98", "<solution><!-- \xF0"}) {
        // Each cut follows the XML declaration and breaks off a character inside the root tag, an
        // attribute value, a second element's attribute or a comment.
        std::string text = "<?xml version=\"1.0\"?>\n" + cut;
        text.shrink_to_fit();
        try {
            parseSolution(text, "cut");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const WorkbenchError& error) {
            EXPECT_STREQ(error.what(),
                         "cut: malformed XML: the text ends inside a multi-byte character");
        }
    }
}

TEST(SolutionFileTest, AMissingFileIsRefused) {
    EXPECT_THROW(readSolutionFile("/nonexistent/level_99.solution.xml"), WorkbenchError);
}

TEST(LevelPathsTest, ASourceNamesItsBuiltLevelAndTheSolutionBesideIt) {
    // The source "level_03.level.xml" gives the built name "level_03.level" and the solution
    // "level_03.solution.xml" in the same folder. levelPathsIn, given that folder and that name,
    // gives the same solution path.
    const LevelPaths paths = levelPaths("assets/levels/level_03.level.xml");
    EXPECT_EQ(paths.fileName, "level_03.level");
    EXPECT_EQ(paths.solution, "assets/levels/level_03.solution.xml");
    EXPECT_EQ(levelPathsIn("assets/levels", "level_03.level").solution, paths.solution);
    // Refused are a name without ".level.xml", the bare suffix with nothing before it, and an
    // already built name.
    for (const char* notASource : {"level_03.xml", ".level.xml", "level_03.level"}) {
        EXPECT_THROW(levelPaths(notASource), WorkbenchError) << notASource;
    }
}

}  // namespace
}  // namespace quillmere::workbench
