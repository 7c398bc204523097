/*
 * Builds icon paths by joining a fixed folder with the state and colour words, without checking
 * the words or the files. For example, rareIcon("liquid", "red") gives
 * "ui_custom/rare_icon/liquid_red_rare.png".
 */
#include "elements/catalog/goal_icons.h"

namespace goal_icons {
namespace {

constexpr std::string_view rareFolder = "ui_custom/rare_icon/";
constexpr std::string_view goalFolder = "ui_custom/object_goal_mini/";

}  // namespace

std::string rareIcon(std::string_view state, std::string_view colour) {
    return std::string(rareFolder) + std::string(state) + "_" + std::string(colour) + "_rare.png";
}

std::string goalColourIcon(std::string_view colour) {
    return std::string(goalFolder) + std::string(colour) + "_indicator_39_0.png";
}

std::string goalStateIcon(std::string_view state) {
    return std::string(goalFolder) + std::string(state) + "_indicator_42_32.png";
}

}  // namespace goal_icons
