#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quillmere::data {

// The binary level file under "levels/", big-endian: a header, the level's size and text, the
// object records and the links between named objects.
enum class LevelObjectType : std::uint8_t { apparatus = 0, target = 1, source = 2, obstacle = 3 };

struct LevelObject {
    LevelObjectType type = LevelObjectType::obstacle;
    std::string name;  // for links; empty: not linkable
    std::uint8_t state = 0;
    std::uint32_t colour = 0;  // 0x00RRGGBB
    // Apparatus: the type, then optionally "|" and parameter bytes; target and obstacle: the
    // object file's base name. Sources have none.
    std::string fileName;
    std::int32_t x = 0;  // pixels, y down
    std::int32_t y = 0;
    float angle = 0.0f;  // radians, clockwise on screen
};

struct LevelLink {
    std::string from;  // the object that works the other
    std::string to;
};

struct LevelFile {
    std::int16_t width = 0;  // pixels
    std::int16_t height = 0;
    std::string text;  // the level's title; the game skips it
    std::vector<LevelObject> objects;
    std::vector<LevelLink> links;
};

// The header word: "QLV" and format version 1. The game reads past it; the tools check it.
inline constexpr std::uint32_t levelMagic = 0x514C5601;

std::vector<std::uint8_t> writeLevelFile(const LevelFile& level);
// Reads a level file as the game does, never past its end; FormatError when it is cut short,
// has the wrong header or holds something the game's builder stops on.
LevelFile readLevelFile(std::span<const std::uint8_t> bytes);

// The first rule of the game's loaders that a level breaks, with the object or link at fault
// (-1 when the fault is the level's own). Every tool that writes or checks levels uses it.
struct LevelProblem {
    int object = -1;
    int link = -1;
    std::string reason;
};
std::optional<LevelProblem> findLevelProblem(const LevelFile& level);

// The object file path a target or obstacle record names, "targets/<name>.albo" or
// "obstacles/<name>.albo", the taps' prototype for a source record
// (obstacle_classes::sourcePrototype); the apparatus type of an apparatus record's file name.
std::string levelObjectPath(const LevelObject& object);
std::string apparatusTypeOf(const LevelObject& object);

}  // namespace quillmere::data
