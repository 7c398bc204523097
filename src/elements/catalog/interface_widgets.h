#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/interface_elements.h"

namespace vantrel::ui {
class Button;
class Image;
class Label;
class Slider;
class StretchedImage;
class UINode;
}  // namespace vantrel::ui

namespace tav::ui_custom {
class CharacterThumb;
class NumberStripe;
class Tutorial;
}  // namespace tav::ui_custom

// The widgets that the game's code asks for by name in its interface files, with the element
// type each must have: the game judges a level's screens by them on the loading page, and the
// data check requires them of the data.
namespace interface_widgets {

template <class>
inline constexpr bool kHasNoElementType = false;
template <class Kind>
consteval std::string_view noElementType() {
    static_assert(kHasNoElementType<Kind>,
                  "the interface widget table names no element type of it");
    return {};
}

// The element type of an interface file whose widgets the code works with as a Kind, as the
// table and the files name it: the type a lookup of a Kind asks for, and the one its reason names
// when the widget is of another. Any widget serves as a UINode. A class of no element type here
// does not compile.
template <class Kind>
inline constexpr std::string_view elementType = noElementType<Kind>();
template <>
inline constexpr std::string_view elementType<vantrel::ui::UINode> = {};
template <>
inline constexpr std::string_view elementType<vantrel::ui::Image> = "image";
template <>
inline constexpr std::string_view elementType<vantrel::ui::StretchedImage> = "stretchedimage";
template <>
inline constexpr std::string_view elementType<vantrel::ui::Button> = "button";
template <>
inline constexpr std::string_view elementType<vantrel::ui::Slider> = "slider";
template <>
inline constexpr std::string_view elementType<vantrel::ui::Label> = "label";
template <>
inline constexpr std::string_view elementType<tav::ui_custom::NumberStripe> = "number_stripe";
template <>
inline constexpr std::string_view elementType<tav::ui_custom::CharacterThumb> = "character_thumb";
template <>
inline constexpr std::string_view elementType<tav::ui_custom::Tutorial> = "tutorial";

struct Widget {
    std::string_view name;
    // The element type the code treats it as (elementType); empty when any widget does.
    std::string_view type;
};

struct Screen {
    std::string_view file;
    std::span<const Widget> widgets;
};

inline constexpr std::string_view kInGameUiFile = "ui/ingame_ui/ingame_ui.xml";
inline constexpr std::string_view kPauseMenuFile = "ui/pause_menu/pause_menu.xml";
inline constexpr std::string_view kLoadingPageFile = "ui/loading_page/loading_page.xml";
inline constexpr std::string_view kStudioScreenFile = "ui/pelorin_screen/pelorin_screen.xml";
inline constexpr std::string_view kLandingPageFile = "ui/landing_page/landing_page.xml";
inline constexpr std::string_view kBackgroundPageFile = "ui/background_page/background_page.xml";
inline constexpr std::string_view kMainMenuFile = "ui/main_menu/main_menu.xml";
inline constexpr std::string_view kCreditsPageFile = "ui/credits_page/credits_page.xml";
inline constexpr std::string_view kEndPageFile = "ui/end_page/end_page.xml";
inline constexpr std::string_view kEndGameMenuFile = "ui/end_game_menu/end_game_menu.xml";
inline constexpr std::string_view kProfileListFile = "ui/select_game_menu/select_game_menu.xml";
inline constexpr std::string_view kNewProfileFile = "ui/select_player_menu/select_player_menu.xml";
inline constexpr std::string_view kOptionsFile = "ui/option_menu/option_menu.xml";
inline constexpr std::string_view kDeleteQuestionFile =
    "ui/yes_no_delete_game_menu/yes_no_delete_game_menu.xml";
inline constexpr std::string_view kResolutionQuestionFile =
    "ui/yes_no_confirm_screen_resolution_menu/yes_no_confirm_screen_resolution_menu.xml";
inline constexpr std::string_view kLevelSelectionFile =
    "ui/select_level_menu/select_level_menu.xml";
inline constexpr std::string_view kPlayerEvolutionFile =
    "ui/player_evolution_menu/player_evolution_menu.xml";

// Every interface file the code asks widgets of.
std::span<const Screen> screens();
// The widgets the code asks for in the file; none for a file it asks nothing of.
std::span<const Widget> requiredWidgets(std::string_view file);
// Whether the code may ask the file for a widget of that name: the table lists it there, or it
// holds nothing of the file. The data check holds the game's lookups to it, so that the table
// stays whole.
bool isListed(std::string_view file, std::string_view name);
// Whether an element of that tag makes a widget of the type: the type itself, and a stretched
// image is an image too.
bool isOfType(std::string_view tag, std::string_view type);
// Why the widgets of the file, as its scene builds them (vantrel::ui::readScreen), cannot serve
// the code that asks for them by name: for each widget of the table that none is named, or whose
// last of that name is of another type, the reason, in table order; none when they serve.
std::vector<std::string> unmetWidgets(std::string_view file,
                                      std::span<const vantrel::ui::WidgetElement> widgets);

}  // namespace interface_widgets
