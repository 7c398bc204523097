/*
 * Builds the landing, splash, background, end and credits pages directly on frontEnd_, outside any
 * state machine. Tests drive them with activate, handleInputEvent, updateAnimations,
 * runUpdateCallbacks and update. The screen is 1280 x 1024 against a 1024 x 768 design, so a
 * centred page sits 128 px in on each axis, and whatever covers the whole screen shows up in
 * screenCovers. Requests the pages post pile up in fsm_'s queue, which these tests never process,
 * so counts keep growing across the pages of one test.
 */
#include <gtest/gtest.h>

#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "fsm/fsm.h"
#include "fsm/ui_scene_state.h"
#include "graphics/texture.h"
#include "input/input_event.h"
#include "math/strings.h"
#include "pages/background_page.h"
#include "pages/credits_scene.h"
#include "pages/end_page_scene.h"
#include "pages/landing_page_scene.h"
#include "pages/splash_screen_scene.h"
#include "src/front_end_fixture.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/scroll_container.h"
#include "ui/ui_root.h"
#include "ui/ui_style_archive.h"

namespace tav::test {
namespace {

using vantrel::engine::Point;
using vantrel::ui::StretchedImage;

// Pages on a 1280 x 1024 screen, larger than the 1024 x 768 design, built alone.
class PageFrameTest : public FrontEndTest {
  protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // The design size and display mode are set before any test builds a page. The static hover
        // sound is shared by every Button.
        vantrel::ui::UIStyleArchive::instance().setDesignSize(1024.0f, 768.0f);
        vantrel::platform::currentDisplayMode = {.width = 1280.0f, .height = 1024.0f};
        auto& audio = vantrel::audio::AudioSystem::instance();
        vantrel::ui::Button::hoverSound =
            audio.createSource("audio/sfx/ui/cog.wav", true, 0.3f, {});
    }

    // The nodes the page laid over the whole screen itself.
    static std::vector<StretchedImage*> screenCovers(vantrel::ui::UIScene& scene) {
        std::vector<StretchedImage*> covers;
        // Only direct children of the UI root count, and only at exactly 1280 x 1024 on the world
        // origin.
        for (auto* node = scene.getUIRoot().getFirstChild(); node != nullptr;
             node = node->getNextSibling()) {
            auto* image = dynamic_cast<StretchedImage*>(node);
            if (image != nullptr && image->getWidth() == 1280.0f && image->getHeight() == 1024.0f &&
                image->getWorldPosition() == Point{0.0f, 0.0f}) {
                covers.push_back(image);
            }
        }
        return covers;
    }

    // Frame by frame: a fade that a completion starts begins in the frame after.
    static void advance(vantrel::ui::UIScene& scene, double seconds) {
        // Takes whole 1/60 s steps, then one shorter step for the rest: 3.39 s gives 203 steps and
        // one of about 0.0067 s. The 1e-9 bound stops a rounding residue from adding an extra
        // step.
        for (; seconds > 1e-9; seconds -= 1.0 / 60.0) {
            scene.updateAnimations(std::min(seconds, 1.0 / 60.0));
        }
    }

    GameFSM fsm_;
    FrontEnd frontEnd_{fsm_, recordingServices()};
};

TEST_F(PageFrameTest, TheLandingPageCoversTheScreenAndKeepsItsWidgetsCentred) {
    scenes::LandingPageScene landing("ui/landing_page/landing_page.xml", frontEnd_);
    landing.activate();
    // Both (1280 - 1024) / 2 and (1024 - 768) / 2 give 128.
    EXPECT_EQ(landing.getUIRoot().getPosition(), (Point{128.0f, 128.0f}));
    const auto covers = screenCovers(landing);
    ASSERT_EQ(covers.size(), 1u);
    // The cover is drawn at the depth of the file's black image, which stays hidden.
    EXPECT_EQ(covers[0]->getZ(), landing.image("black_screen_stretch").getZ());
    EXPECT_EQ(covers[0]->getOpacity(), 1.0f);
    EXPECT_EQ(landing.image("black_screen_stretch").getOpacity(), 0.0f);

    // Leaving the button while its highlight still fades in hides the highlight at once.
    auto& button = landing.button("continue_button");
    const Point at = button.getWorldPosition();
    vantrel::input::InputEvent hover{.type = vantrel::input::kHover, .x = at.x + 5, .y = at.y + 5};
    landing.handleInputEvent(&hover);
    landing.updateAnimations(0.1);
    EXPECT_GT(landing.image("continue_button_hover").getOpacity(), 0.0f);
    const float turned = landing.image("cog_2").getAngle();
    EXPECT_NEAR(turned, -36.0f, 0.01f) << "cog_2 turns backwards, 360 degrees a second";
    // Hovering at the origin, off the button, ends the hover.
    hover.x = 0.0f;
    hover.y = 0.0f;
    landing.handleInputEvent(&hover);
    EXPECT_EQ(landing.image("continue_button_hover").getOpacity(), 0.0f);
    // Half a second later the cog has not moved, so it turns only while the button is hovered.
    landing.updateAnimations(0.5);
    EXPECT_EQ(landing.image("cog_2").getAngle(), turned);

    // A fresh entry stands the cogs where the file puts them.
    landing.deactivate();
    landing.activate();
    EXPECT_EQ(landing.image("cog_2").getAngle(), 0.0f);
    // A second activation still leaves a single cover, not one per activation.
    EXPECT_EQ(screenCovers(landing).size(), 1u);
    landing.deactivate();
}

TEST_F(PageFrameTest, OnlyTheStudioScreenShowsTheDistributorsLogoCentredOnWhite) {
    scenes::SplashScreenScene publisher(scenes::SplashScreenScene::kPublisherFile, frontEnd_);
    publisher.activate();
    // The publisher screen posts its request between 3.39 s and 3.41 s.
    advance(publisher, 3.39);
    EXPECT_EQ(fsm_.queuedRequests(), 0u);
    advance(publisher, 0.02);
    EXPECT_EQ(fsm_.queuedRequests(), 1u);
    EXPECT_TRUE(screenCovers(publisher).empty());
    publisher.deactivate();

    scenes::SplashScreenScene studio("ui/pelorin_screen/pelorin_screen.xml", frontEnd_);
    studio.activate();
    // The queue is never processed, so the count still holds only the publisher's request.
    advance(studio, 3.41);
    EXPECT_EQ(fsm_.queuedRequests(), 1u) << "nothing requested yet";
    const auto covers = screenCovers(studio);
    ASSERT_EQ(covers.size(), 1u);
    ASSERT_EQ(covers[0]->getChildCount(), 1u);
    auto* logo = dynamic_cast<vantrel::ui::Image*>(covers[0]->getFirstChild());
    ASSERT_NE(logo, nullptr);
    // The point 640, 512 is the middle of 1280 x 1024; with the anchor at half the width, the logo
    // is centred there.
    EXPECT_EQ(logo->getWorldPosition(), (Point{640.0f, 512.0f}));
    EXPECT_EQ(logo->getAnchorX(), logo->getTexture()->imageWidth * 0.5f);
    EXPECT_EQ(studio.image("pelorin_bg").getOpacity(), 0.0f);
    // Nothing new is queued by 6.78 s in total; by 6.83 s two more requests are queued.
    advance(studio, 3.37);
    EXPECT_EQ(fsm_.queuedRequests(), 1u);
    advance(studio, 0.05);
    EXPECT_EQ(fsm_.queuedRequests(), 3u) << "background page, then the landing page";
    studio.deactivate();
}

TEST_F(PageFrameTest, TheBackgroundPageNeverConsumesAnEvent) {
    scenes::BackgroundPage background("ui/background_page/background_page.xml", frontEnd_);
    background.activate();
    EXPECT_EQ(background.image("bg").getOpacity(), 0.0f) << "drawn stretched instead";
    // Four kinds of event, none of which the page may consume.
    for (const std::uint32_t type : {vantrel::input::kTap, vantrel::input::kPointerBegan,
                                     vantrel::input::kKey, vantrel::input::kHover}) {
        vantrel::input::InputEvent event{.type = type};
        background.handleInputEvent(&event);
        EXPECT_FALSE(background.consumesEvent(&event, nullptr)) << type;
    }
    background.deactivate();
}

TEST_F(PageFrameTest, TheEndPagesMusicFollowsThePagesOpacity) {
    auto& audio = vantrel::audio::AudioSystem::instance();
    // Main music is started first, to show that entering the end page pauses it.
    audio.playMusic("audio/music/main_theme.wav");
    scenes::EndPageScene end("ui/end_page/end_page.xml", frontEnd_);
    end.activate();
    EXPECT_EQ(audio.getMusicSource()->getState(), vantrel::audio::AudioSourceState::paused);
    ASSERT_NE(end.music(), nullptr);
    EXPECT_EQ(end.music()->getName(), "audio/sfx/ui/credits_music.wav");
    EXPECT_TRUE(end.music()->isLooping());
    // Three frames of 0.1 s; after each, volume and root opacity agree, reaching about 0.6.
    for (int frame = 0; frame < 3; ++frame) {
        end.updateAnimations(0.1);
        end.update(0.1);
        EXPECT_FLOAT_EQ(end.music()->getVolume(), end.getUIRoot().getOpacity());
    }
    EXPECT_NEAR(end.music()->getVolume(), 0.6f, 0.01f);
    end.deactivate();
    EXPECT_EQ(end.music()->getState(), vantrel::audio::AudioSourceState::stopped);
}

TEST_F(PageFrameTest, TheEndPagesButtonFadesPageAndMusicOutIntoTheTally) {
    scenes::EndPageScene end("ui/end_page/end_page.xml", frontEnd_);
    end.activate();
    const auto frame = [&](double dt) {
        end.updateAnimations(dt);
        end.update(dt);
    };
    for (int i = 0; i < 40; ++i) {
        frame(1.0 / 60.0);
    }
    const Point at = end.button("continue_button").getWorldPosition();
    // A press, then a tap, 8 px into the button, sent straight to the scene.
    vantrel::input::InputEvent press{
        .type = vantrel::input::kPointerBegan, .x = at.x + 8.0f, .y = at.y + 8.0f};
    vantrel::input::InputEvent tap = press;
    tap.type = vantrel::input::kTap;
    end.handleInputEvent(&press);
    end.handleInputEvent(&tap);
    EXPECT_TRUE(end.consumesEvent(&tap, nullptr)) << "nothing beneath sees the page's events";

    // The fade out lasts 0.5 s: half volume and no request at 0.25 s, then silence and one change
    // request at 0.5 s.
    frame(0.25);
    EXPECT_NEAR(end.music()->getVolume(), 0.5f, 0.01f);
    EXPECT_EQ(fsm_.queuedRequests(), 0u);
    frame(0.25);
    EXPECT_EQ(end.music()->getVolume(), 0.0f);
    ASSERT_EQ(fsm_.queuedRequests(), 1u);
    EXPECT_EQ(fsm_.queuedRequest(0).kind, vantrel::fsm::FSMRequestType::Change);
    EXPECT_EQ(fsm_.queuedRequest(0).targetId, vantrel::math::hashName("menu_group::end_game_menu"));
    EXPECT_EQ(end.music()->getState(), vantrel::audio::AudioSourceState::playing)
        << "until the page is left";
    end.deactivate();
    EXPECT_EQ(end.music()->getState(), vantrel::audio::AudioSourceState::stopped);
}

TEST_F(PageFrameTest, TheCreditsRollToTheirMusicUntilAPressFadesBothOut) {
    auto& audio = vantrel::audio::AudioSystem::instance();
    audio.playMusic("audio/music/main_theme.wav");
    scenes::CreditsScene credits("ui/credits_page/credits_page.xml", frontEnd_);
    credits.activate();
    EXPECT_EQ(audio.getMusicSource()->getState(), vantrel::audio::AudioSourceState::paused);
    ASSERT_NE(credits.window(), nullptr);
    EXPECT_EQ(credits.window()->getWorldPosition(), credits.image("container").getWorldPosition());
    EXPECT_EQ(credits.image("container").getOpacity(), 0.0f);

    const auto frame = [&](double dt) {
        credits.updateAnimations(dt);
        credits.runUpdateCallbacks(dt);
        credits.update(dt);
    };
    // The music rises with the page over 2 s; the credits stand still for the first second.
    for (int i = 0; i < 60; ++i) {
        frame(1.0 / 60.0);
        EXPECT_FLOAT_EQ(credits.music()->getVolume(), credits.getUIRoot().getOpacity());
    }
    // After one second the volume is halfway and the credits have not moved yet.
    EXPECT_NEAR(credits.music()->getVolume(), 0.5f, 0.01f);
    EXPECT_EQ(credits.window()->getScrollPosition(), 0.0f);
    for (int i = 0; i < 60; ++i) {
        frame(1.0 / 60.0);
    }
    EXPECT_NEAR(credits.music()->getVolume(), 1.0f, 0.01f);
    // The second second scrolls them about 50 units.
    EXPECT_NEAR(credits.window()->getScrollPosition(), 50.0f, 1.0f) << "50 units a second";

    // Keys and hovers do nothing; a press starts the 1 s fade of page and music.
    for (const std::uint32_t type :
         {vantrel::input::kKey, vantrel::input::kHover, vantrel::input::kPointerBegan}) {
        vantrel::input::InputEvent event{.type = type, .x = 500.0f, .y = 400.0f};
        credits.handleInputEvent(&event);
        EXPECT_FALSE(credits.consumesEvent(&event, nullptr)) << type;
    }
    // The press started a 1 s fade. After 0.5 s the volume is half; after 1 s there is one
    // request, the credits music is stopped and the main music plays again, all before
    // deactivation.
    frame(0.5);
    EXPECT_NEAR(credits.music()->getVolume(), 0.5f, 0.01f);
    EXPECT_EQ(fsm_.queuedRequests(), 0u);
    frame(0.5);
    EXPECT_EQ(fsm_.queuedRequests(), 1u);
    EXPECT_EQ(credits.music()->getState(), vantrel::audio::AudioSourceState::stopped);
    EXPECT_EQ(audio.getMusicSource()->getState(), vantrel::audio::AudioSourceState::playing)
        << "the main music again";
    credits.deactivate();
}

}  // namespace
}  // namespace tav::test
