/*
 * The main menu page: at activation each button is bound to its tap handler and the twelve cogs
 * are centred before the page fades in. Play pushes the profile list over this page, so the menu
 * stays beneath it. Options and credits first fade the page out from its current opacity and only
 * then change state, replacing the menu. Quit and the Escape key both ask the front end's services
 * to quit, and consumesEvent returns false for every event.
 */
#include "pages/main_menu_scene.h"

#include "input/input_event.h"
#include "ui/button.h"

namespace tav::scenes {

using vantrel::engine::makeClassInvocation;
using vantrel::fsm::FSMRequestType;

namespace {

constexpr const char* kProfileList = "menu_group::select_game_menu";
constexpr const char* kOptions = "menu_group::option_menu";
constexpr const char* kCredits = "menu_group::credits_page";

}  // namespace

// Each pair is a cog and its turn in degrees a second; quit has no cogs, so its hover only fades
// its highlight in.
MainMenuScene::MainMenuScene(std::string interfaceFile, FrontEnd& frontEnd)
    : MenuScene(std::move(interfaceFile), frontEnd),
      play_("play_game_bt",
            {{"cog_01", -360.0f}, {"cog_03", 360.0f}, {"cog_05", -360.0f}, {"cog_06", 360.0f}}),
      options_("option_bt", {{"cog_07", 360.0f},
                             {"cog_08", -360.0f},
                             {"cog_10", 360.0f},
                             {"cog_09", -360.0f},
                             {"cog_02", 360.0f}}),
      credits_("credits_bt", {{"cog_11", 360.0f}, {"cog_12", -360.0f}}),
      quit_("quit_bt", {}) {}

void MainMenuScene::activate() {
    MenuScene::activate();
    // These three share one binding with a hover sound; quit is bound on its own, without a click
    // sound.
    const std::pair<ButtonHover*, void (MainMenuScene::*)()> buttons[] = {
        {&play_, &MainMenuScene::playTapped},
        {&options_, &MainMenuScene::optionsTapped},
        {&credits_, &MainMenuScene::creditsTapped},
    };
    for (const auto& [hover, tapped] : buttons) {
        bindButton(*hover, this, tapped).setHoverSoundEnabled(true);
    }
    bindButton(quit_, this, &MainMenuScene::quitTapped).setClickSoundEnabled(false);
    // All twelve cogs are centred, cog_04 among them, though no button turns it.
    centerCogs({"cog_01", "cog_02", "cog_03", "cog_04", "cog_05", "cog_06", "cog_07", "cog_08",
                "cog_09", "cog_10", "cog_11", "cog_12"});
    fadeIn(0.5f);
}

void MainMenuScene::handleInputEvent(vantrel::input::InputEvent* event) {
    MenuScene::handleInputEvent(event);
    // The base handler runs first; Escape then quits whatever it did.
    if (vantrel::input::isEscapeKey(*event)) {
        quitTapped();
    }
}

bool MainMenuScene::consumesEvent(const vantrel::input::InputEvent*, vantrel::engine::Node*) const {
    return false;
}

void MainMenuScene::playTapped() {
    // Push rather than Change: the profile list goes over the menu, which stays beneath it without
    // fading.
    post(kProfileList, FSMRequestType::Push);
}

void MainMenuScene::optionsTapped() {
    // The fade starts from the opacity the page has now, so a tap during the fade-in does not jump
    // it to full opacity first.
    fadeOutFromHere(0.5f, makeClassInvocation(this, &MainMenuScene::showOptions));
}

void MainMenuScene::creditsTapped() {
    fadeOutFromHere(0.5f, makeClassInvocation(this, &MainMenuScene::showCredits));
}

void MainMenuScene::quitTapped() {
    frontEnd().services.quit();
}

void MainMenuScene::showOptions() {
    post(kOptions, FSMRequestType::Change);
}

void MainMenuScene::showCredits() {
    post(kCredits, FSMRequestType::Change);
}

}  // namespace tav::scenes
