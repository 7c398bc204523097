#include "pages/main_menu_scene.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "fsm/fsm.h"
#include "fsm/ui_scene_state.h"
#include "graphics/texture.h"
#include "input/input_event.h"
#include "src/front_end_fixture.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/ui_root.h"

namespace tav::test {
namespace {

using vantrel::fsm::GameGroup;
using vantrel::fsm::GameState;

// The main menu in a group with stand-ins for the pages it leads to.
class MainMenuSceneTest : public FrontEndTest {
  protected:
    // States join the group before the group joins the root, and the menu is entered directly
    // instead of by request, so each test starts on a newly entered menu.
    void SetUp() override {
        FrontEndTest::SetUp();
        preparePages();
        menu_.addState(&background_);
        for (GameState& page : pages_) {
            menu_.addState(&page);
        }
        menu_.addState(&mainMenu_);
        fsm_.root().addState(&menu_);
        fsm_.enterRoot();
        mainMenu_.enter();
    }
    // The menu is exited by hand, to match the enter made by hand, before the machine pops
    // everything.
    void TearDown() override {
        mainMenu_.exit();
        fsm_.popAll();
        FrontEndTest::TearDown();
    }

    scenes::MainMenuScene& scene() { return mainMenu_.scene(); }

    // Hovers at the centre of the button's texture, so the point lies inside the button whatever
    // its size.
    void hoverOver(std::string_view button) {
        auto& widget = scene().button(button);
        const auto at = widget.getWorldPosition();
        hoverAt(at.x + widget.getTexture()->imageWidth * 0.5f,
                at.y + widget.getTexture()->imageHeight * 0.5f);
    }
    void hoverAt(float x, float y) {
        vantrel::input::InputEvent event{.type = vantrel::input::kHover, .x = x, .y = y};
        scene().handleInputEvent(&event);
    }
    // Names below ten are zero-padded: i = 7 gives cog_07, and i = 11 gives cog_11.
    std::map<std::string, float> cogAngles() {
        std::map<std::string, float> angles;
        for (int i = 1; i <= 12; ++i) {
            const std::string name = (i < 10 ? "cog_0" : "cog_") + std::to_string(i);
            angles[name] = scene().image(name).getAngle();
        }
        return angles;
    }

    GameFSM fsm_;
    GameGroup menu_{"menu_group"};
    GameState background_{"menu_group::background_page"};
    std::array<GameState, 3> pages_{GameState{"menu_group::select_game_menu"},
                                    GameState{"menu_group::option_menu"},
                                    GameState{"menu_group::credits_page"}};
    FrontEnd frontEnd_{fsm_, recordingServices()};
    vantrel::fsm::UISceneState<scenes::MainMenuScene> mainMenu_{
        "menu_group::main_menu", "ui/main_menu/main_menu.xml", frontEnd_};
};

// Each entry lists the cogs a button turns and the sense of each turn; quit_bt turns none, so
// hovering it plays no cog sound.
TEST_F(MainMenuSceneTest, EachButtonTurnsItsOwnCogsWhileHovered) {
    const std::map<std::string, std::map<std::string, float>> turns = {
        {"play_game_bt", {{"cog_01", -1}, {"cog_03", 1}, {"cog_05", -1}, {"cog_06", 1}}},
        {"option_bt",
         {{"cog_07", 1}, {"cog_08", -1}, {"cog_10", 1}, {"cog_09", -1}, {"cog_02", 1}}},
        {"credits_bt", {{"cog_11", 1}, {"cog_12", -1}}},
        {"quit_bt", {}},
    };
    for (const auto& [button, cogs] : turns) {
        SCOPED_TRACE(button);
        const auto before = cogAngles();
        hoverOver(button);
        EXPECT_EQ(vantrel::ui::Button::hoverSound->getState() ==
                      vantrel::audio::AudioSourceState::playing,
                  !cogs.empty())
            << "the cog sound plays for buttons with cogs only";
        // The hover image is fully shown after a quarter of a second.
        scene().updateAnimations(0.25);
        EXPECT_FLOAT_EQ(scene().image(button + "_hover").getOpacity(), 1.0f);
        scene().updateAnimations(0.25);
        const auto during = cogAngles();
        for (const auto& [cog, angle] : before) {
            const auto sense = cogs.find(cog);
            // After half a second in all, each listed cog has moved 180 in its own sense, and
            // every other cog is where it started.
            const float expected = angle + (sense != cogs.end() ? sense->second * 180.0f : 0.0f);
            EXPECT_NEAR(during.at(cog), expected, 0.01f) << cog;
        }
        // A point at the origin is off every button, so the hover ends: the hover image hides at
        // once and the sound stops.
        hoverAt(0.0f, 0.0f);
        EXPECT_EQ(scene().image(button + "_hover").getOpacity(), 0.0f);
        EXPECT_NE(vantrel::ui::Button::hoverSound->getState(),
                  vantrel::audio::AudioSourceState::playing);
        scene().updateAnimations(0.5);
        EXPECT_EQ(cogAngles(), during) << "the cogs stop where they are";
    }
}

TEST_F(MainMenuSceneTest, OptionsAndCreditsAreRequestedOnceThePageHasFadedOut) {
    struct Case {
        const char* button;
        const char* page;
    };
    for (const Case& c : {Case{"option_bt", "menu_group::option_menu"},
                          Case{"credits_bt", "menu_group::credits_page"}}) {
        SCOPED_TRACE(c.button);
        // Leaving and entering again restarts the fade-in for each case.
        mainMenu_.exit();
        mainMenu_.enter();
        EXPECT_EQ(scene().getUIRoot().getOpacity(), 0.0f) << "every entry fades in";
        scene().updateAnimations(0.25);
        // The fade-in takes half a second, so 0.25 s lands at half opacity, and the tap below
        // comes mid-fade.
        EXPECT_NEAR(scene().getUIRoot().getOpacity(), 0.5f, 0.01f);
        vantrel::input::InputEvent tap{.type = vantrel::input::kTap};
        const auto at = scene().button(c.button).getWorldPosition();
        tap.x = at.x + 4.0f;
        tap.y = at.y + 4.0f;
        vantrel::input::InputEvent press = tap;
        press.type = vantrel::input::kPointerBegan;
        scene().handleInputEvent(&press);
        scene().handleInputEvent(&tap);
        // At 0.45 s after the tap the page is still fading out and nothing is requested; by 0.55 s
        // it has faded fully and exactly one Change request is queued.
        scene().updateAnimations(0.45);
        EXPECT_GT(scene().getUIRoot().getOpacity(), 0.0f);
        EXPECT_TRUE(queuedRequests(fsm_).empty()) << "the page is left once the fade is over";
        scene().updateAnimations(0.1);
        EXPECT_EQ(scene().getUIRoot().getOpacity(), 0.0f);
        EXPECT_EQ(queuedRequests(fsm_),
                  (std::vector{request(vantrel::fsm::FSMRequestType::Change, c.page)}));
        // Carrying out the request empties the queue before the next case checks it.
        fsm_.processRequests();
    }
}

TEST_F(MainMenuSceneTest, PlayPushesTheProfileListAtOnceAndEscapeQuits) {
    const auto at = scene().button("play_game_bt").getWorldPosition();
    vantrel::input::InputEvent press{
        .type = vantrel::input::kPointerBegan, .x = at.x + 4, .y = at.y + 4};
    vantrel::input::InputEvent release = press;
    release.type = vantrel::input::kPointerEnded;
    scene().handleInputEvent(&press);
    // Play answers the release with a Push at once, without waiting for a fade as options and
    // credits do.
    scene().handleInputEvent(&release);
    EXPECT_EQ(
        queuedRequests(fsm_),
        (std::vector{request(vantrel::fsm::FSMRequestType::Push, "menu_group::select_game_menu")}));

    // A key other than 27 is handled without quitting and, like every event here, is not consumed;
    // once the key is set to 27, Escape, the menu quits exactly once.
    vantrel::input::InputEvent key{.type = vantrel::input::kKey, .key = 13};
    scene().handleInputEvent(&key);
    EXPECT_FALSE(scene().consumesEvent(&key, nullptr)) << "the main menu lets every event through";
    EXPECT_EQ(quits_, 0) << "only Escape quits";
    key.key = 27;
    scene().handleInputEvent(&key);
    EXPECT_EQ(quits_, 1);
}

}  // namespace
}  // namespace tav::test
