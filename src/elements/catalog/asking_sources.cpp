#include "elements/catalog/asking_sources.h"

#include <string>

namespace interface_widgets {
namespace {

using namespace screens_of;

constexpr AskingSource allSources[] = {
    inGameUi,
    pauseMenu,
    loadingPage,
    studioScreen,
    landingPage,
    backgroundPage,
    mainMenu,
    creditsPage,
    endPage,
    endGameMenu,
    profileList,
    newProfile,
    options,
    deleteQuestion,
    resolutionQuestion,
    levelSelection,
    playerEvolution,
    // The level selection's detail panel and its strip of plates.
    {"src/pages/level_detail_panel.cpp", kLevelSelectionFile},
    {"src/pages/level_strip.cpp", kLevelSelectionFile},
    // The bar of a volume slider's level, which these two pages show.
    {"src/pages/menu_scene.cpp", kOptionsFile},
    {"src/pages/menu_scene.cpp", kPauseMenuFile},
};

}  // namespace

std::span<const AskingSource> askingSources() {
    return allSources;
}

std::vector<std::string_view> filesAskedBy(std::string_view source) {
    std::vector<std::string_view> files;
    for (const AskingSource& asking : allSources) {
        if (source == asking.source || source.ends_with("/" + std::string(asking.source))) {
            files.push_back(asking.file);
        }
    }
    return files;
}

}  // namespace interface_widgets
