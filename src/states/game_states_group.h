#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fsm/scene_group.h"
#include "fsm/scene_group_substate.h"
#include "interface/in_game_ui.h"
#include "interface/level_interface.h"
#include "level/level_builder.h"
#include "level/level_scene.h"
#include "pages/front_end.h"
#include "pages/game_control.h"
#include "pages/pause_menu_scene.h"

class SaveGame;

namespace tav::states {

// "game::play": the level at the bottom of "game". It runs the level only while nothing lies
// over it; the in-level interface above it runs the level itself.
class PlaySubstate final : public vantrel::fsm::SceneGroupSubstate<LevelScene> {
  public:
    explicit PlaySubstate(vantrel::fsm::SceneGroup<LevelScene>& owner);

    void update() override;
    // The level sees what the states above let through; it never stops an event.
    bool handleEvent(vantrel::input::InputEvent* event) override;
    void draw() override;
};

// "game::terminate_level": every target is full. The level's completion animations play, but
// neither its simulation nor its clock and end test run, so it cannot end twice.
class TerminateLevelSubstate final : public vantrel::fsm::SceneGroupSubstate<LevelScene> {
  public:
    explicit TerminateLevelSubstate(vantrel::fsm::SceneGroup<LevelScene>& owner);

    // Starts the level's completion sequence, whose end reports the result and asks for the
    // next page.
    void enter() override;
    void update() override;
    bool handleEvent(vantrel::input::InputEvent* event) override;
    // The level and its interface are drawn by the states beneath.
    void draw() override {}
};

// "game": owns the level the loading page built from its entry until its exit. Over the level
// at the bottom ("game::play") the in-level interface runs it ("game::in_game_ui"); the pause
// menu over that freezes it ("game::pause_menu"); "game::terminate_level" plays its end.
class GameStatesGroup final : public vantrel::fsm::SceneGroup<LevelScene>,
                              public scenes::GameControl {
  public:
    using InGameUiSubstate = vantrel::fsm::SceneGroupUISubscene<LevelScene, InGameUi, 1>;
    using PauseMenuSubstate =
        vantrel::fsm::SceneGroupUISubscene<LevelScene, scenes::PauseMenuScene, 0>;

    // The level hands its end's result to `handOver` before it asks for the page after it; the
    // save decides the evolution pages and keeps the volumes the pause menu sets. The save and
    // what the hand-over reaches outlive the group.
    GameStatesGroup(FrontEnd& frontEnd, SaveGame& save, LevelScene::ResultHandOver handOver);
    // A level still held goes before the interface it refers to.
    ~GameStatesGroup() override;

    // The level gets its interface, starts, then the interface is placed and stocked.
    void enter() override;
    // Every substate leaves, the level and its interface are destroyed, then the textures only
    // they used go.
    void exit() override;

    // From the loading job, before "game" is asked for: the level, the player's stock and the
    // interface's images, in place of a level still held.
    void setLevel(LevelBuilder::Level level) override;
    // For the pause menu, while a level is held.
    void resumeInterface() override;
    void restartLevel() override;
    const std::vector<std::string>& stock() const { return stock_; }

    PlaySubstate& play() { return play_; }
    InGameUiSubstate& inGameUi() { return inGameUi_; }
    PauseMenuSubstate& pauseMenu() { return pauseMenu_; }
    TerminateLevelSubstate& terminateLevel() { return terminateLevel_; }
    // While "game" is active.
    LevelInterface* levelInterface() { return levelInterface_ ? &*levelInterface_ : nullptr; }

  private:
    SaveGame& save_;
    LevelScene::ResultHandOver handOver_;
    PlaySubstate play_;
    InGameUiSubstate inGameUi_;
    PauseMenuSubstate pauseMenu_;
    TerminateLevelSubstate terminateLevel_;
    std::vector<std::string> stock_;
    std::vector<std::shared_ptr<vantrel::graphics::Texture>> interfaceImages_;
    std::optional<LevelInterface> levelInterface_;
};

}  // namespace tav::states
