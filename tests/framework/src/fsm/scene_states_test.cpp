/*
 * Tests the scene-driving states of the machine (UISceneState, SceneGroup and its substates)
 * against FakeScene, which writes every call it gets into a shared log, so each test compares that
 * log with the exact order of calls it expects. The fixture creates the engine singleton before
 * each test and destroys it after, because the states read the engine's frame delta. Tests that
 * step states by hand expect a delta of 0. Only the test that runs the engine's own loop sees a
 * nonzero one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene_graph/point.h"
#include "engine/scene_graph/scene.h"
#include "framework/src/engine/runtime/scripted_services.h"
#include "fsm/fsm.h"
#include "fsm/scene_group.h"
#include "fsm/scene_group_substate.h"
#include "fsm/ui_scene_state.h"
#include "input/input_event.h"

namespace vantrel::fsm {
namespace {

using Log = std::vector<std::string>;

// A scene that logs what the states ask of it, as "<call> <name>" with the frame delta where
// there is one.
class FakeScene {
  public:
    FakeScene(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    // Logging "destroy <name>" lets a test see the moment a group frees the scene it owns.
    ~FakeScene() { log_.push_back("destroy " + name_); }

    // The value consumesEvent returns; tests flip it to steer what a state's handleEvent reports.
    bool consumes = false;
    // Filled in through setOwner; tests check that a state or group registers itself as the owner
    // of its scene.
    FSMState* owner = nullptr;
    // Keeps the captured pointer handed to consumesEvent, so a test can check that it came from
    // getCapturedWidget.
    const void* lastCaptured = nullptr;
    // Only its address matters: getCapturedWidget returns it, and tests compare lastCaptured
    // against it.
    int capturedMarker = 0;

    void activate() { log_.push_back("activate " + name_); }
    void deactivate() { log_.push_back("deactivate " + name_); }
    void draw() { log_.push_back("draw " + name_); }
    void updateAnimations(double dt) { logStep("animations", dt); }
    void runUpdateCallbacks(double dt) { logStep("callbacks", dt); }
    void update(double dt) { logStep("update", dt); }
    void handleInputEvent(input::InputEvent*) { log_.push_back("input " + name_); }
    bool consumesEvent(const input::InputEvent*, const void* captured) {
        lastCaptured = captured;
        return consumes;
    }
    const void* getCapturedWidget() const { return &capturedMarker; }
    void setOwner(FSMState* state) { owner = state; }

  private:
    // Default stream formatting prints a delta of 0 as "0" and 0.25 as "0.25", which is the form
    // the expected log lines use.
    void logStep(const char* step, double dt) {
        std::ostringstream line;
        line << step << ' ' << name_ << ' ' << dt;
        log_.push_back(line.str());
    }

    Log& log_;
    std::string name_;
};

// The engine whose frame delta the states read; its frames run only where a test runs them.
class SceneStatesTest : public testing::Test {
  protected:
    void SetUp() override {
        // The service log is kept apart from log_, so calls made by the scripted services never
        // mix into the scene log the tests compare.
        engine::Engine::create(std::make_unique<test::ScriptedServices>(serviceLog_), nullptr);
    }
    // Destroying the singleton lets the next test's create start from a fresh engine.
    void TearDown() override { engine::Engine::destroyInstance(); }

    Log serviceLog_;
    Log log_;
};

TEST_F(SceneStatesTest, InterfaceSceneStateDrivesItsScene) {
    // The arguments after the name go to the FakeScene; the check below shows that building the
    // state makes it the scene's owner.
    UISceneState<FakeScene> state("menu_group::main_menu", log_, "main menu");
    EXPECT_EQ(state.scene().owner, &state);

    state.enter();
    EXPECT_TRUE(state.isActive());
    state.update();
    input::InputEvent event;
    state.scene().consumes = true;
    EXPECT_TRUE(state.handleEvent(&event));
    EXPECT_EQ(state.scene().lastCaptured, &state.scene().capturedMarker);
    state.scene().consumes = false;
    EXPECT_FALSE(state.handleEvent(&event));
    state.draw();
    state.exit();
    EXPECT_FALSE(state.isActive());

    // The scene's handleInputEvent runs on both events, whatever consumesEvent says. One update
    // steps animations, then callbacks, then update, each with delta 0.
    EXPECT_EQ(log_, (Log{"activate main menu", "animations main menu 0", "callbacks main menu 0",
                         "update main menu 0", "input main menu", "input main menu",
                         "draw main menu", "deactivate main menu"}));
}

// A machine of one interface state that asks the engine to quit after its second frame.
class TwoFrameMachine final : public FSM<GameState, GameGroup> {
  public:
    // The member menu is constructed before this body runs, so it is complete when the root group
    // takes it.
    explicit TwoFrameMachine(Log& log) : menu("menu", log, "menu") { root().addState(&menu); }

    // This is called once per frame. The second call asks the engine to quit, so run ends after
    // two frames and the log holds two update lines.
    void processRequests() override {
        FSM::processRequests();
        if (++frames_ == 2) {
            engine::Engine::instance().requestQuit();
        }
    }

    UISceneState<FakeScene> menu;

  private:
    int frames_ = 0;
};

// The states see the delta of the frame before theirs.
TEST_F(SceneStatesTest, ScenesStepWithTheEnginesFrameDelta) {
    // Drops the fixture's engine so that one with a custom clock can be created in its place.
    engine::Engine::destroyInstance();
    auto services = std::make_unique<test::ScriptedServices>(serviceLog_);
    // Reading n gives n * 0.25, so consecutive readings are 0.25 apart. The first frame sees 0 and
    // the second sees 0.25.
    services->clock = [](int reading) { return reading * 0.25; };
    engine::Engine& engine = engine::Engine::create(std::move(services), nullptr);
    engine.setStateMachineFactory([this] { return std::make_unique<TwoFrameMachine>(log_); });
    engine.run();

    Log updates;
    // Keeps only the update lines, since the log also holds activate, animation and callback
    // lines.
    std::copy_if(log_.begin(), log_.end(), std::back_inserter(updates),
                 [](const std::string& line) { return line.starts_with("update"); });
    EXPECT_EQ(updates, (Log{"update menu 0", "update menu 0.25"}));
}

// The "game" group of a level: play, the in-level interface over the running level, and the
// pause menu over the standing level.
class LevelGroup final : public SceneGroup<FakeScene> {
  public:
    // The substates take *this and are constructed after the SceneGroup base. The tests below show
    // inGameUi letting the level update beneath it, while pauseMenu stops everything under it.
    explicit LevelGroup(Log& log)
        : SceneGroup("game"),
          play("game::play", *this),
          inGameUi("game::in_game_ui", *this, log, "ui"),
          pauseMenu("game::pause_menu", *this, log, "pause") {
        addState(&play);
        addState(&inGameUi);
        addState(&pauseMenu);
    }

    SceneGroupSubstate<FakeScene> play;
    SceneGroupUISubscene<FakeScene, FakeScene, 1> inGameUi;
    SceneGroupUISubscene<FakeScene, FakeScene, 0> pauseMenu;
};

TEST_F(SceneStatesTest, SceneGroupOwnsItsSceneUntilItExits) {
    LevelGroup group(log_);
    // The group takes ownership of the scene. The raw pointer kept below is used only while the
    // group still holds the scene.
    group.setScene(std::make_unique<FakeScene>(log_, "level"));
    FakeScene* level = group.scene();

    group.enter();
    EXPECT_EQ(level->owner, &group);
    EXPECT_EQ(group.play.scene(), level);
    EXPECT_TRUE(group.play.isActive());
    // Exit deactivates the scene and then destroys it, leaving both the group and play without a
    // scene.
    group.exit();

    EXPECT_EQ(log_, (Log{"activate level", "deactivate level", "destroy level"}));
    EXPECT_EQ(group.scene(), nullptr);
    EXPECT_EQ(group.play.scene(), nullptr);
    EXPECT_FALSE(group.isActive());
}

TEST_F(SceneStatesTest, InterfaceOverTheLevelRunsOnlyOnTop) {
    LevelGroup group(log_);
    group.setScene(std::make_unique<FakeScene>(log_, "level"));
    group.enter();
    group.push(&group.inGameUi);
    // Clearing the log leaves only the calls of the frame under test for the comparison.
    log_.clear();

    group.update();
    EXPECT_EQ(log_, (Log{"animations level 0", "callbacks level 0", "update level 0",
                         "animations ui 0", "callbacks ui 0", "update ui 0"}))
        << "the level runs beneath the in-level interface";

    group.push(&group.pauseMenu);
    log_.clear();
    group.update();
    input::InputEvent event;
    group.handleEvent(&event);
    group.draw();
    // Input reaches the pause scene first and then the interface beneath it, because neither
    // consumes it. Drawing runs bottom-up. The level is neither updated nor drawn.
    EXPECT_EQ(log_, (Log{"animations pause 0", "callbacks pause 0", "update pause 0", "input pause",
                         "input ui", "draw ui", "draw pause"}))
        << "under the pause menu the level and the in-level interface stand still";
}

// A level on the engine's own scene base.
class StandInLevel final : public engine::Scene {
  public:
    StandInLevel(Log& log, bool& destroyed) : log_(log), destroyed_(destroyed) {}
    // The flag outlives the object, so the test can see that exit destroyed the level.
    ~StandInLevel() override { destroyed_ = true; }

    void draw() override { log_.push_back("draw level"); }
    // std::to_string prints six decimals, so the test builds its expected line with
    // std::to_string(0.0) rather than a literal.
    void update(double dt) override { log_.push_back("update level " + std::to_string(dt)); }
    engine::Point screenToWorld(const engine::Point& point) const override { return point; }
    engine::Point worldToScreen(const engine::Point& point) const override { return point; }
    void handleInputEvent(input::InputEvent*) override {}

  private:
    Log& log_;
    bool& destroyed_;
};

TEST_F(SceneStatesTest, GameGroupRunsALevelOnTheSceneBase) {
    SceneGroup<StandInLevel> group("game");
    SceneGroupSubstate<StandInLevel> play("game::play", group);
    SceneGroupUISubscene<StandInLevel, FakeScene, 1> inGameUi("game::in_game_ui", group, log_,
                                                              "ui");
    group.addState(&play);
    group.addState(&inGameUi);
    bool destroyed = false;
    group.setScene(std::make_unique<StandInLevel>(log_, destroyed));
    StandInLevel* level = group.scene();

    group.enter();
    EXPECT_TRUE(level->isActive());
    EXPECT_EQ(level->getOwner(), &group);
    group.push(&inGameUi);
    log_.clear();
    group.update();
    // Only the first line is checked, since the interface's FakeScene also logs during the same
    // update.
    EXPECT_EQ(log_.front(), "update level " + std::to_string(0.0));

    group.exit();
    EXPECT_TRUE(destroyed);
}

using SceneStatesDeathTest = SceneStatesTest;

// Entering a group whose scene was never set must abort with the scene assertion.
TEST_F(SceneStatesDeathTest, SceneGroupNeedsItsScene) {
    LevelGroup group(log_);
    EXPECT_DEATH(group.enter(), "Assertion failed: scene");
}

}  // namespace
}  // namespace vantrel::fsm
