#include "pages/loading_page_scene.h"

#include <tinyxml.h>

#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "animations/builder.h"
#include "elements/catalog/asking_sources.h"
#include "elements/catalog/level_table.h"
#include "engine/resources/resource_manager.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/graphics_invocation_thread.h"
#include "interface/in_game_ui.h"
#include "interface/level_interface_images.h"
#include "interface/screen_widgets.h"
#include "level/level_builder.h"
#include "level/level_table_file.h"
#include "logging/log.h"
#include "pages/game_control.h"
#include "pages/page_music.h"
#include "pages/pause_menu_scene.h"
#include "profile/save_game.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui_custom/tutorial.h"

namespace tav::scenes {

using vantrel::animation::Builder;
using vantrel::animation::GroupKind;
using vantrel::animation::LinearEase;
using vantrel::engine::makeClassInvocation;
using vantrel::engine::Node;
using vantrel::fsm::FSMRequestType;
using vantrel::ui::Image;

namespace {

constexpr const char* kGame = "game";
constexpr const char* kCogs[] = {"cog_1", "cog_2", "cog_3"};
// The screens shown over a running level, whose images load with it.
constexpr const char* kLevelScreens[] = {InGameUi::kInterfaceFile, PauseMenuScene::kInterfaceFile};
// The pages a finished level leads to: the tally, and the end page after the last level. Judged
// with the level, so that a file they cannot be built from refuses the level before it is played
// instead of ending the game once it is won.
constexpr std::string_view kPagesAfterLevel[] = {interface_widgets::screens_of::endGameMenu.file,
                                                 interface_widgets::screens_of::endPage.file};
// The panel and the text that tell the player the level cannot be played.
constexpr const char* kErrorWidgets[] = {"loading_error", "loading_error_text"};

// The level file of the level's entry in the level table. A table that cannot be read, a level
// it does not list or an entry without a file is refused as the level would be.
std::string levelFilePath(std::int32_t levelNumber) {
    const LevelTableFile table(*vantrel::engine::Engine::instance().getResourceManager());
    const TiXmlElement* entry = table.entry(levelNumber);
    if (entry == nullptr) {
        throw LevelFileError(LevelTableFile::kName,
                             "there is no level " + std::to_string(levelNumber));
    }
    const std::optional<std::string> file = level_table::levelFile(entry->Attribute("filename"));
    if (!file) {
        throw LevelFileError(LevelTableFile::kName,
                             "level " + std::to_string(levelNumber) + " names no \"filename\"");
    }
    return *file;
}

}  // namespace

LoadingPageScene::LoadingPageScene(std::string interfaceFile, FrontEnd& frontEnd, SaveGame& save,
                                   GameControl& game)
    : MenuScene(std::move(interfaceFile), frontEnd),
      save_(save),
      game_(game),
      continue_("continue_button", {{"cog_1", 360.0f}, {"cog_2", 360.0f}, {"cog_3", -360.0f}}) {}

void LoadingPageScene::activate() {
    MenuScene::activate();
    ready_ = false;
    failure_.clear();
    // A level still held (built, never played) goes before the new one is built: its release
    // empties the object tables that every level shares, the new level's entries included.
    game_.setLevel({});
    loading_.start(std::make_unique<vantrel::engine::GraphicsInvocationThread>(
        makeClassInvocation(this, &LoadingPageScene::loadLevel)));

    // Handlers are bound now but answer nothing until the button is enabled.
    bindButton(continue_, this, &LoadingPageScene::onTap).setEnabled(false);
    centerCogs({kCogs[0], kCogs[1], kCogs[2]});
    for (const char* cog : kCogs) {
        image(cog).setOpacity(0.0f);
    }
    for (const char* shown : kErrorWidgets) {
        widget(shown).setOpacity(0.0f);
    }
    widgetOf<ui_custom::Tutorial>("tutorial_container").loadForLevel(levelNumber);
    fadeIn(0.5f);
}

void LoadingPageScene::deactivate() {
    loading_.wait();
    MenuScene::deactivate();
}

void LoadingPageScene::update(double dt) {
    MenuScene::update(dt);
    if (!ready_ && loading_.pollReady()) {
        ready_ = true;
        showReady();
    }
}

void LoadingPageScene::loadLevel() {
    try {
        buildLevel();
    } catch (const std::exception& error) {
        // Nothing may leave the loading thread: the page reports it on the engine thread.
        failure_ = error.what();
    }
}

void LoadingPageScene::buildLevel() {
    LevelBuilder::Level level = LevelBuilder::loadFromFile(
        levelFilePath(levelNumber), vantrel::engine::Engine::instance().getResourceManager(),
        frontEnd().requests);
    level.scene->setLevelNumber(levelNumber);
    level.scene->setWatchedParticle(static_cast<ParticleState>(rareState),
                                    static_cast<ParticleColor>(rareColor));
    level.interfaceImages = loadLevelInterfaceImages(*level.scene, kLevelScreens);
    for (const std::string_view page : kPagesAfterLevel) {
        screenWidgets(std::string(page));
    }
    game_.setLevel(std::move(level));
    // Kept in memory: the next write of the save, by another page, stores them.
    save_.currentLevel = levelNumber;
    save_.rareState = rareState;
    save_.rareColor = rareColor;
}

void LoadingPageScene::showReady() {
    if (levelFailed()) {
        VANTREL_LOG(logERROR) << "Level " << levelNumber << " cannot be played: " << failure_;
        widget("tutorial_container").setOpacity(0.0f);
        for (const char* shown : kErrorWidgets) {
            widget(shown).setOpacity(1.0f);
        }
    }
    Builder cogs(GroupKind::parallel);
    for (const char* cog : kCogs) {
        cogs.animate<Image, LinearEase, Node::property_opacity_>(&image(cog), 1.0f, 0.5f);
    }
    vantrel::ui::Button& go = button("continue_button");
    go.setHoverSoundEnabled(true);
    go.setOpacity(0.0f);
    go.setEnabled(true);
    addAnimation(cogs.build());
}

void LoadingPageScene::onTap() {
    button("continue_button").setEnabled(false);
    fadeOut(0.5f, makeClassInvocation(this, &LoadingPageScene::onContinue));
}

void LoadingPageScene::onContinue() {
    if (!levelFailed()) {
        pauseMainMusic();
        post(kGame, FSMRequestType::Change);
        return;
    }
    post(kLevelList, FSMRequestType::Change);
}

}  // namespace tav::scenes
