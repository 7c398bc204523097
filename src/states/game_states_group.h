#pragma once

#include "fsm/scene_group.h"
#include "fsm/scene_group_substate.h"
#include "logic/level_builder.h"
#include "scenes/level_scene.h"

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

// "game": owns the level the loading page built from its entry until its exit. The in-level
// interface and the pause menu join the table as their scenes are built.
class GameStatesGroup final : public vantrel::fsm::SceneGroup<LevelScene> {
  public:
    GameStatesGroup();

    // Every substate leaves, the level is destroyed, then the textures only it used go.
    void exit() override;

    // From the loading job, before "game" is asked for: the level and the player's stock, in
    // place of a level still held.
    void setLevel(LevelBuilder::Level level);
    const std::vector<std::string>& stock() const { return stock_; }

    PlaySubstate& play() { return play_; }
    TerminateLevelSubstate& terminateLevel() { return terminateLevel_; }

  private:
    PlaySubstate play_;
    TerminateLevelSubstate terminateLevel_;
    std::vector<std::string> stock_;
};

}  // namespace tav::states
