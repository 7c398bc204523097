/*
 * Recognises the apparatus type names that level files may use, and maps a type to the paths of
 * its object file and its stock icon. The names come from three fixed lists: the placeable types,
 * the other fixed types, and timer names built once by combining four shapes with seven colours.
 * Each lookup is a linear scan of these lists.
 */
#include "data_compiler/apparatus_types.h"

#include <algorithm>
#include <array>
#include <vector>

namespace quillmere::data {
namespace {

constexpr std::array<std::string_view, 18> placeableTypes = {
    "filter",
    "solid_filter",
    "eolipile",
    "flask",
    "blender",
    "steam_condenser",
    "electro_charger_red",
    "electro_charger_green",
    "electro_charger_blue",
    "electro_charger_yellow",
    "electro_charger_purple",
    "electro_charger_cyan",
    "steam_engine",
    "pipes",
    "crucible",
    "coil",
    "blower",
    "solid_splitter_three_exit",
};

constexpr std::array<std::string_view, 8> otherFixedTypes = {
    "tappo",         "button",      "solid_generator", "fill_button_01",
    "gas_generator", "bonus_white", "bonus_green",     "bonus_blue",
};

// The timers: size, direction (the big horizontal ones are spelt "hoizontal" in the game's
// table and file names) and colour.
const std::vector<std::string>& timerTypes() {
    // Built on the first call and kept after that: 4 shapes times 7 colours give 28 names, such as
    // "timer_small_vertical_red".
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (const char* shape :
             {"big_hoizontal", "small_horizontal", "small_vertical", "big_vertical"}) {
            for (const char* colour :
                 {"yellow", "white", "red", "purple", "orange", "green", "blue"}) {
                result.push_back(std::string("timer_") + shape + "_" + colour);
            }
        }
        return result;
    }();
    return names;
}

template <class Names>
bool contains(const Names& names, std::string_view type) {
    return std::find(names.begin(), names.end(), type) != names.end();
}

}  // namespace

// Timers and the other fixed types count as apparatus but not as placeable, because isPlaceable
// checks only the first list.
bool isApparatusType(std::string_view type) {
    return contains(placeableTypes, type) || contains(otherFixedTypes, type) ||
           contains(timerTypes(), type);
}

bool isPlaceable(std::string_view type) {
    return contains(placeableTypes, type);
}

std::string apparatusObjectFile(std::string_view type) {
    // "solid_filter" gives "alembics/filter.albo" and "alembics/icons/filter_icon.png"; any other
    // name, known or not, is used as it stands.
    const std::string_view file = type == "solid_filter" ? "filter" : type;
    return "alembics/" + std::string(file) + ".albo";
}

std::string apparatusIconFile(std::string_view type) {
    const std::string_view file = type == "solid_filter" ? "filter" : type;
    return "alembics/icons/" + std::string(file) + "_icon.png";
}

}  // namespace quillmere::data
