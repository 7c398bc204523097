#pragma once

#include <tinyxml.h>

#include <cstdint>

#include "elements/catalog/level_table.h"

namespace vantrel::engine {
class ResourceManager;
}

// The level table as the game reads it: the element children of its root are the levels,
// counted from 1 in file order. The game cannot go on without it, so a table that is missing,
// cannot be read, is malformed, or lists no level or more than level_table::kMaxLevels throws
// vantrel::engine::ResourceError naming the file with the reason, which ends the game with that
// line.
class LevelTableFile {
  public:
    static constexpr const char* kName = "config/levels.xml";

    explicit LevelTableFile(const vantrel::engine::ResourceManager& resources);

    int levelCount() const;
    // Null for a number outside 1..levelCount().
    const TiXmlElement* entry(std::int32_t levelNumber) const;
    // The par time the level runs against and is scored by: its entry's "partime" as
    // level_table::readParTime reads it, with the reason when it cannot be used; the default
    // when the table has no entry for the level.
    level_table::ParTime parTime(std::int32_t levelNumber) const;

  private:
    TiXmlDocument document_;
};
