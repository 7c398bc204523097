#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "elements/catalog/interface_widgets.h"

// Which of the game's sources asks which interface file for widgets by name: the game builds each
// screen's scene on the file named here, and the data check holds what each source asks for to
// the table's widgets of the files it asks (interface_widgets::isListed).
namespace interface_widgets {

// A source, by its path from the project's root, that asks the file for widgets by name.
struct AskingSource {
    std::string_view source;
    std::string_view file;
};

// The screens' scenes, each on its file.
namespace screens_of {
inline constexpr AskingSource inGameUi{"src/interface/in_game_ui.cpp", kInGameUiFile};
inline constexpr AskingSource pauseMenu{"src/pages/pause_menu_scene.cpp", kPauseMenuFile};
inline constexpr AskingSource loadingPage{"src/pages/loading_page_scene.cpp", kLoadingPageFile};
// The publisher's logo, the other splash screen, asks for nothing.
inline constexpr AskingSource studioScreen{"src/pages/splash_screen_scene.cpp", kStudioScreenFile};
inline constexpr AskingSource landingPage{"src/pages/landing_page_scene.cpp", kLandingPageFile};
inline constexpr AskingSource backgroundPage{"src/pages/background_page.cpp", kBackgroundPageFile};
inline constexpr AskingSource mainMenu{"src/pages/main_menu_scene.cpp", kMainMenuFile};
inline constexpr AskingSource creditsPage{"src/pages/credits_scene.cpp", kCreditsPageFile};
inline constexpr AskingSource endPage{"src/pages/end_page_scene.cpp", kEndPageFile};
inline constexpr AskingSource endGameMenu{"src/pages/end_game_menu_scene.cpp", kEndGameMenuFile};
inline constexpr AskingSource profileList{"src/pages/select_game_menu_scene.cpp", kProfileListFile};
inline constexpr AskingSource newProfile{"src/pages/select_player_menu_scene.cpp", kNewProfileFile};
inline constexpr AskingSource options{"src/pages/option_menu_scene.cpp", kOptionsFile};
inline constexpr AskingSource deleteQuestion{"src/pages/yes_no_scene.cpp", kDeleteQuestionFile};
inline constexpr AskingSource resolutionQuestion{"src/pages/yes_no_scene.cpp",
                                                 kResolutionQuestionFile};
inline constexpr AskingSource levelSelection{"src/pages/select_level_menu_scene.cpp",
                                             kLevelSelectionFile};
inline constexpr AskingSource playerEvolution{"src/pages/player_evolution_menu_scene.cpp",
                                              kPlayerEvolutionFile};
}  // namespace screens_of

// Every source that asks for widgets by name, once for each file it asks: the screens' scenes,
// and the parts that work for them.
std::span<const AskingSource> askingSources();

// The files that the source asks for widgets by name, in table order; none for a source the
// table does not hold. A path that ends in "/" and a source of the table is that source.
std::vector<std::string_view> filesAskedBy(std::string_view source);

}  // namespace interface_widgets
