#pragma once

#include <span>
#include <string_view>

// The widgets that the game's code asks for by name in its interface files, with the element
// type each must have: the game judges a level's screens by them on the loading page, and the
// data check requires them of the data.
namespace interface_widgets {

struct Widget {
    std::string_view name;
    // The element type the code treats it as; empty when any widget does.
    std::string_view type;
};

struct Screen {
    std::string_view file;
    std::span<const Widget> widgets;
};

inline constexpr std::string_view kInGameUiFile = "ui/ingame_ui/ingame_ui.xml";
inline constexpr std::string_view kPauseMenuFile = "ui/pause_menu/pause_menu.xml";
inline constexpr std::string_view kLoadingPageFile = "ui/loading_page/loading_page.xml";

// Every interface file the code asks widgets of.
std::span<const Screen> screens();
// The widgets the code asks for in the file; none for a file it asks nothing of.
std::span<const Widget> requiredWidgets(std::string_view file);
// Whether the code may ask the file for a widget of that name: the table lists it there, or it
// holds nothing of the file. The game's lookups hold to it, so that the table stays whole.
bool isListed(std::string_view file, std::string_view name);
// Whether an element of that tag makes a widget of the type: the type itself, and a stretched
// image is an image too.
bool isOfType(std::string_view tag, std::string_view type);

}  // namespace interface_widgets
