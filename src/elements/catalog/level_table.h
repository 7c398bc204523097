#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What of the level table ("config/levels.xml") the game can use, shared by the game and the
// data check: how many levels it may list and the values of an entry. The game falls back on a
// value it cannot use, where the data check refuses it with the reason a fault gives.
namespace level_table {

// Camera offsets are level pixels from the level's centre; no level is wider than a level file's
// size field allows, so an offset beyond it points outside every level.
inline constexpr double kMaxOffset = 32767.0;
// Par times are whole seconds; an hour is far beyond any level and keeps the workbench's runs
// (twice the par time) bounded.
inline constexpr long kMaxParTime = 3600;
// The par time of a level whose entry gives none that can be used.
inline constexpr std::int32_t kDefaultParTime = 100;
// The most levels a table may list: the level selection has a plate for each, and one more for
// the end of the game.
inline constexpr int kMaxLevels = 199;

// Why a table that lists `count` levels cannot be used: the player could start none, or the level
// selection has no plate for some; nothing for 1 to kMaxLevels.
std::optional<std::string> levelCountFault(int count);

// The level file that an entry's "filename" text names, "levels/" and the name; nothing when it
// names none (a missing attribute is null `text`, or an empty text).
std::optional<std::string> levelFile(const char* text);

// Why a camera offset's text cannot be used; nothing when it is sound.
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
