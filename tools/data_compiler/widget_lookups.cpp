#include "data_compiler/widget_lookups.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "elements/catalog/interface_widgets.h"

namespace quillmere::data {
namespace {

using namespace interface_widgets;

// The interface files of the scenes whose widgets each source of the game asks for.
struct AskingSource {
    std::string_view source;
    std::vector<std::string_view> files;
};

const std::vector<AskingSource>& askingSources() {
    static const std::vector<AskingSource> sources = {
        {"src/interface/in_game_ui.cpp", {kInGameUiFile}},
        {"src/pages/background_page.cpp", {kBackgroundPageFile}},
        {"src/pages/credits_scene.cpp", {kCreditsPageFile}},
        {"src/pages/end_game_menu_scene.cpp", {kEndGameMenuFile}},
        {"src/pages/end_page_scene.cpp", {kEndPageFile}},
        {"src/pages/landing_page_scene.cpp", {kLandingPageFile}},
        {"src/pages/level_detail_panel.cpp", {kLevelSelectionFile}},
        {"src/pages/level_strip.cpp", {kLevelSelectionFile}},
        {"src/pages/loading_page_scene.cpp", {kLoadingPageFile}},
        {"src/pages/main_menu_scene.cpp", {kMainMenuFile}},
        // The bar of a volume slider's level, which these two pages show.
        {"src/pages/menu_scene.cpp", {kOptionsFile, kPauseMenuFile}},
        {"src/pages/option_menu_scene.cpp", {kOptionsFile}},
        {"src/pages/pause_menu_scene.cpp", {kPauseMenuFile}},
        {"src/pages/player_evolution_menu_scene.cpp", {kPlayerEvolutionFile}},
        {"src/pages/select_game_menu_scene.cpp", {kProfileListFile}},
        {"src/pages/select_level_menu_scene.cpp", {kLevelSelectionFile}},
        {"src/pages/select_player_menu_scene.cpp", {kNewProfileFile}},
        // The publisher's logo asks for nothing; the studio's does.
        {"src/pages/splash_screen_scene.cpp", {kStudioScreenFile}},
        {"src/pages/yes_no_scene.cpp", {kDeleteQuestionFile, kResolutionQuestionFile}},
    };
    return sources;
}

}  // namespace

std::optional<std::string> unlistedWidgetFault(const CodeReference& widget) {
    const auto& sources = askingSources();
    // The build scans from the project's root; a source found below another folder is the same.
    const auto asking = std::ranges::find_if(sources, [&](const AskingSource& source) {
        return widget.source == source.source ||
               widget.source.ends_with("/" + std::string(source.source));
    });
    if (asking == sources.end()) {
        return "asks for the widget \"" + widget.name +
               "\" by name, but no interface file is tied to this source in "
               "tools/data_compiler/widget_lookups.cpp";
    }
    for (const std::string_view file : asking->files) {
        if (!isListed(file, widget.name)) {
            return "asks " + std::string(file) + " for the widget \"" + widget.name +
                   "\", which the interface widget table does not list there";
        }
    }
    return std::nullopt;
}

}  // namespace quillmere::data
