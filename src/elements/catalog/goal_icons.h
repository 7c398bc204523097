#pragma once

#include <string>
#include <string_view>

// The icons of a level's rare particle and goals, named by the words of the level description's
// tokens ("liquid", "red"): the level selection's detail panel shows them, and the level its
// rare particle's icon. The data check requires the files that the descriptions name so.
namespace goal_icons {

std::string rareIcon(std::string_view state, std::string_view colour);
std::string goalColourIcon(std::string_view colour);
std::string goalStateIcon(std::string_view state);

}  // namespace goal_icons
