#include "level/level_table_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "elements/catalog/level_table.h"
#include "engine/resources/resource_error.h"
#include "support/scratch_file_system.h"
#include "support/unreadable_files.h"

namespace quillmere::test {
namespace {

class LevelTableFileTest : public vantrel::test::ScratchFileSystemTest {
  protected:
    // The data folder holds only the file, if any, as the contents given.
    void layData(const char* file, const std::string& contents) {
        manager_.reset();
        std::filesystem::remove_all(dataFolder_);
        std::filesystem::create_directories(dataFolder_);
        if (file != nullptr) {
            writeDataFile(file, contents);
        }
        startFileSystem().setLanguageFolder("fr");
    }

    // The line the table's refusal ends the game with; empty when the table is read.
    std::string refusal() {
        try {
            const LevelTableFile table(*manager_);
        } catch (const vantrel::engine::ResourceError& error) {
            return error.what();
        }
        return {};
    }
};

// The levels are the root's element children in file order, whatever else the root holds.
TEST_F(LevelTableFileTest, TheLevelsAreTheRootsElementsCountedFromOne) {
    writeDataFile(LevelTableFile::kName,
                  "<levels><level filename='a.level'/><!-- b follows -->text"
                  "<level filename='b.level'/></levels>");
    const LevelTableFile table(startFileSystem());
    ASSERT_EQ(table.levelCount(), 2);
    EXPECT_STREQ(table.entry(1)->Attribute("filename"), "a.level");
    EXPECT_STREQ(table.entry(2)->Attribute("filename"), "b.level");
    for (const int outside : {0, -1, 3}) {
        EXPECT_EQ(table.entry(outside), nullptr) << outside;
    }
}

// The game cannot go on without the table: the line names the file, the language's copy when
// one was picked, and says why it cannot be used.
TEST_F(LevelTableFileTest, ATableThatCannotBeUsedIsRefusedWithTheFileAndTheReason) {
    const struct {
        const char* what;
        const char* file;  // null: no file
        const char* contents;
        std::string refusal;
    } cases[] = {
        {"missing", nullptr, "", "Level table config/levels.xml is missing"},
        {"cut short", "config/levels.xml", "<levels>\n<level filename='level_01.level' part",
         "Level table config/levels.xml is malformed: Error reading Attributes. (line 2, column "
         "34)"},
        {"empty", "config/levels.xml", "", "Level table config/levels.xml is malformed: "},
        {"without a root", "config/levels.xml", "<?xml version='1.0'?>",
         "Level table config/levels.xml is malformed: no root element"},
        {"the French copy cut short", "fr/config/levels.xml", "<levels><level",
         "Level table fr/config/levels.xml is malformed: "},
    };
    for (const auto& c : cases) {
        layData(c.file, c.contents);
        EXPECT_TRUE(refusal().starts_with(c.refusal)) << c.what << ": " << refusal();
    }

    layData(LevelTableFile::kName, "<levels><level filename='a.level'/></levels>");
    ASSERT_EQ(refusal(), "");
    {
        const vantrel::test::UnreadableFiles locked({dataFolder_ / LevelTableFile::kName});
        EXPECT_EQ(refusal(), "Level table config/levels.xml cannot be read");
    }
    std::filesystem::remove(dataFolder_ / LevelTableFile::kName);
    std::filesystem::create_directories(dataFolder_ / LevelTableFile::kName);
    EXPECT_EQ(refusal(), "Level table config/levels.xml is missing") << "a folder at its name";
}

// A table the player could start no level from, or with more levels than the level selection
// has plates for, is refused as one that cannot be read.
TEST_F(LevelTableFileTest, ATableListsOneLevelAtLeastAndAtMostTheMost) {
    const auto tableOf = [](int levels) {
        std::string table = "<levels><!-- none yet -->";
        for (int level = 1; level <= levels; ++level) {
            table += "<level filename='level_" + std::to_string(level) + ".level'/>";
        }
        return table + "</levels>";
    };
    layData(LevelTableFile::kName, tableOf(0));
    EXPECT_EQ(refusal(), "Level table config/levels.xml lists no level");
    for (const int levels : {1, level_table::kMaxLevels}) {
        layData(LevelTableFile::kName, tableOf(levels));
        EXPECT_EQ(refusal(), "") << levels;
        EXPECT_EQ(LevelTableFile(*manager_).levelCount(), levels);
    }
    layData(LevelTableFile::kName, tableOf(level_table::kMaxLevels + 1));
    EXPECT_EQ(refusal(), "Level table config/levels.xml lists " +
                             std::to_string(level_table::kMaxLevels + 1) +
                             " levels, more than the " + std::to_string(level_table::kMaxLevels) +
                             " the level selection has plates for");
}

// One par time for the level and its tally: what its entry gives, the default where the entry
// gives none that can be used (with the reason for a text given), and where there is no entry.
TEST_F(LevelTableFileTest, TheParTimeIsTheEntrysOrTheDefault) {
    layData(LevelTableFile::kName,
            "<levels><level partime=\"60\"/><!-- note --><level/><level partime=\"3600\"/>"
            "<level partime=\"1.5\"/><level partime=\"5000\"/><level partime=\"soon\"/>"
            "<level partime=\"-20\"/><level partime=\"0\"/></levels>");
    const LevelTableFile table(*manager_);
    const struct {
        std::int32_t level;
        std::int32_t seconds;
        bool fault;
    } cases[] = {{1, 60, false},  {2, 100, false}, {3, 3600, false}, {4, 100, true},
                 {5, 100, true},  {6, 100, true},  {7, 100, true},   {8, 100, true},
                 {9, 100, false}, {0, 100, false}, {-1, 100, false}};
    for (const auto& c : cases) {
        const level_table::ParTime parTime = table.parTime(c.level);
        EXPECT_EQ(parTime.seconds, c.seconds) << "level " << c.level;
        EXPECT_EQ(parTime.fault.has_value(), c.fault) << "level " << c.level;
    }
}

}  // namespace
}  // namespace quillmere::test
