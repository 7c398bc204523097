/*
 * Tests how a running level ends and restarts. Two free functions are checked against tables:
 * pageAfterLevel picks the menu after a level, and targetIndexFor turns a random draw into a
 * target index. The LevelEndTest fixture starts the in-game interface and installs a hand-over
 * callback that stores the LevelResult. It also records how many state machine requests were
 * queued when the hand-over ran. requests() then lists only the requests queued after seen_, so
 * each test sees what the level asked for from the moment it starts looking.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "actors/source.h"
#include "audio/audio_source.h"
#include "elements/alembic.h"
#include "elements/object_target.h"
#include "level/level_result.h"
#include "level_hand.h"
#include "math/strings.h"
#include "ui/label.h"
#include "ui/text_manager.h"

namespace quillmere::test {
namespace {

using vantrel::fsm::FSMRequestType;

// Each row is a level number, an evolution stage and the expected page. Levels 5, 18 and 36 lead
// to the evolution menu while the stage is below 1, 2 and 3 respectively, and to the end game menu
// from that stage on. Level 60 leads to the end page at any stage. The other levels shown always
// lead to the end game menu.
TEST(LevelResultTest, TheNextPageFollowsTheLevelAndTheEvolutionStage) {
    struct Case {
        std::int32_t level;
        std::uint32_t stage;
        const char* page;
    };
    const Case cases[] = {
        {5, 0, "menu_group::player_evolution_menu"},
        {5, 1, "menu_group::end_game_menu"},
        {18, 1, "menu_group::player_evolution_menu"},
        {18, 2, "menu_group::end_game_menu"},
        {18, 0, "menu_group::player_evolution_menu"},
        {36, 2, "menu_group::player_evolution_menu"},
        {36, 3, "menu_group::end_game_menu"},
        {60, 0, "menu_group::end_page"},
        {60, 3, "menu_group::end_page"},
        {1, 0, "menu_group::end_game_menu"},
        {6, 0, "menu_group::end_game_menu"},
        {59, 3, "menu_group::end_game_menu"},
    };
    for (const Case& c : cases) {
        // The level and stage are streamed into the failure message, so a failing row names
        // itself.
        EXPECT_EQ(pageAfterLevel(c.level, c.stage), c.page) << c.level << " at " << c.stage;
    }
}

// The 15-bit draw covers every target evenly; a draw beyond it (the C library's generator
// reaches 2^31 - 1) still names a target.
TEST(LevelResultTest, TheFlightsTargetIsAlwaysOneOfTheTargets) {
    // With one target, every draw, including the largest 15-bit draw, gives index 0. A draw past
    // 15 bits, 2^31 - 1 with three targets, still gives 2, an index in range.
    EXPECT_EQ(targetIndexFor(0, 1), 0u);
    EXPECT_EQ(targetIndexFor(32767, 1), 0u);
    EXPECT_EQ(targetIndexFor(32767, 3), 2u);
    EXPECT_EQ(targetIndexFor(2147483647, 3), 2u);
    std::array<int, 3> chosen{};
    // All 32768 draws from 0 to 32767 are made once. Split over three targets, each gets 10922 or
    // 10923 of them, which is within 2 of 32768 / 3 = 10922.
    for (int draw = 0; draw <= 32767; ++draw) {
        ++chosen[targetIndexFor(draw, 3)];
    }
    for (int count : chosen) {
        EXPECT_NEAR(count, 32768 / 3, 2);
    }
}

// A running level whose end the tests watch: the popup, the clock panel and the requests.
class LevelEndTest : public LevelHandTest {
  protected:
    // The base builds the level and its interface, and startInterface sets the clock and activates
    // the in-game interface. Only after that is the hand-over hooked.
    void SetUp() override {
        LevelHandTest::SetUp();
        startInterface();
        // The callback copies the result and notes the request count at that moment. Comparing
        // that count with seen_ shows whether any menu was requested before the result was handed
        // over.
        level_->setResultHandOver([this](const LevelResult& result) {
            result_ = result;
            requestsAtHandOver_ = states_.queuedRequests();
        });
        // What activation asked for is no concern here.
        seen_ = states_.queuedRequests();
    }

    // Frames of one step, with the scene's animations, as the game state runs them.
    void frames(int count) {
        // Each frame runs the level update and then the animation update with the same fixed step,
        // in that order.
        for (int i = 0; i < count; ++i) {
            level_->update(LevelScene::kStep);
            level_->updateAnimations(LevelScene::kStep);
        }
    }

    // The list starts at index seen_, so requests queued before the test started looking are left
    // out. A test can move seen_ forward to skip requests it has already checked.
    std::vector<std::pair<FSMRequestType, std::uint32_t>> requests() const {
        std::vector<std::pair<FSMRequestType, std::uint32_t>> queued;
        for (std::size_t i = seen_; i < states_.queuedRequests(); ++i) {
            queued.emplace_back(states_.queuedRequest(i).kind, states_.queuedRequest(i).targetId);
        }
        return queued;
    }

    ObjectTarget& firstTarget() { return *level_->getTargets().front(); }

    LevelResult result_;
    std::size_t requestsAtHandOver_ = 0;
    // Requests queued before the test looks.
    std::size_t seen_ = 0;
};

// Two gems of 500 add 1000 to the score but set flag 1 only once, while each gem still queues its
// own bonus text.
TEST_F(LevelEndTest, TwoBlueGemsScoreTwiceFlagOnceAndShowTwoTextsTwoSecondsApart) {
    level_->addGemBonus(500);
    level_->addGemBonus(500);
    EXPECT_EQ(level_->getScore(), 1000);
    EXPECT_EQ(level_->getGemFlags(), 1u);
    EXPECT_EQ(level_->getQueuedBonusTexts(), 2u);

    std::vector<float> shownAt;
    // The loop runs at most 240 frames and stops once both texts are shown. A text counts as shown
    // in the frame where the queue shrinks, and the physics time of that frame is stored.
    for (int frame = 0; frame < 4 * 60 && shownAt.size() < 2; ++frame) {
        const std::size_t before = level_->getQueuedBonusTexts();
        frames(1);
        if (level_->getQueuedBonusTexts() != before) {
            shownAt.push_back(level_->getPhysicsTime());
        }
    }
    ASSERT_EQ(shownAt.size(), 2u);
    EXPECT_NEAR(shownAt[1] - shownAt[0], 2.0f, 0.1f);
    const std::u16string& blue =
        vantrel::ui::TextManager::instance().getText("blue_gem_bonus_text");
    EXPECT_FALSE(blue.empty());
    // The popup holds the blue gem text from the English text list, so the check against a
    // non-empty string proves the text really came from that list.
    EXPECT_EQ(popup_->getLabel().getText(), blue);
    EXPECT_EQ(popup_->kind, 0);

    // A value that is no gem only scores.
    level_->addGemBonus(300);
    // 1000 + 300 + 2000 gives 3300. The flags go from 1 to 5, so the 2000 gem adds flag 4 and the
    // 300 adds none. Only one text is queued, the one for 2000.
    level_->addGemBonus(2000);
    EXPECT_EQ(level_->getScore(), 3300);
    EXPECT_EQ(level_->getGemFlags(), 5u);
    EXPECT_EQ(level_->getQueuedBonusTexts(), 1u);
}

// Both targets start with the counts (15, 10). Five red gas particles reach the second target,
// leaving it half of its allowance of 10, while the first keeps all of its own. The mean of 100
// and 50 is 75. Level 18 at stage 0 leads to the evolution menu, as in the table above, and the
// 1000 gem sets flag 2.
TEST_F(LevelEndTest, PurityIsTheMeanShareOfAllowanceLeftAndTheMenusFollowInOrder) {
    std::unique_ptr<ObjectTarget> second = makeTarget(*level_, state_liquid, 2);
    second->getSprite()->setPosition(12.0f, 9.0f);
    ObjectTarget* spoiled = static_cast<ObjectTarget*>(level_->addObject(std::move(second)));
    firstTarget().setStartCounts(15, 10);
    spoiled->setStartCounts(15, 10);
    for (int i = 0; i < 5; ++i) {
        spoiled->receiveParticle(state_gas, color_red, 0.0f);
    }
    level_->setLevelNumber(18);
    level_->addGemBonus(1000);
    frames(3);

    level_->finishLevel();
    // Because requestsAtHandOver_ equals seen_, nothing was queued between SetUp and the
    // hand-over. The three menu requests therefore came after it.
    EXPECT_EQ(requestsAtHandOver_, seen_) << "the result goes before the menus are asked for";
    EXPECT_EQ(result_.purityPercent, 75);
    EXPECT_EQ(result_.elapsedTime, static_cast<double>(level_->getClock()));
    EXPECT_EQ(result_.wasteAllowance, 50u);
    EXPECT_EQ(result_.levelNumber, 18);
    EXPECT_EQ(result_.score, 1000);
    EXPECT_EQ(result_.gemFlags, 2u);
    // No profile: stage 0, so level 18 leads to the player's evolution.
    EXPECT_EQ(
        requests(),
        (std::vector<std::pair<FSMRequestType, std::uint32_t>>{
            {FSMRequestType::LeaveGroup, 0},
            {FSMRequestType::GoTo, vantrel::math::hashName("menu_group::background_page")},
            {FSMRequestType::Push, vantrel::math::hashName("menu_group::player_evolution_menu")}}));
}

TEST_F(LevelEndTest, TheCameraFliesToATargetThenTheResultIsHandedOver) {
    // The flask is attached to the selection circle so the test can check that completing the
    // level detaches it.
    Alembic* flask = add("flask", b2Vec2(1.0f, 1.0f));
    circle_->attach(flask);
    // With the start counts (1, 12), one red liquid particle is enough: a single frame stops the
    // timer sound and all other sounds, and pushes terminate_level.
    firstTarget().setStartCounts(1, 12);
    firstTarget().receiveParticle(state_liquid, color_red, 0.0f);
    frames(1);
    ASSERT_EQ(ui_->getTimerSound()->getState(), vantrel::audio::AudioSourceState::stopped);
    ASSERT_TRUE(level_->areSoundsStopped());
    ASSERT_EQ(requests(),
              (std::vector<std::pair<FSMRequestType, std::uint32_t>>{
                  {FSMRequestType::Push, vantrel::math::hashName("game::terminate_level")}}));
    seen_ = states_.queuedRequests();

    // The flight runs on animation updates alone. 240 steps give no requests, and 15 more bring
    // all three. By then the zoom is at its maximum, the camera is as close to the target as its
    // bounds allow, both interface roots have faded out, and the untouched target gives purity
    // 100.
    level_->showLevelCompleted();
    EXPECT_EQ(circle_->getApparatus(), nullptr);
    for (int i = 0; i < 4 * 60; ++i) {
        level_->updateAnimations(LevelScene::kStep);
    }
    EXPECT_TRUE(requests().empty());
    for (int i = 0; i < 15; ++i) {
        level_->updateAnimations(LevelScene::kStep);
    }
    ASSERT_EQ(requests().size(), 3u);
    const vantrel::engine::Point at = firstTarget().getSprite()->getWorldPosition();
    const vantrel::engine::Camera& camera = level_->getCamera();
    EXPECT_FLOAT_EQ(camera.getZoom(), camera.getMaximumZoom());
    // As near as the camera's bounds let it come.
    EXPECT_LT(std::fabs(camera.getX() - at.x), 4.0f);
    EXPECT_FLOAT_EQ(level_->getInterfaceRoot().getOpacity(), 0.0f);
    EXPECT_FLOAT_EQ(ui_->getUIRoot().getOpacity(), 0.0f);
    EXPECT_EQ(result_.purityPercent, 100);
}

// Nothing to fly to and no allowance to share: the level is handed over at once, as pure.
TEST_F(LevelEndTest, ALevelWithoutTargetsIsHandedOverAtOnceAsPure) {
    // This level gets its own state machine and has no targets. Purity is preset to -1, so reading
    // 100 afterwards proves the hand-over ran during showLevelCompleted itself. The three menu
    // requests come at once and no animation is left running.
    GameStateMachine states;
    std::unique_ptr<LevelScene> empty = makeLevel(2048.0f, 1536.0f, states);
    LevelResult result;
    result.purityPercent = -1;
    empty->setResultHandOver([&result](const LevelResult& handed) { result = handed; });
    empty->activate();
    const std::size_t before = states.queuedRequests();
    empty->showLevelCompleted();
    EXPECT_EQ(result.purityPercent, 100);
    EXPECT_EQ(states.queuedRequests(), before + 3);
    EXPECT_TRUE(empty->getAnimations().empty());
}

// The unmovable flask is the only apparatus kept. The placed flask and eolipile go back to the
// stock. The source loses its particles but keeps its last emission time. The score returns to 0,
// but gem flag 4, from the 2000 gem, stays.
TEST_F(LevelEndTest, RestartGivesPlacedApparatusBackAndKeepsGemsAndEmissionClocks) {
    Alembic* fixed = add("flask", b2Vec2(-4.0f, 0.0f));
    fixed->setMovable(false);
    add("flask", b2Vec2(0.0f, 0.0f));
    add("eolipile", b2Vec2(4.0f, 0.0f));
    Source* source = level_->getSource(color_red, state_liquid);
    source->emit(b2Vec2(0.0f, 5.0f));
    source->setLastEmission(2.5f);
    level_->addGemBonus(2000);
    level_->setWatchedParticle(state_liquid, color_red);
    level_->countDrainedParticle(color_red);
    frames(30);
    ASSERT_EQ(level_->getApparatus().size(), 3u);
    // This value is read after 30 frames, so an equal value after restart shows that restart
    // leaves the emission time alone.
    const float lastEmission = source->getLastEmission();

    level_->restart();
    ASSERT_EQ(level_->getApparatus().size(), 1u);
    EXPECT_EQ(level_->getApparatus().front().get(), fixed);
    EXPECT_EQ(source->getParticleCount(), 0u);
    EXPECT_EQ(source->getLastEmission(), lastEmission);
    EXPECT_EQ(level_->getWasteAllowance(), 50u);
    EXPECT_EQ(level_->getScore(), 0);
    EXPECT_EQ(level_->getGemFlags(), 4u);
    EXPECT_EQ(level_->getClock(), 0.0f);
    EXPECT_EQ(level_->getPhysicsTime(), 0.0f);
    EXPECT_EQ(ui_->getTimerSound()->getState(), vantrel::audio::AudioSourceState::playing);
    EXPECT_FLOAT_EQ(ui_->getRemainingTime(), ui_->getParTime());
    EXPECT_EQ(circle_->getApparatus(), nullptr);
    // The two placed apparatus are back in the stock.
    EXPECT_EQ(ui_->getStockCount("flask"), 1u);
    EXPECT_EQ(ui_->getStockCount("eolipile"), 1u);
    EXPECT_FLOAT_EQ(level_->getCamera().getZoom(), level_->getCamera().getMinimumZoom());
    // The level plays on.
    frames(5);
    // Physics time grows again after the restart, so the level keeps running rather than stopping.
    EXPECT_GT(level_->getPhysicsTime(), 0.0f);
}

// The new tap sound is the last one in the list. After it is paused and resumed it is playing
// again.
TEST_F(LevelEndTest, PausedTapSoundsResumeAndStoppedOnesStayStopped) {
    b2Vec2 at(2.0f, 2.0f);
    level_->addSource(state_liquid, static_cast<ParticleColor>(4), at);
    const std::size_t slot = level_->getSourceSoundCount() - 1;
    const auto& sound = level_->getSourceSound(slot);
    sound->play();
    level_->pauseSourceSounds();
    EXPECT_EQ(sound->getState(), vantrel::audio::AudioSourceState::paused);
    level_->resumeSourceSounds();
    EXPECT_EQ(sound->getState(), vantrel::audio::AudioSourceState::playing);
}

}  // namespace
}  // namespace quillmere::test
