/*
 * Checks Button's input handling, hover tracking and construction from interface elements. The
 * ButtonTest fixture puts 20 x 20 buttons under a parent node and binds each button's click and
 * hover callbacks to a Callbacks object that appends to a shared log. It also fills the two static
 * sounds that every Button shares. Tests feed input events straight to fireEvent or call hitTest
 * on the parent, then judge by the log, the pressed and hovered flags, and whether the sounds
 * play. Because the sounds are static, their state carries from one case to the next unless a test
 * stops them.
 */
#include "ui/button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "engine/resources/resource_error.h"
#include "engine/runtime/class_invocation.h"
#include "graphics/texture.h"
#include "input/input_event.h"
#include "ui/ui_scene.h"
#include "ui/ui_style.h"
#include "ui_test_fixture.h"

namespace vantrel::ui {
namespace {

using Log = std::vector<std::string>;

// What a scene would store in its buttons: a click and the hover changes, written to a log.
class Callbacks {
  public:
    explicit Callbacks(Log& log) : log_(log) {}
    void click() { log_.push_back("click"); }
    void enter() { log_.push_back("enter"); }
    void leave() { log_.push_back("leave"); }

    void attachTo(Button& button) {
        // Each invocation keeps this pointer, so the Callbacks must outlive every button it is
        // attached to; the fixture's callbacks_ lasts the whole test.
        button.setOnClick(engine::makeClassInvocation<Callbacks>(this, &Callbacks::click));
        button.setOnHoverEnter(engine::makeClassInvocation<Callbacks>(this, &Callbacks::enter));
        button.setOnHoverLeave(engine::makeClassInvocation<Callbacks>(this, &Callbacks::leave));
    }

  private:
    Log& log_;
};

bool isPlaying(const std::shared_ptr<audio::AudioSource>& sound) {
    return sound->getState() == audio::AudioSourceState::playing;
}

// Buttons of 20 x 20 at (10, 10) under a parent at (5, 5), so their rectangles run from
// (15, 15) to (35, 35). The shared sounds come from an audio system without a device, which
// keeps the sources' states as a real one does.
class ButtonTest : public test::UIDrawTest {
  protected:
    void SetUp() override {
        UIDrawTest::SetUp();
        // If the base setup failed fatally, nothing more is built on it.
        if (HasFatalFailure()) {
            return;
        }
        audio::AudioSystem& audio = audio::AudioSystem::createInstance(resources_, "no device");
        Button::clickSound = audio.createSource("audio/sfx/ui/button_click.wav", false, 1.0f, {});
        Button::hoverSound = audio.createSource("audio/sfx/ui/cog.wav", true, 0.3f, {});
        texture_ = solidTexture(0xFFFFFFFFu, 20, 20);
        parent_.setPosition(5.0f, 5.0f);
    }

    void TearDown() override {
        // Removes the buttons while the fixture still holds their texture.
        parent_.deleteChildren();
        texture_.reset();
        UIDrawTest::TearDown();
    }

    Button& addButton() {
        // The parent takes ownership and returns a pointer to the child, so the reference stays
        // valid until deleteChildren.
        Button& button = *parent_.addChild(std::make_unique<Button>(10.0f, 10.0f, texture_));
        callbacks_.attachTo(button);
        return button;
    }

    // Through the handler map, as the interface scene delivers it.
    static void send(Button& button, std::uint32_t type, float x = 25.0f, float y = 25.0f) {
        input::InputEvent event;
        event.type = type;
        event.x = x;
        event.y = y;
        // The default point (25, 25) is the middle of the button's rectangle.
        button.fireEvent(&event);
    }

    std::shared_ptr<graphics::Texture> texture_;
    engine::Node parent_;
    Log log_;
    // Built after log_, which it refers to, since members are constructed in declaration order.
    Callbacks callbacks_{log_};
};

TEST_F(ButtonTest, PressesDragsReleasesAndTaps) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint32_t, engine::Point>> events;
        bool enabled;
        bool clickSoundEnabled;
        int clicks;
        bool sound;
    };
    // The rectangle includes its far edges: edge sits on the corner (35, 15) and still counts,
    // while out is one pixel past it.
    const engine::Point in{25.0f, 25.0f};
    const engine::Point edge{35.0f, 15.0f};
    const engine::Point out{36.0f, 25.0f};
    // A release clicks only if the button is pressed at that moment, so dragging back on and then
    // releasing off the button still clicks. The click sound plays in every enabled case that has
    // it switched on, even a release without a press.
    const Case cases[] = {
        {"press and release",
         {{input::kPointerBegan, in}, {input::kPointerEnded, in}},
         true,
         true,
         1,
         true},
        {"release on the far edge",
         {{input::kPointerBegan, in}, {input::kPointerMoved, edge}, {input::kPointerEnded, edge}},
         true,
         true,
         1,
         true},
        {"drag off, then release",
         {{input::kPointerBegan, in}, {input::kPointerMoved, out}, {input::kPointerEnded, out}},
         true,
         true,
         0,
         true},
        {"drag off and back on",
         {{input::kPointerBegan, in},
          {input::kPointerMoved, out},
          {input::kPointerMoved, in},
          {input::kPointerEnded, out}},
         true,
         true,
         1,
         true},
        {"tap", {{input::kTap, in}}, true, true, 1, true},
        {"release without a press", {{input::kPointerEnded, in}}, true, true, 0, true},
        {"silent button",
         {{input::kPointerBegan, in}, {input::kPointerEnded, in}},
         true,
         false,
         1,
         false},
        {"disabled",
         {{input::kPointerBegan, in}, {input::kPointerEnded, in}, {input::kTap, in}},
         false,
         true,
         0,
         false},
    };
    for (const Case& c : cases) {
        log_.clear();
        // Stopped before each case, so the check below sees only what this case started.
        Button::clickSound->stop();
        Button& button = addButton();
        button.setEnabled(c.enabled);
        button.setClickSoundEnabled(c.clickSoundEnabled);
        for (const auto& [type, point] : c.events) {
            send(button, type, point.x, point.y);
        }
        EXPECT_EQ(log_, Log(c.clicks, "click")) << c.what;
        EXPECT_EQ(isPlaying(Button::clickSound), c.sound) << c.what;
        // No case leaves the button pressed, whether it clicked or not.
        EXPECT_FALSE(button.isPressed()) << c.what;
        // Each case gets a fresh button with no state from the one before.
        parent_.deleteChildren();
    }
}

TEST_F(ButtonTest, PressedFollowsThePointerWhileDragging) {
    Button& button = addButton();
    send(button, input::kPointerBegan);
    EXPECT_TRUE(button.isPressed());
    // x = 14 is one pixel left of the rectangle, and (15, 35) is its bottom left corner, inside
    // again.
    send(button, input::kPointerMoved, 14.0f, 25.0f);
    EXPECT_FALSE(button.isPressed());
    send(button, input::kPointerMoved, 15.0f, 35.0f);
    EXPECT_TRUE(button.isPressed());
}

TEST_F(ButtonTest, HitTestsTrackTheHoverAndItsSound) {
    Button& button = addButton();
    button.setHoverSoundEnabled(true);
    // Two hits inside make one enter and two misses make one leave, as the log at the end shows;
    // the hover sound starts on entering and stops on leaving.
    EXPECT_EQ(parent_.hitTest({25.0f, 25.0f}, 0.0f), &button);
    EXPECT_EQ(parent_.hitTest({30.0f, 30.0f}, 0.0f), &button);
    EXPECT_TRUE(button.isHovered());
    EXPECT_TRUE(isPlaying(Button::hoverSound));
    EXPECT_EQ(parent_.hitTest({50.0f, 25.0f}, 0.0f), nullptr);
    EXPECT_EQ(parent_.hitTest({50.0f, 25.0f}, 0.0f), nullptr);
    EXPECT_FALSE(button.isHovered());
    EXPECT_FALSE(isPlaying(Button::hoverSound));
    EXPECT_EQ(log_, (Log{"enter", "leave"}));
}

TEST_F(ButtonTest, AHoverSoundAlreadyPlayingIsLeftAlone) {
    Button& button = addButton();
    button.setHoverSoundEnabled(true);
    Button::hoverSound->play();
    // The start time stays the same, so the hover sound was not restarted.
    const double started = Button::hoverSound->getStartTime();
    parent_.hitTest({25.0f, 25.0f}, 0.0f);
    EXPECT_EQ(Button::hoverSound->getStartTime(), started);
    EXPECT_TRUE(isPlaying(Button::hoverSound));
}

TEST_F(ButtonTest, OnlyButtonsWithTheHoverSoundFlagPlayIt) {
    // This button leaves the hover sound flag off.
    addButton();
    parent_.hitTest({25.0f, 25.0f}, 0.0f);
    EXPECT_FALSE(isPlaying(Button::hoverSound));
}

TEST_F(ButtonTest, DestroyingAHoveredButtonStopsItsHoverSound) {
    Button& button = addButton();
    button.setHoverSoundEnabled(true);
    parent_.hitTest({25.0f, 25.0f}, 0.0f);
    ASSERT_TRUE(isPlaying(Button::hoverSound));
    parent_.deleteChildren();
    EXPECT_FALSE(isPlaying(Button::hoverSound));
}

TEST_F(ButtonTest, EverySiblingSeesEachHitTest) {
    Button& below = addButton();
    Button& above = addButton();
    // Only the button added last is returned, yet both are marked hovered and both enter callbacks
    // run.
    EXPECT_EQ(parent_.hitTest({25.0f, 25.0f}, 0.0f), &above);
    EXPECT_TRUE(below.isHovered());
    EXPECT_TRUE(above.isHovered());
    EXPECT_EQ(log_, (Log{"enter", "enter"}));
}

TEST_F(ButtonTest, ADisabledButtonIsNeverHitAndKeepsItsHover) {
    Button& button = addButton();
    parent_.hitTest({25.0f, 25.0f}, 0.0f);
    button.setEnabled(false);
    // Once disabled, the button is missed everywhere but keeps its hover flag, and no leave is
    // logged.
    EXPECT_EQ(parent_.hitTest({25.0f, 25.0f}, 0.0f), nullptr);
    EXPECT_EQ(parent_.hitTest({50.0f, 50.0f}, 0.0f), nullptr);
    EXPECT_TRUE(button.isHovered());
    EXPECT_EQ(log_, (Log{"enter"}));
}

TEST_F(ButtonTest, TheSecondTextureShowsWhileThePointerIsOver) {
    Button& button = addButton();
    button.setSecondTexture(solidTexture(0x0000FFFFu, 20, 20));
    // The button is drawn white before any hit test; once the pointer is over it, the second
    // texture's blue shows.
    drawIn2D(parent_);
    EXPECT_PIXEL_NEAR(readPixel(25, 25), (graphics::Pixel{255, 255, 255, -1}), 2);
    parent_.hitTest({25.0f, 25.0f}, 0.0f);
    drawIn2D(parent_);
    EXPECT_PIXEL_NEAR(readPixel(25, 25), (graphics::Pixel{0, 0, 255, -1}), 2);
}

TEST_F(ButtonTest, AButtonElementTakesItsTextureAndPlacementOnly) {
    writeImage("ui/test/bt.png", 0xFF0000FFu, 30, 12);
    TiXmlDocument document;
    document.Parse(R"(<button texture="ui/test/bt.png" x="4" y="6" zIndex="2" opacity="0.5"
                              color="1, 2, 3, 4" width="99"/>)");
    UIStyle style;
    style.parseAttributes(*document.RootElement());
    UIScene scene("ui/test/test.xml");
    // The texture, position, z and opacity come from the element, while its colour attribute does
    // not apply and the button stays white and enabled.
    const Button button(style, scene);
    EXPECT_EQ(button.getTexture()->imageWidth, 30.0f);
    EXPECT_EQ(button.getPosition(), (engine::Point{4.0f, 6.0f}));
    EXPECT_EQ(button.getZ(), 2.0f);
    EXPECT_EQ(button.getOpacity(), 0.5f);
    EXPECT_EQ(button.getColor(), 0xFFFFFFFFu);
    EXPECT_TRUE(button.isEnabled());
}

TEST_F(ButtonTest, AButtonElementWithoutAUsableTextureIsRefused) {
    UIScene scene("ui/test/test.xml");
    // An element with no texture is refused with the scene file and the widget's name; a texture
    // file that is missing fails in the texture manager.
    EXPECT_THAT([&] { Button(test::styleOf(R"(<button name="play" x="4"/>)"), scene); },
                testing::ThrowsMessage<engine::ResourceError>(testing::StrEq(
                    "Interface file ui/test/test.xml: the widget \"play\" names no texture")));
    EXPECT_THAT([&] { Button(test::styleOf(R"(<button texture="ui/test/none.png"/>)"), scene); },
                testing::ThrowsMessage<engine::ResourceError>(
                    testing::StrEq("TextureManager::loadTexture(): cannot find file "
                                   "ui/test/none.png")));
}

}  // namespace
}  // namespace vantrel::ui
