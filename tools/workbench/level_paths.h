#pragma once

#include <filesystem>
#include <string>

namespace quillmere::workbench {

// Where a level source's pieces are: "assets/levels/level_03.level.xml" is built to
// "levels/level_03.level" in the data folder and solved by "level_03.solution.xml" beside it.
struct LevelPaths {
    std::filesystem::path source;
    std::string fileName;
    std::filesystem::path solution;
};

// Throws WorkbenchError when the name does not end in ".level.xml".
LevelPaths levelPaths(const std::filesystem::path& source);

// The pieces of the level file ("level_03.level") whose source lies in the folder.
LevelPaths levelPathsIn(const std::filesystem::path& sourceFolder, const std::string& fileName);

// Throws WorkbenchError when the data folder's built level is missing or older than its source,
// so that no verdict is given on a level the designer has since changed.
void requireBuiltLevel(const LevelPaths& level, const std::filesystem::path& dataFolder);

}  // namespace quillmere::workbench
