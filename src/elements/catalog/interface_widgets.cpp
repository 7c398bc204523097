#include "elements/catalog/interface_widgets.h"

#include <algorithm>
#include <array>

namespace interface_widgets {
namespace {

constexpr std::string_view image = "image";
constexpr std::string_view button = "button";

constexpr Widget inGameUi[] = {
    {"pause_button", button},
    {"cog_01", image},
    {"cog_02", image},
    {"clock_indicator_bg", {}},
    {"clock_indicator_fg", {}},
    {"clock_background", {}},
    {"clock_forground", {}},
    {"menu_bg", {}},
    {"img_cog", {}},
};

constexpr Widget pauseMenu[] = {
    {"resume_bt", button},
    {"resume_bt_hover", image},
    {"restart_bt", button},
    {"restart_bt_hover", image},
    {"main_menu_bt", button},
    {"main_menu_bt_hover", image},
    {"cog_01", image},
    {"cog_02", image},
    {"cog_03", image},
    {"cog_04", image},
    {"cog_06", image},
    {"cog_07", image},
    {"effects_volume_slider", "slider"},
    {"slider_level", image},
    {"bg", image},
};

constexpr Widget loadingPage[] = {
    {"continue_button", button},
    {"continue_button_hover", image},
    {"cog_1", image},
    {"cog_2", image},
    {"cog_3", image},
    {"loading_error", {}},
    {"loading_error_text", {}},
    {"tutorial_container", "tutorial"},
};

constexpr std::array<Screen, 3> allScreens = {{
    {kInGameUiFile, inGameUi},
    {kPauseMenuFile, pauseMenu},
    {kLoadingPageFile, loadingPage},
}};

}  // namespace

std::span<const Screen> screens() {
    return allScreens;
}

std::span<const Widget> requiredWidgets(std::string_view file) {
    const auto found = std::ranges::find(allScreens, file, &Screen::file);
    return found != allScreens.end() ? found->widgets : std::span<const Widget>();
}

bool isListed(std::string_view file, std::string_view name) {
    const std::span<const Widget> widgets = requiredWidgets(file);
    return widgets.empty() || std::ranges::find(widgets, name, &Widget::name) != widgets.end();
}

bool isOfType(std::string_view tag, std::string_view type) {
    return type.empty() || tag == type || (type == image && tag == "stretchedimage");
}

}  // namespace interface_widgets
