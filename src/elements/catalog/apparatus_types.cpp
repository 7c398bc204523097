/*
 * Holds the fixed table of apparatus rows and the lookups over it. find scans the rows by name,
 * and isPlaceable, objectFile and iconFile all go through it, so an unknown name gives false or an
 * empty path. parameterProblem holds a level record's parameter bytes to a row's count and ranges.
 * The row helpers fill the fields that every charger and every timer share, so each row gives only
 * a name and a colour.
 */
#include "elements/catalog/apparatus_types.h"

#include <algorithm>
#include <array>

namespace {

using enum ApparatusBehaviour;

// Chargers are placeable and loop their sound. Every other field keeps the struct's default, for
// example a delay of 2.0 and a push of 1.2.
constexpr ApparatusType chargerRow(std::string_view name, std::uint8_t colour) {
    return {.name = name,
            .behaviour = charger,
            .placeable = true,
            .sound = "audio/sfx/charger.wav",
            .soundLoops = true,
            .colour = colour};
}

// Timers take one parameter byte, 1 to 7. Only the first range is set; the second stays 0..255 and
// is never read because parameterBytes is 1. Timers are not placeable, so iconFile gives them no
// icon.
constexpr ApparatusType timerRow(std::string_view name, std::uint8_t colour) {
    return {.name = name,
            .behaviour = timer,
            .rotatable = true,
            .sound = "audio/sfx/timer_wall.wav",
            .colour = colour,
            .parameterBytes = 1,
            .parameterRanges = {{{1, 7}}}};
}

// The big horizontal timers are spelt "hoizontal", in their type and file names alike; levels
// rely on it.
constexpr std::array<ApparatusType, 54> types = {{
    {.name = "filter", .behaviour = filter, .placeable = true, .rotatable = true},
    {.name = "solid_filter",
     .file = "filter",
     .behaviour = filter,
     .placeable = true,
     .rotatable = true},
    {.name = "eolipile", .behaviour = eolipile, .placeable = true, .delay = 0.2f},
    {.name = "flask", .behaviour = flask, .placeable = true, .rotatable = true, .delay = 1.0f},
    {.name = "blender",
     .behaviour = blender,
     .placeable = true,
     .sound = "audio/sfx/eletric.wav",
     .soundLoops = true},
    {.name = "steam_condenser", .behaviour = steamCondenser, .placeable = true},
    // The chargers' names are not the colour names of their masks: "green" makes 2, "yellow" 3
    // and "cyan" 6.
    chargerRow("electro_charger_red", 1),
    chargerRow("electro_charger_green", 2),
    chargerRow("electro_charger_blue", 4),
    chargerRow("electro_charger_yellow", 3),
    chargerRow("electro_charger_purple", 5),
    chargerRow("electro_charger_cyan", 6),
    {.name = "steam_engine",
     .behaviour = steamEngine,
     .placeable = true,
     .rotatable = true,
     .delay = 1.0f,
     .push = 10.0f},
    {.name = "pipes", .behaviour = pipes, .placeable = true, .rotatable = true},
    {.name = "crucible",
     .behaviour = crucible,
     .placeable = true,
     .delay = 3.0f,
     .sound = "audio/sfx/crucible.wav",
     .soundLoops = true},
    {.name = "coil", .behaviour = coil, .placeable = true, .rotatable = true},
    {.name = "blower",
     .behaviour = blower,
     .placeable = true,
     .rotatable = true,
     .sound = "audio/sfx/blower.wav",
     .soundLoops = true},
    {.name = "solid_splitter_three_exit",
     .behaviour = splitter,
     .placeable = true,
     .rotatable = true},
    // Timers take the colour their name says, and the one their parameter gives: yellow 2, white 7,
    // red 1, purple 5, orange 3, green 6, blue 4.
    timerRow("timer_big_hoizontal_yellow", 2),
    timerRow("timer_big_hoizontal_white", 7),
    timerRow("timer_big_hoizontal_red", 1),
    timerRow("timer_big_hoizontal_purple", 5),
    timerRow("timer_big_hoizontal_orange", 3),
    timerRow("timer_big_hoizontal_green", 6),
    timerRow("timer_big_hoizontal_blue", 4),
    timerRow("timer_small_horizontal_yellow", 2),
    timerRow("timer_small_horizontal_white", 7),
    timerRow("timer_small_horizontal_red", 1),
    timerRow("timer_small_horizontal_purple", 5),
    timerRow("timer_small_horizontal_orange", 3),
    timerRow("timer_small_horizontal_green", 6),
    timerRow("timer_small_horizontal_blue", 4),
    timerRow("timer_small_vertical_yellow", 2),
    timerRow("timer_small_vertical_white", 7),
    timerRow("timer_small_vertical_red", 1),
    timerRow("timer_small_vertical_purple", 5),
    timerRow("timer_small_vertical_orange", 3),
    timerRow("timer_small_vertical_green", 6),
    timerRow("timer_small_vertical_blue", 4),
    timerRow("timer_big_vertical_yellow", 2),
    timerRow("timer_big_vertical_white", 7),
    timerRow("timer_big_vertical_red", 1),
    timerRow("timer_big_vertical_purple", 5),
    timerRow("timer_big_vertical_orange", 3),
    timerRow("timer_big_vertical_green", 6),
    timerRow("timer_big_vertical_blue", 4),
    // The timer's parameter is the colour it takes (1-7), the plug's the colour it lets out (1-8,
    // 8 for any); the button's are whether particles press it and whether it latches (0 or 1).
    {.name = "tappo",
     .behaviour = colourPlug,
     .rotatable = true,
     .delay = 1.0f,
     .parameterBytes = 1,
     .parameterRanges = {{{1, 8}}}},
    {.name = "button",
     .behaviour = button,
     .sound = "audio/sfx/button.wav",
     .parameterBytes = 2,
     .parameterRanges = {{{0, 1}, {0, 1}}}},
    {.name = "solid_generator", .behaviour = cubeGenerator},
    {.name = "fill_button_01", .behaviour = fillButton},
    {.name = "gas_generator", .behaviour = gasGenerator},
    {.name = "bonus_white", .behaviour = bonus, .value = 2000},
    {.name = "bonus_green", .behaviour = bonus, .value = 1000},
    {.name = "bonus_blue", .behaviour = bonus, .value = 500},
}};

}  // namespace

namespace apparatus_types {

// The span views an array of static storage, so it stays valid for the whole run.
std::span<const ApparatusType> all() {
    return types;
}

// A linear scan over the rows in which the first exact match wins; letter case counts.
const ApparatusType* find(std::string_view name) {
    const auto found = std::find_if(types.begin(), types.end(), [name](const ApparatusType& type) {
        return type.name == name;
    });
    return found == types.end() ? nullptr : &*found;
}

// A name no row has counts as not placeable, the same as a row whose placeable is false.
bool isPlaceable(std::string_view name) {
    const ApparatusType* type = find(name);
    return type != nullptr && type->placeable;
}

std::optional<std::string> parameterProblem(const ApparatusType& type,
                                            std::span<const std::uint8_t> bytes) {
    const std::string name(type.name);
    // An empty span passes for every type, even a timer or button that takes parameter bytes.
    if (bytes.empty()) {
        return std::nullopt;
    }
    // Only too few bytes fail: a button given 1 byte fails, while bytes past parameterBytes are
    // accepted unchecked.
    if (bytes.size() < type.parameterBytes) {
        return "\"" + name + "\" takes " + std::to_string(type.parameterBytes) +
               " parameter bytes; the record gives " + std::to_string(bytes.size());
    }
    // Bounded by both counts, so a row that declares more bytes than its two ranges never indexes
    // past the array.
    for (std::size_t i = 0; i < type.parameterBytes && i < type.parameterRanges.size(); ++i) {
        const ByteRange& range = type.parameterRanges[i];
        // The plug's range is 1..8, so a plug given 9 fails; a timer given 0 fails against 1..7.
        if (bytes[i] < range.min || bytes[i] > range.max) {
            return "parameter byte " + std::to_string(i) + " of \"" + name + "\" is " +
                   std::to_string(bytes[i]) + ", outside " + std::to_string(range.min) + ".." +
                   std::to_string(range.max);
        }
    }
    return std::nullopt;
}

// The path comes from the row's file field, not its name, so "solid_filter" gives
// "alembics/filter.albo".
std::string objectFile(std::string_view name) {
    const ApparatusType* type = find(name);
    return type == nullptr ? std::string() : "alembics/" + std::string(type->file) + ".albo";
}

std::string iconFile(std::string_view name) {
    const ApparatusType* type = find(name);
    // An unknown name and a non-placeable one both give an empty string. "blower" gives
    // "alembics/icons/blower_icon.png", while "button" gives "".
    return type == nullptr || !type->placeable
               ? std::string()
               : "alembics/icons/" + std::string(type->file) + "_icon.png";
}

}  // namespace apparatus_types
