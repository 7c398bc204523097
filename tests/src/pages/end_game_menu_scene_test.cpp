#include "pages/end_game_menu_scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "elements/catalog/interface_widgets.h"
#include "engine/resources/resource_error.h"
#include "fsm/fsm.h"
#include "input/input_event.h"
#include "level/level_table_file.h"
#include "math/strings.h"
#include "profile/save_game.h"
#include "src/front_end_fixture.h"
#include "states/game_fsm.h"
#include "support/unreadable_files.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/interface_elements.h"
#include "ui/ui_style_archive.h"
#include "ui_custom/number_stripe.h"
#include "ui_custom/tav_widgets_factory.h"

namespace tav::test {
namespace {

using scenes::EndGameMenuScene;
using ui_custom::NumberStripe;
using vantrel::engine::Point;

// The tally on a 1280 x 1024 screen, larger than the 1024 x 768 design, built alone.
class EndGameMenuTest : public FrontEndTest {
  protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        vantrel::ui::UIStyleArchive& archive = vantrel::ui::UIStyleArchive::instance();
        archive.setDesignSize(1024.0f, 768.0f);
        archive.setCustomFactory(std::make_unique<ui_custom::TavWidgetsFactory>());
        vantrel::platform::currentDisplayMode = {.width = 1280.0f, .height = 1024.0f};
        save_->read();
        ASSERT_TRUE(save_->createProfile(1));
        save_->currentLevel = 1;
    }

    static void advance(vantrel::ui::UIScene& scene, double seconds) {
        for (; seconds > 1e-9; seconds -= 1.0 / 60.0) {
            const double dt = std::min(seconds, 1.0 / 60.0);
            scene.updateAnimations(dt);
            scene.update(dt);
        }
    }

    static NumberStripe& stripe(EndGameMenuScene& page, const char* name) {
        return dynamic_cast<NumberStripe&>(page.widget(name));
    }

    // The save as the next start of the game reads it.
    SaveGameProfile storedProfile() const { return storedSave().profiles[0]; }

    GameFSM fsm_;
    FrontEnd frontEnd_{fsm_, recordingServices()};
};

TEST_F(EndGameMenuTest, TheLevelIsBookedBeforeTheCountUpWhichEndsAtTheScore) {
    EndGameMenuScene page("ui/end_game_menu/end_game_menu.xml", frontEnd_, *save_);
    // Level 1 has a par time of 90 s: 9.5 s is within a third, gold.
    page.recordLevelResult({.purityPercent = 70,
                            .elapsedTime = 9.5,
                            .wasteAllowance = 10,
                            .levelNumber = 1,
                            .score = 500});
    page.activate();

    const int score = 1100 + 3000 + 700 + 400 + 500;
    EXPECT_EQ(page.tally().score, score);
    const SaveGameProfile stored = storedProfile();
    EXPECT_EQ(stored.reachedLevel, 2);
    EXPECT_EQ(stored.levels[0].bestScore, score);
    EXPECT_EQ(stored.levels[0].timeMedal, scenes::medal_gold);
    EXPECT_EQ(stored.levels[0].purityMedal, scenes::medal_silver);
    EXPECT_EQ(stored.levels[0].particleLossMedal, scenes::medal_bronze);

    // The medals wait out of sight; the bars run across the whole screen.
    EXPECT_EQ(page.image("time_bonus_gold_medal").getOpacity(), 0.0f);
    auto& bar = dynamic_cast<vantrel::ui::StretchedImage&>(page.widget("structure_02_c"));
    EXPECT_EQ(bar.getWidth(), 1280.0f);
    EXPECT_EQ(bar.getWorldPosition().x, 0.0f);

    const Point silverHome = page.image("purity_bonus_silver_medal").getPosition();
    advance(page, 5.0);
    EXPECT_EQ(stripe(page, "number_stripe_total").currentValue(), score);
    EXPECT_TRUE(stripe(page, "number_stripe_total").isDone());
    EXPECT_EQ(stripe(page, "number_stipe_time_bonus").currentValue(), 3000);
    EXPECT_EQ(stripe(page, "number_stipe_purity_bonus").currentValue(), 700);
    EXPECT_EQ(stripe(page, "number_stripe_particle_loss").currentValue(), 400);
    EXPECT_EQ(stripe(page, "number_stripe_gem_bonus").currentValue(), 500);
    EXPECT_EQ(stripe(page, "number_stipe_base_points").currentValue(), 1100);
    // Silver purity slid home; the gold not earned stays to the right, opaque.
    EXPECT_EQ(page.image("purity_bonus_silver_medal").getPosition(), silverHome);
    EXPECT_EQ(page.image("purity_bonus_gold_medal").getOpacity(), 1.0f);
    EXPECT_GT(page.image("purity_bonus_gold_medal").getPosition().x, silverHome.x + 600.0f);
    // Gold: all three time medals are home.
    EXPECT_EQ(page.image("time_bonus_gold_medal").getPosition().x,
              page.image("time_bonus_silver_medal").getPosition().x + 40.0f);

    vantrel::input::InputEvent press{.type = vantrel::input::kPointerBegan, .x = 5.0f, .y = 5.0f};
    EXPECT_FALSE(page.consumesEvent(&press, nullptr)) << "the background page sees every event";
    page.deactivate();
}

// A widget of another kind than the page works with is refused in the words of the widget table,
// by which the loading page and the data check judge the file: the type the table gives it.
TEST_F(EndGameMenuTest, AWidgetOfAnotherKindIsRefusedWithTheTablesType) {
    const std::string file(interface_widgets::kEndGameMenuFile);
    std::ifstream in(std::filesystem::path(QUILLMERE_DATA_DIR) / file, std::ios::binary);
    const std::string built((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::filesystem::path spoilt = root_ / "Quillmere" / "en" / file;
    std::filesystem::create_directories(spoilt.parent_path());
    for (const std::string_view name : {"structure_02_a", "number_stipe_base_points"}) {
        SCOPED_TRACE(name);
        // The widget's element turned into a label, found before the game's file.
        std::string text = built;
        const std::size_t element = text.rfind('<', text.find("name=\"" + std::string(name)));
        text.replace(element + 1, text.find(' ', element) - element - 1, "label");
        std::ofstream(spoilt, std::ios::binary | std::ios::trunc) << text;
        const auto listed = std::ranges::find(interface_widgets::requiredWidgets(file), name,
                                              &interface_widgets::Widget::name);
        ASSERT_FALSE(listed->type.empty());

        EndGameMenuScene page(file, frontEnd_, *save_);
        std::string refusal;
        try {
            page.activate();
        } catch (const vantrel::engine::ResourceError& error) {
            refusal = error.what();
        }
        EXPECT_EQ(refusal, vantrel::ui::interfaceFileReason(
                               file, vantrel::ui::wrongKindReason(name, listed->type)));
        page.deactivate();
    }
}

// A level the table has no entry for ran against the default par time of 100 s, and the tally
// scores it by the same: 30 s is within a third of it.
TEST_F(EndGameMenuTest, ALevelWithoutAnEntryIsScoredByTheParTimeItRanAgainst) {
    EndGameMenuScene page("ui/end_game_menu/end_game_menu.xml", frontEnd_, *save_);
    page.recordLevelResult({.purityPercent = 0,
                            .elapsedTime = 30.0,
                            .wasteAllowance = 0,
                            .levelNumber = 150,
                            .score = 0});
    EXPECT_EQ(page.tally().timeMedal, scenes::medal_gold);
    EXPECT_EQ(page.tally().timeBonus, 3000);
}

// The level table, read for the par time, can no longer be read once the level is won: the game
// ends on it, with the win booked, all but the time bonus that only the table's par time gives.
TEST_F(EndGameMenuTest, ALevelTableThatCannotBeReadAnyMoreLeavesTheWinBooked) {
    const std::filesystem::path table = root_ / "Quillmere" / "en" / LevelTableFile::kName;
    std::filesystem::create_directories(table.parent_path());
    std::filesystem::copy_file(std::filesystem::path(QUILLMERE_DATA_DIR) / LevelTableFile::kName,
                               table);
    EndGameMenuScene page("ui/end_game_menu/end_game_menu.xml", frontEnd_, *save_);
    {
        const vantrel::test::UnreadableFiles unreadable({table});
        EXPECT_THAT(
            [&] {
                page.recordLevelResult({.purityPercent = 70,
                                        .elapsedTime = 9.5,
                                        .wasteAllowance = 10,
                                        .levelNumber = 1,
                                        .score = 500});
            },
            testing::ThrowsMessage<vantrel::engine::ResourceError>(
                testing::HasSubstr(LevelTableFile::kName)));
    }
    const SaveGameProfile stored = storedProfile();
    EXPECT_EQ(stored.reachedLevel, 2);
    EXPECT_EQ(stored.levels[0].bestScore, 1100 + 700 + 400 + 500);
    EXPECT_EQ(stored.levels[0].timeMedal, scenes::medal_none);
    EXPECT_EQ(stored.levels[0].purityMedal, scenes::medal_silver);
    EXPECT_EQ(stored.levels[0].particleLossMedal, scenes::medal_bronze);
}

TEST_F(EndGameMenuTest, AWorseReplayKeepsTheBests) {
    EndGameMenuScene page("ui/end_game_menu/end_game_menu.xml", frontEnd_, *save_);
    page.recordLevelResult({.purityPercent = 100,
                            .elapsedTime = 10.0,
                            .wasteAllowance = 50,
                            .levelNumber = 1,
                            .score = 0});
    page.activate();
    page.deactivate();
    const std::int32_t best = page.tally().score;

    page.recordLevelResult({.purityPercent = 0,
                            .elapsedTime = 10.0,
                            .wasteAllowance = 0,
                            .levelNumber = 1,
                            .score = 0});
    page.activate();
    page.deactivate();
    EXPECT_EQ(storedProfile().levels[0].bestScore, best);
    EXPECT_EQ(storedProfile().reachedLevel, 2);
}

TEST_F(EndGameMenuTest, RetryHandsTheSavedLevelToTheLoadingPageAndContinueResumesTheMusic) {
    struct Way {
        const char* button;
        const char* target;
    };
    auto& audio = vantrel::audio::AudioSystem::instance();
    for (const Way& way : {Way{"retry_bt", "menu_group::loading_page"},
                           Way{"continue_bt", "menu_group::select_level_menu"}}) {
        SCOPED_TRACE(way.button);
        // The game's machine reads the save as at start-up.
        FSM game(*save_, recordingServices());
        ASSERT_TRUE(save_->createProfile(1));
        save_->options.musicVolume = 0.4f;
        save_->currentLevel = 3;
        save_->rareState = 1;
        save_->rareColor = 4;
        EndGameMenuScene& page = pageScene<EndGameMenuScene>(game, "menu_group::end_game_menu");
        page.recordLevelResult({.purityPercent = 50,
                                .elapsedTime = 40.0,
                                .wasteAllowance = 20,
                                .levelNumber = 3,
                                .score = 0});
        page.activate();
        // At once, during the count-up.
        const Point at = page.button(way.button).getWorldPosition();
        vantrel::input::InputEvent press{
            .type = vantrel::input::kPointerBegan, .x = at.x + 8.0f, .y = at.y + 8.0f};
        vantrel::input::InputEvent tap = press;
        tap.type = vantrel::input::kTap;
        page.handleInputEvent(&press);
        page.handleInputEvent(&tap);
        advance(page, 0.45);
        EXPECT_EQ(game.queuedRequests(), 0u) << "the page fades out first";
        advance(page, 0.1);
        ASSERT_EQ(game.queuedRequests(), 1u);
        EXPECT_EQ(game.queuedRequest(0).kind, vantrel::fsm::FSMRequestType::Change);
        EXPECT_EQ(game.queuedRequest(0).targetId, vantrel::math::hashName(way.target));
        if (way.button == std::string_view("retry_bt")) {
            // The same level again, with the particle the save holds for it.
            const scenes::LoadingPageScene& loading = game.menuGroup().loadingPage().scene();
            EXPECT_EQ(loading.levelNumber, 3);
            EXPECT_EQ(loading.rareState, 1);
            EXPECT_EQ(loading.rareColor, 4);
        } else {
            ASSERT_NE(audio.getMusicSource(), nullptr);
            EXPECT_EQ(audio.getMusicSource()->getName(), "audio/music/main_theme.wav");
            EXPECT_EQ(audio.getMusicSource()->getState(),
                      vantrel::audio::AudioSourceState::playing);
            EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.4f);
        }
        page.deactivate();
    }
}

}  // namespace
}  // namespace tav::test
