#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "actors/particle_kind.h"

// The binary level files under "levels/", big-endian: a header word, the level's size in
// pixels (160 to the metre), a text, the object records and the links between named objects.

// A level the game refuses, and why: the level does not load and the player is told.
class LevelFileError : public std::runtime_error {
  public:
    LevelFileError(std::string_view path, std::string reason);

    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string path_;
    std::string reason_;
};

enum class LevelObjectType : std::uint8_t { apparatus = 0, target = 1, source = 2, obstacle = 3 };

struct LevelObjectRecord {
    LevelObjectType type = LevelObjectType::obstacle;
    // For links; empty: not linkable.
    std::string name;
    // Of a target or a source.
    ParticleState state = state_liquid;
    ParticleColor colour = color_none;
    // An apparatus type, or the base name of a target's or obstacle's object file; none for a
    // source.
    std::string fileName;
    // The raw bytes after the first "|" of an apparatus's file name.
    std::vector<std::uint8_t> parameter;
    // Pixels, y down.
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Radians, clockwise on screen.
    float angle = 0.0f;
};

struct LevelLinkRecord {
    // The object that works the other.
    std::string from;
    std::string to;
};

struct LevelFileContents {
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::vector<LevelObjectRecord> objects;
    std::vector<LevelLinkRecord> links;
};

// The longest link name the game keeps.
inline constexpr std::size_t maxLinkNameLength = 31;
// The most of one apparatus type a level puts into the player's stock.
inline constexpr std::size_t maxStockOfOneType = 9;

// Reads a whole level file, never past its end. Throws LevelFileError naming `path` and the
// reason for a file cut short, a size of 0 or less, a text or file name of 255 bytes, an unknown
// object type or apparatus type, a target or source of a state other than liquid, gas and solid or
// of no colour, an apparatus parameter shorter than its type takes, more than 9 of one type in the
// stock, an object file name that is not a plain base name, an angle that is no number, a link
// name of more than 31 bytes and a link count that runs past the end of the file.
LevelFileContents readLevelFile(std::span<const std::uint8_t> bytes, std::string_view path);
