#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The values of an entry of the level table ("config/levels.xml") that the game can use, shared
// by the game, which falls back on what it cannot use, and the data check, which refuses it.
// Each function gives the reason a text is refused, or nothing when it is sound.
namespace level_table {

// Camera offsets are level pixels from the level's centre; no level is wider than a level file's
// size field allows, so an offset beyond it points outside every level.
inline constexpr double kMaxOffset = 32767.0;
// Par times are whole seconds; an hour is far beyond any level and keeps the workbench's runs
// (twice the par time) bounded.
inline constexpr long kMaxParTime = 3600;
// The par time of a level whose entry gives none that can be used.
inline constexpr std::int32_t kDefaultParTime = 100;

std::optional<std::string> offsetFault(const char* text);

// The par time that an entry's "partime" text gives the level, and the tally that scores it:
// the text's whole seconds from 1 to kMaxParTime, else kDefaultParTime, with the reason when
// a text was given (null `text` is a missing attribute).
struct ParTime {
    std::int32_t seconds = kDefaultParTime;
    std::optional<std::string> fault;
};
ParTime readParTime(const char* text);

}  // namespace level_table
