#include <gtest/gtest.h>

#include <cmath>

#include "engine/runtime/engine.h"
#include "engine/scene_graph/point.h"
#include "graphics/texture.h"
#include "input/input_event.h"
#include "src/front_end_fixture.h"
#include "states/game_fsm.h"
#include "ui/button.h"
#include "ui/ui_root.h"

namespace tav::test {
namespace {

using Stack = std::vector<std::string>;

// Seconds on the scripted clock at the end of a frame: one reading a frame, after the one the
// loop takes when it starts.
double timeAt(int frame) {
    return frame / 60.0;
}

// The middle of a widget of the page on top, on the screen.
vantrel::engine::Point middleOf(vantrel::ui::UIScene& scene, std::string_view name) {
    auto* button = dynamic_cast<vantrel::ui::Button*>(scene.getElement(name));
    EXPECT_NE(button, nullptr) << name;
    const vantrel::engine::Point at = button->getWorldPosition();
    return {at.x + button->getTexture()->imageWidth * 0.5f,
            at.y + button->getTexture()->imageHeight * 0.5f};
}

class MenuFlowTest : public FrontEndTest {
  protected:
    // Plays until the stack changes to `stack` and answers the frame at which it did.
    int frameReaching(const Stack& stack, const std::function<void(FSM&, int)>& each = {}) {
        int reached = 0;
        play([&](FSM& fsm, int frame) {
            if (each) {
                each(fsm, frame);
            }
            if (menuStack(fsm) == stack) {
                reached = frame;
            }
            return reached != 0;
        });
        return reached;
    }
};

TEST_F(MenuFlowTest, TheLogosRunTheirTimeWhateverThePlayerDoesThenTheLandingPageOpens) {
    int studio = 0;
    const int landing =
        frameReaching({"background_page", "landing_page"}, [&](FSM& fsm, int frame) {
            if (studio == 0 && menuStack(fsm) == Stack{"pelorin_screen"}) {
                studio = frame;
            }
            // Presses, taps, hovers and Escape in the middle of each logo change nothing.
            if (frame % 100 == 50) {
                queueClick(512.0f, 384.0f);
                queueEvent(vantrel::input::kTap, 512.0f, 384.0f);
                queueEvent(vantrel::input::kHover, 100.0f, 100.0f);
                queueEvent(vantrel::input::kKey, 0.0f, 0.0f, 27);
            }
        });
    // The menu group starts at the end of frame 1; each logo takes 3.4 s, the distributor's too.
    ASSERT_NE(studio, 0);
    ASSERT_NE(landing, 0);
    EXPECT_NEAR(timeAt(studio) - timeAt(1), 3.4, 2.5 / 60.0);
    EXPECT_NEAR(timeAt(landing) - timeAt(1), 10.2, 4.5 / 60.0);
    EXPECT_EQ(quits_, 0);
}

TEST_F(MenuFlowTest, ContinueLeadsToTheMainMenuWhoseQuitAndEscapeEndTheGame) {
    int tapped = 0;
    int menu = 0;
    int escaped = 0;
    play([&](FSM& fsm, int frame) {
        const Stack stack = menuStack(fsm);
        if (tapped == 0 && stack == Stack{"background_page", "landing_page"}) {
            // At once, while the intro still fades in.
            const auto at =
                middleOf(pageScene<scenes::LandingPageScene>(fsm, "menu_group::landing_page"),
                         "continue_button");
            queueClick(at.x, at.y);
            tapped = frame;
        } else if (menu == 0 && stack == Stack{"background_page", "main_menu"}) {
            menu = frame;
            const auto at =
                middleOf(pageScene<scenes::MainMenuScene>(fsm, "menu_group::main_menu"), "quit_bt");
            queueClick(at.x, at.y);
        } else if (menu != 0 && escaped == 0 && frame > menu + 5) {
            queueEvent(vantrel::input::kKey, 0.0f, 0.0f, 27);
            escaped = frame;
        }
        return escaped != 0 && frame > escaped + 1;
    });
    ASSERT_NE(tapped, 0);
    ASSERT_NE(menu, 0);
    // The tap lands in the next frame; the main menu is requested 1.2 s later.
    EXPECT_NEAR(timeAt(menu) - timeAt(tapped + 1), 1.2, 2.5 / 60.0);
    EXPECT_EQ(quits_, 2) << "the quit button, then Escape";
}

}  // namespace
}  // namespace tav::test
