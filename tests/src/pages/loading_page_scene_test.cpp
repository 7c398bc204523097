#include "pages/loading_page_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_lock.h"
#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "fsm/fsm.h"
#include "fsm/ui_scene_state.h"
#include "input/input_event.h"
#include "math/strings.h"
#include "pages/page_music.h"
#include "platform/linux/opengl_view.h"
#include "profile/save_game.h"
#include "src/front_end_fixture.h"
#include "states/game_fsm.h"
#include "states/game_states_group.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui_custom/tutorial.h"

namespace tav::test {
namespace {

using scenes::LoadingPageScene;
using vantrel::fsm::FSMRequestType;

constexpr auto kBlue = static_cast<ParticleColor>(4);
constexpr auto kPurple = static_cast<ParticleColor>(5);

// The loading page in a menu group of its own, over the game's data, with the loader's shared
// OpenGL context. The page hands its levels to a "game" group of the test's, while a stand-in
// takes the group's place in the tree, so that no level starts. The test steps the page and
// carries out the requests itself.
class LoadingPageTest : public FrontEndTest {
  protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        save_->read();
        preparePages();
        vantrel::audio::AudioSystem::instance().playMusic(scenes::kMainMusic);
        auto& view = vantrel::platform::OpenGLView::instance();
        view.attach(view.mainContext(), window_->sharedContext());

        game_.emplace(frontEnd_, *save_, LevelScene::ResultHandOver{});
        page_.emplace("menu_group::loading_page", "ui/loading_page/loading_page.xml", frontEnd_,
                      *save_, *game_);
        for (vantrel::fsm::GameState* state : std::initializer_list<vantrel::fsm::GameState*>{
                 &background_, &levelList_, &*page_, &gameStandIn_}) {
            menu_.addState(state);
        }
        fsm_.root().addState(&menu_);
        fsm_.enterRoot();
        fsm_.postRequest("menu_group::background_page", FSMRequestType::Change);
        fsm_.processRequests();
    }
    void TearDown() override {
        fsm_.popAll();
        page_.reset();
        game_.reset();
        auto& view = vantrel::platform::OpenGLView::instance();
        view.attach(view.mainContext(), nullptr);
        FrontEndTest::TearDown();
    }

    LoadingPageScene& page() { return page_->scene(); }

    // As the level list or the tally asks for the page.
    void open(std::int32_t level, std::uint8_t state, std::uint8_t colour) {
        page().levelNumber = level;
        page().rareState = state;
        page().rareColor = colour;
        fsm_.postRequest("menu_group::loading_page", FSMRequestType::Push);
        fsm_.processRequests();
    }
    // Carries out the requests the page made, then back to the background alone, as the level
    // or the level list leaves.
    void close() {
        fsm_.postPopRequest(FSMRequestType::Pop);
        fsm_.processRequests();
    }

    // One frame of 1/60 s of the page; the requests it made are queued, not carried out.
    void step() {
        page().updateAnimations(1.0 / 60.0);
        page().runUpdateCallbacks(1.0 / 60.0);
        page().update(1.0 / 60.0);
    }
    // Frames until continue answers (the job has been seen to end); false after a long while.
    bool stepUntilReady() {
        for (int frame = 0; frame < 60 * 600; ++frame) {
            step();
            if (continueButton().isEnabled()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // The requests posted while the page runs for the time, in order.
    std::vector<std::string> requestsWithin(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame) {
            step();
        }
        std::vector<std::string> made;
        for (std::size_t i = 0; i < fsm_.queuedRequests(); ++i) {
            const vantrel::fsm::FSMRequest& request = fsm_.queuedRequest(i);
            const char* kind = request.kind == FSMRequestType::Change ? "change " : "other ";
            for (const char* name : {"game", "menu_group::select_level_menu"}) {
                if (request.targetId == vantrel::math::hashName(name)) {
                    made.push_back(kind + std::string(name));
                }
            }
        }
        return made;
    }

    vantrel::ui::Button& continueButton() { return page().button("continue_button"); }
    // A press and a release on the continue button, through the machine.
    void tapContinue() {
        const auto at = continueButton().getWorldPosition();
        vantrel::input::InputEvent press{
            .type = vantrel::input::kPointerBegan, .x = at.x + 20.0f, .y = at.y + 20.0f};
        fsm_.handleEvent(press);
        vantrel::input::InputEvent release = press;
        release.type = vantrel::input::kPointerEnded;
        fsm_.handleEvent(release);
    }
    float opacityOf(const char* name) { return page().widget(name).getOpacity(); }
    static bool musicPlaying() {
        return vantrel::audio::AudioSystem::instance().getMusicSource()->getState() ==
               vantrel::audio::AudioSourceState::playing;
    }

    // A data file of the test's own, found before the game's through the language folder.
    void writeData(const std::string& name, const std::string& contents) {
        const auto path = root_ / "Quillmere" / "en" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
    }

    GameFSM fsm_;
    FrontEnd frontEnd_{fsm_, recordingServices()};
    vantrel::fsm::GameGroup menu_{"menu_group"};
    vantrel::fsm::GameState background_{"menu_group::background_page"};
    vantrel::fsm::GameState levelList_{"menu_group::select_level_menu"};
    vantrel::fsm::GameState gameStandIn_{"game"};
    // Made once the save exists.
    std::optional<states::GameStatesGroup> game_;
    std::optional<vantrel::fsm::UISceneState<LoadingPageScene>> page_;
};

TEST_F(LoadingPageTest, ContinueAnswersFromTheFirstUpdateAfterTheLevelIsBuilt) {
    {
        // The loader stops at the level's first sound while the test holds the audio lock.
        std::unique_lock audio(vantrel::audio::audioMutex());
        open(1, state_liquid, color_red);
        EXPECT_FALSE(continueButton().isEnabled());
        for (const char* hidden :
             {"continue_button", "continue_button_hover", "cog_1", "cog_2", "cog_3"}) {
            EXPECT_EQ(opacityOf(hidden), 0.0f) << hidden;
        }
        for (int frame = 0; frame < 30; ++frame) {
            step();
        }
        EXPECT_FALSE(continueButton().isEnabled());
        EXPECT_EQ(game_->scene(), nullptr);
        // A tap while the level is built does nothing.
        tapContinue();
        EXPECT_TRUE(requestsWithin(1.0).empty());
        EXPECT_EQ(page().getUIRoot().getOpacity(), 1.0f);
    }
    ASSERT_TRUE(stepUntilReady());
    // Everything the job wrote is there in the frame continue starts to answer.
    ASSERT_NE(game_->scene(), nullptr);
    EXPECT_EQ(game_->scene()->getLevelNumber(), 1);
    EXPECT_EQ(save_->currentLevel, 1);
    EXPECT_FALSE(page().levelFailed());
    EXPECT_EQ(opacityOf("continue_button"), 0.0f);
    // The cogs appear over half a second.
    requestsWithin(0.25);
    EXPECT_NEAR(opacityOf("cog_1"), 0.5f, 0.05f);
    requestsWithin(0.3);
    for (const char* cog : {"cog_1", "cog_2", "cog_3"}) {
        EXPECT_EQ(opacityOf(cog), 1.0f) << cog;
    }
}

TEST_F(LoadingPageTest, TheBuiltLevelGoesToTheGameGroupAndTheSaveOnlyInMemory) {
    const SaveGameRecord before = storedSave();
    open(2, state_gas, kPurple);
    ASSERT_TRUE(stepUntilReady());
    LevelScene* level = game_->scene();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getLevelNumber(), 2);
    EXPECT_EQ(level->getWatchedState(), state_gas);
    EXPECT_EQ(level->getWatchedColor(), kPurple);
    EXPECT_EQ(game_->stock(),
              (std::vector<std::string>{"electro_charger_red", "electro_charger_purple",
                                        "electro_charger_cyan"}));
    EXPECT_EQ(save_->currentLevel, 2);
    EXPECT_EQ(save_->rareState, state_gas);
    EXPECT_EQ(save_->rareColor, kPurple);
    const SaveGameRecord after = storedSave();
    EXPECT_EQ(after.currentLevel, before.currentLevel);
    EXPECT_EQ(after.rareState, before.rareState);
    EXPECT_EQ(after.rareColor, before.rareColor);

    // The music plays on until the fade after the tap has ended; a second tap meanwhile asks
    // for nothing more.
    tapContinue();
    EXPECT_TRUE(requestsWithin(0.25).empty());
    tapContinue();
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(requestsWithin(0.3), std::vector<std::string>{"change game"});
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(page().getUIRoot().getOpacity(), 0.0f);

    // A retry builds a new level in place of the one still held.
    close();
    ASSERT_EQ(menu_.stackCount(), 1);
    vantrel::audio::AudioSystem::instance().getMusicSource()->play();
    open(1, state_liquid, kBlue);
    ASSERT_TRUE(stepUntilReady());
    ASSERT_NE(game_->scene(), nullptr);
    EXPECT_EQ(game_->scene()->getLevelNumber(), 1);
    EXPECT_EQ(game_->stock(), std::vector<std::string>{"electro_charger_blue"});
    EXPECT_EQ(save_->currentLevel, 1);
    EXPECT_EQ(save_->rareColor, kBlue);
}

TEST_F(LoadingPageTest, ALevelThatCannotBeBuiltLeadsBackToTheLevelListWithAMessage) {
    const std::string level = R"(<level filename="level_01.level" partime="30"/>)";
    struct Case {
        const char* what;
        std::string table;
        std::int32_t levelNumber;
    };
    const Case cases[] = {
        {"a table that is not XML", "<levels><level", 1},
        {"a table without a root element", "<?xml version=\"1.0\"?>", 1},
        {"a table without entries", "<levels/>", 1},
        {"a level past the table's end", "<levels>" + level + "</levels>", 2},
        {"level 0", "<levels>" + level + "</levels>", 0},
        {"an entry without a file", "<levels><level partime=\"30\"/></levels>", 1},
        {"a missing level file", "<levels><level filename=\"nowhere.level\"/></levels>", 1},
        {"a damaged level file", "<levels><level filename=\"broken.level\"/></levels>", 1},
    };
    writeData("levels/broken.level", std::string("\x00\x01garbage", 9));
    const std::int32_t levelBefore = save_->currentLevel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeData("config/levels.xml", c.table);
        open(c.levelNumber, state_liquid, color_red);
        ASSERT_TRUE(stepUntilReady());
        EXPECT_TRUE(page().levelFailed());
        EXPECT_EQ(game_->scene(), nullptr);
        EXPECT_EQ(save_->currentLevel, levelBefore);
        // The message stands where the hint was.
        EXPECT_EQ(opacityOf("loading_error"), 1.0f);
        EXPECT_EQ(opacityOf("loading_error_text"), 1.0f);
        EXPECT_EQ(opacityOf("tutorial_container"), 0.0f);

        tapContinue();
        EXPECT_EQ(requestsWithin(0.6),
                  std::vector<std::string>{"change menu_group::select_level_menu"});
        EXPECT_TRUE(musicPlaying()) << "the level list keeps the music";
        close();
    }
}

// An image shown only in play, by a screen over the level or by the level's interface, is read
// with the level: one that cannot be loaded refuses the level here, not in play.
TEST_F(LoadingPageTest, ALevelWhoseInterfaceShowsAnImageThatCannotBeLoadedIsRefused) {
    for (const char* image :
         {"ui/pause_menu/pause_panel.png", "ui_custom/rare_icon/liquid_red_rare.png"}) {
        SCOPED_TRACE(image);
        writeData(image, "not an image");
        open(1, state_liquid, color_red);
        ASSERT_TRUE(stepUntilReady());
        EXPECT_TRUE(page().levelFailed());
        EXPECT_EQ(game_->scene(), nullptr);
        EXPECT_EQ(opacityOf("loading_error"), 1.0f);
        close();
        std::filesystem::remove(root_ / "Quillmere" / "en" / image);
    }
}

// What a screen over the level, or a page the level leads to, needs of its file is judged with
// the level: a file that cannot be read, a widget the code asks for missing (a widget inside an
// element of no widget type is dropped with it) or of another type, and an image widget without
// a texture each refuse the level here with the reason, not in play nor once it is won; so does
// a stock icon that cannot be loaded.
TEST_F(LoadingPageTest, ALevelWhoseScreensCouldNotBeShownIsRefusedWithTheReason) {
    const std::string pauseMenu = "ui/pause_menu/pause_menu.xml";
    const std::string inGame = "ui/ingame_ui/ingame_ui.xml";
    const std::string tally = "ui/end_game_menu/end_game_menu.xml";
    const std::string endPage = "ui/end_page/end_page.xml";
    const auto edited = [](const std::string& file, const std::string& from,
                           const std::string& to) {
        std::ifstream in(std::filesystem::path(QUILLMERE_DATA_DIR) / file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        std::string file;
        std::string contents;
        std::string reason;
    };
    const Case cases[] = {
        {pauseMenu, edited(pauseMenu, "", "").substr(0, 300),
         "Interface file en/" + pauseMenu +
             " is malformed: Error parsing Element. (line 6, column 35)"},
        {pauseMenu, edited(pauseMenu, R"(name="cog_04")", R"(name="cog_05")"),
         "Interface file " + pauseMenu + ": there is no widget \"cog_04\""},
        {pauseMenu,
         edited(pauseMenu, R"(<button name="resume_bt")",
                R"(<frame><button name="resume_bt"/></frame><button)"),
         "Interface file " + pauseMenu + ": there is no widget \"resume_bt\""},
        {pauseMenu,
         edited(pauseMenu, R"(<slider name="effects_volume_slider")",
                R"(<image name="effects_volume_slider")"),
         "Interface file " + pauseMenu +
             ": the widget \"effects_volume_slider\" on line 22 is not of type <slider>"},
        {inGame, edited(inGame, R"(<button name="pause_button")", R"(<image name="pause_button")"),
         "Interface file " + inGame +
             ": the widget \"pause_button\" on line 15 is not of type <button>"},
        {inGame, edited(inGame, R"(texture="ui/ingame_ui/cog_large.png")", R"(texture="")"),
         "Interface file " + inGame + ": the widget \"cog_01\" on line 10 names no texture"},
        {tally, edited(tally, R"(name="retry_bt")", R"(name="retry")"),
         "Interface file " + tally + ": there is no widget \"retry_bt\""},
        {endPage, edited(endPage, R"(name="continue_button")", R"(name="continue")"),
         "Interface file " + endPage + ": there is no widget \"continue_button\""},
        {"alembics/icons/electro_charger_blue_icon.png", "not an image",
         "levels/level_01.level: object 0: TextureManager::loadTexture(): unknown format for "
         "file "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        writeData(c.file, c.contents);
        testing::internal::CaptureStderr();
        open(1, state_liquid, color_red);
        const bool ready = stepUntilReady();
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(ready);
        EXPECT_TRUE(page().levelFailed());
        EXPECT_EQ(game_->scene(), nullptr);
        EXPECT_NE(log.find("Level 1 cannot be played: " + c.reason), std::string::npos) << log;
        EXPECT_EQ(opacityOf("loading_error"), 1.0f);
        tapContinue();
        EXPECT_EQ(requestsWithin(0.6),
                  std::vector<std::string>{"change menu_group::select_level_menu"});
        close();
        std::filesystem::remove(root_ / "Quillmere" / "en" / c.file);
    }
}

// The page as the game's own tree holds it, reached by request in the running program.
class LoadingPageInTheGameTest : public FrontEndTest {
  protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        auto& view = vantrel::platform::OpenGLView::instance();
        view.attach(view.mainContext(), window_->sharedContext());
    }
    void TearDown() override {
        auto& view = vantrel::platform::OpenGLView::instance();
        view.attach(view.mainContext(), nullptr);
        FrontEndTest::TearDown();
    }
};

TEST_F(LoadingPageInTheGameTest, TheGamesPageHandsItsLevelToTheGameGroupWhichStartsIt) {
    const std::uint32_t pageId = vantrel::math::hashName("menu_group::loading_page");
    bool ready = false;
    bool started = false;
    const auto untilStarted = [&](FSM& fsm, int frame) {
        LoadingPageScene& page = fsm.menuGroup().loadingPage().scene();
        states::GameStatesGroup& game = fsm.menuGroup().game();
        if (frame == 1) {
            page.levelNumber = 3;
            page.rareState = state_solid;
            page.rareColor = kBlue;
            fsm.postRequest("menu_group::loading_page", FSMRequestType::Change);
            return false;
        }
        if (!ready) {
            if (fsm.menuGroup().top()->id() != pageId ||
                !page.button("continue_button").isEnabled()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            }
            ready = true;
            EXPECT_FALSE(page.levelFailed());
            EXPECT_NE(game.scene(), nullptr);
            if (game.scene() != nullptr) {
                EXPECT_EQ(game.scene()->getLevelNumber(), 3);
                EXPECT_EQ(game.scene()->getWatchedState(), state_solid);
                EXPECT_EQ(game.scene()->getWatchedColor(), kBlue);
            }
            EXPECT_EQ(game.stock().size(), 2u);
            EXPECT_EQ(save_->currentLevel, 3);
            const auto at = page.button("continue_button").getWorldPosition();
            queueClick(at.x + 100.0f, at.y + 30.0f);
            return false;
        }
        // After the page's fade, "game" replaces it and the level runs under its interface.
        started = game.inGameUi().isOnTop();
        return started;
    };
    // Frames wait a little while the level is built: enough of them for a slow machine.
    play(untilStarted, 20000);
    EXPECT_TRUE(ready);
    EXPECT_TRUE(started);
}

}  // namespace
}  // namespace tav::test
