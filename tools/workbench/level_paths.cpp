/*
 * Derives a level's built file name and solution path from the name of its XML source, and checks
 * that the built level in the data folder is not older than that source. levelPathsIn goes the
 * other way, from a built file name back to its source, so both lookups pass through levelPaths.
 */
#include "workbench/level_paths.h"

#include <system_error>

#include "workbench/workbench_error.h"

namespace quillmere::workbench {

namespace {

constexpr std::string_view kSourceSuffix = ".level.xml";

}  // namespace

LevelPaths levelPaths(const std::filesystem::path& source) {
    const std::string name = source.filename().string();
    // The size test refuses a name that is only the suffix, which would leave an empty stem.
    if (name.size() <= kSourceSuffix.size() || !name.ends_with(kSourceSuffix)) {
        throw WorkbenchError(source.string() + " is not a level source (name.level.xml)");
    }
    const std::string stem = name.substr(0, name.size() - kSourceSuffix.size());
    return {source, stem + ".level", source.parent_path() / (stem + ".solution.xml")};
}

LevelPaths levelPathsIn(const std::filesystem::path& sourceFolder, const std::string& fileName) {
    // "level_03.level" becomes "level_03.level.xml" in the folder, which levelPaths then splits
    // again.
    return levelPaths(sourceFolder / (fileName + ".xml"));
}

void requireBuiltLevel(const LevelPaths& level, const std::filesystem::path& dataFolder) {
    const std::filesystem::path built = dataFolder / "levels" / level.fileName;
    std::error_code error;
    // The error_code overload reports a missing file without throwing, so it can be turned into a
    // WorkbenchError.
    const auto builtTime = std::filesystem::last_write_time(built, error);
    if (error) {
        throw WorkbenchError(built.string() + " is missing: build the data first");
    }
    const auto sourceTime = std::filesystem::last_write_time(level.source, error);
    if (error) {
        throw WorkbenchError(level.source.string() + " cannot be read");
    }
    // Equal times pass, so a build stamped in the same tick as its source counts as current.
    if (sourceTime > builtTime) {
        throw WorkbenchError(built.string() + " is older than " + level.source.string() +
                             ": build the data first");
    }
}

}  // namespace quillmere::workbench
