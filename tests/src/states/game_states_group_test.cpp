/*
 * Drives GameStatesGroup ("game") over a real level with engine frames on the test's thread. The
 * fixture builds the group with a save and a result callback, hands it a level and enters it under
 * a temporary engine. Each test then runs frames through a scripted state machine whose updates
 * call the group's update. The tests check which sub-state advances the level's clock, physics and
 * per-frame callbacks, which requests ending a level queues, and that exiting clears the scenes of
 * the group and its states.
 */
#include "states/game_states_group.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../elements/apparatus_test_fixture.h"
#include "engine/runtime/engine.h"
#include "framework/src/engine/runtime/scripted_services.h"
#include "framework/src/fsm/recording_state.h"
#include "math/strings.h"
#include "profile/save_game.h"

namespace quillmere::test {
namespace {

using tav::states::GameStatesGroup;
using vantrel::fsm::FSMRequestType;

// Counts the frame time the level's per-frame callbacks receive: the completion sequence runs
// on them and on the level's animations.
class SummingCallback final : public vantrel::engine::ParameterizedInvocation<float> {
  public:
    void invoke(float dt) override { total += dt; }
    float total = 0.0f;
};

// "game" over a real level, driven by engine frames of 1/60 s on the test's thread.
class GameStatesGroupTest : public LevelWithFontsTest {
  protected:
    void SetUp() override {
        LevelWithFontsTest::SetUp();
        save_.emplace(SaveGameServices{.folder = (root_ / "xdg").string() + "/"});
        // The callback copies each level result into result_, which the tally test reads back.
        group_.emplace(frontEnd_, *save_, [this](const LevelResult& result) { result_ = result; });
        group_->setScene(makeLevel());
        // level_ keeps the group's scene so tests can read the level directly.
        level_ = group_->scene();
        // Registered before enter, so the counter sees every delta the level passes to its
        // callbacks.
        level_->addUpdateCallback(callback_);
        // The level's interface loads its images through the engine's resources.
        vantrel::engine::Engine::create(
            std::make_unique<vantrel::test::ScriptedServices>(serviceLog_), resources_);
        group_->enter();
        // This engine lives only for enter; runFrames creates its own for each run.
        vantrel::engine::Engine::destroyInstance();
    }
    void TearDown() override {
        // Skipped when a test has already left the group, as LeavingGameDestroysTheLevel does.
        if (group_->isActive()) {
            group_->exit();
        }
        group_.reset();
        LevelWithFontsTest::TearDown();
    }

    // Runs the frames; the first has no delta, each later one 1/60 s.
    void runFrames(int frames) {
        // Unlike the engine in SetUp, this one is given no resources.
        auto& engine = vantrel::engine::Engine::create(
            std::make_unique<vantrel::test::ScriptedServices>(serviceLog_), nullptr);
        engine.setStateMachineFactory([this, frames, &engine] {
            auto machine = std::make_unique<vantrel::test::ScriptedStateMachine>(serviceLog_);
            // Each engine frame's update goes through the group, so the level advances only as the
            // group's states allow.
            machine->onUpdate = [this](int) { group_->update(); };
            // Quit is asked on frame `frames`; with 7 frames, the first without delta, the level
            // gets 6 × 1/60 s.
            machine->onRequests = [frames, &engine](int frame) {
                if (frame == frames) {
                    engine.requestQuit();
                }
            };
            return machine;
        });
        engine.run();
        vantrel::engine::Engine::destroyInstance();
    }

    // Calls recorded by the scripted services and state machine.
    std::vector<std::string> serviceLog_;
    // Calls recorded by pause_.
    std::vector<std::string> stateLog_;
    // Any state over play; the real pause menu is played through in LevelRunTest.
    vantrel::test::RecordingState pause_{"game::over_play", stateLog_};
    // Front end over the fixture's states_, whose queued requests the tests inspect.
    tav::FrontEnd frontEnd_{states_, {}};
    std::optional<SaveGame> save_;
    LevelResult result_;
    std::optional<GameStatesGroup> group_;
    LevelScene* level_ = nullptr;
    // Shared, so the level's callback list and the test hold the same counter.
    std::shared_ptr<SummingCallback> callback_ = std::make_shared<SummingCallback>();
};

TEST_F(GameStatesGroupTest, PlayOnTopRunsTheLevel) {
    EXPECT_TRUE(group_->play().isOnTop());
    EXPECT_EQ(group_->play().scene(), level_);
    runFrames(7);
    EXPECT_FLOAT_EQ(level_->getClock(), 6.0f / 60.0f);
    EXPECT_GT(level_->getPhysicsTime(), 0.0f);
    EXPECT_FLOAT_EQ(callback_->total, 6.0f / 60.0f);
}

TEST_F(GameStatesGroupTest, AStateOverPlayFreezesClockSimulationAndAnimations) {
    // Four frames first, so the values frozen afterwards are already nonzero.
    runFrames(4);
    const float clock = level_->getClock();
    const float simulated = level_->getPhysicsTime();
    const float animated = callback_->total;

    // A state that stands over the level and never touches it.
    group_->addState(&pause_);
    // pause_ is added to the group before it is pushed over play.
    group_->push(&pause_);
    runFrames(10);
    // Exact equality: no step at all may reach the level during the 10 frames.
    EXPECT_EQ(level_->getClock(), clock);
    EXPECT_EQ(level_->getPhysicsTime(), simulated);
    EXPECT_EQ(callback_->total, animated);
}

TEST_F(GameStatesGroupTest, TheEndingLevelAnimatesButNeitherStepsNorCountsTime) {
    group_->push(&group_->terminateLevel());
    EXPECT_EQ(group_->terminateLevel().scene(), level_);
    runFrames(7);
    EXPECT_EQ(level_->getClock(), 0.0f) << "the end test cannot run a second time";
    EXPECT_EQ(level_->getPhysicsTime(), 0.0f);
    EXPECT_FLOAT_EQ(callback_->total, 6.0f / 60.0f);
}

TEST_F(GameStatesGroupTest, AnEndedLevelWithoutTargetsLeavesForItsTally) {
    // This number must come back in the result handed to the callback.
    level_->setLevelNumber(3);
    const std::size_t before = states_.queuedRequests();
    group_->push(&group_->terminateLevel());
    // push alone, with no frame run, queues the three requests; `before` keeps earlier requests
    // out of the indices.
    ASSERT_EQ(states_.queuedRequests(), before + 3);
    // Requests name their targets by the hashName of the state's name.
    const auto isRequest = [this](std::size_t index, const char* name, FSMRequestType kind) {
        const vantrel::fsm::FSMRequest& request = states_.queuedRequest(index);
        return request.kind == kind && request.targetId == vantrel::math::hashName(name);
    };
    EXPECT_EQ(states_.queuedRequest(before).kind, FSMRequestType::LeaveGroup);
    EXPECT_TRUE(isRequest(before + 1, "menu_group::background_page", FSMRequestType::GoTo));
    EXPECT_TRUE(isRequest(before + 2, "menu_group::end_game_menu", FSMRequestType::Push));
    EXPECT_EQ(result_.levelNumber, 3) << "the group hands the level's result over";
}

TEST_F(GameStatesGroupTest, LeavingGameDestroysTheLevel) {
    group_->push(&group_->terminateLevel());
    // Exits while terminateLevel is on the stack; it must be deactivated too.
    group_->exit();
    EXPECT_EQ(group_->scene(), nullptr);
    EXPECT_EQ(group_->play().scene(), nullptr);
    EXPECT_EQ(group_->terminateLevel().scene(), nullptr);
    EXPECT_FALSE(group_->terminateLevel().isActive());
    EXPECT_FALSE(group_->isActive());
}

}  // namespace
}  // namespace quillmere::test
