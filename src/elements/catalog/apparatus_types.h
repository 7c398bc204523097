#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The apparatus types of the game, as level files and the stock name them: one row per type
// with its object file, stock icon and per-type values. Plain data, so that the apparatus
// factory builds from it and the data tools check levels against the very same rows.

// Which class, with which policies, a type is built as.
enum class ApparatusBehaviour : std::uint8_t {
    filter,
    eolipile,
    flask,
    blender,
    steamCondenser,
    charger,  // recolours to the row's colour
    steamEngine,
    pipes,
    crucible,
    coil,
    blower,
    splitter,
    timer,       // takes the row's colour only
    colourPlug,  // lets one colour out
    button,
    cubeGenerator,
    fillButton,
    gasGenerator,
    bonus,
};

// The values one parameter byte may take.
struct ByteRange {
    std::uint8_t min = 0;
    std::uint8_t max = 255;
};

struct ApparatusType {
    std::string_view name;
    // The object file "alembics/<file>.albo", whose base name the apparatus is named by; only
    // "solid_filter" loads another type's file (the filter's).
    std::string_view file = name;
    ApparatusBehaviour behaviour = ApparatusBehaviour::filter;
    // The player places it from the stock; a level file then only adds one to the stock.
    bool placeable = false;
    // The selection ring offers turning.
    bool rotatable = false;
    // Seconds a particle stays inside before it is handed on, and the strength of the push an
    // emitted particle gets.
    float delay = 2.0f;
    float push = 1.2f;
    // The apparatus's own sound; empty for none.
    std::string_view sound = {};
    bool soundLoops = false;
    // The particle colour of a charger (what it recolours to) and of a timer (what it takes).
    std::uint8_t colour = 0;
    // The points of a bonus gem.
    std::int32_t value = 0;
    // The parameter bytes a level file gives the type after "|": when it gives any, at least
    // this many.
    std::uint8_t parameterBytes = 0;
    // The values each of those bytes may take; bytes past them are not read.
    std::array<ByteRange, 2> parameterRanges{};
};

namespace apparatus_types {

// Every type, in the order the game registers them: 54, of which 18 placeable.
std::span<const ApparatusType> all();
// Null for a name that no type has.
const ApparatusType* find(std::string_view name);

bool isPlaceable(std::string_view name);
// Why a level file's parameter bytes (those after "|") do not suit the type: fewer than it
// takes, or one outside its range; none when they suit it or are absent.
std::optional<std::string> parameterProblem(const ApparatusType& type,
                                            std::span<const std::uint8_t> bytes);
// "alembics/<file>.albo"; empty for an unknown name.
std::string objectFile(std::string_view name);
// "alembics/icons/<file>_icon.png" of a placeable type; empty for any other name.
std::string iconFile(std::string_view name);

}  // namespace apparatus_types
