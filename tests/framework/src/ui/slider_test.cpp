/*
 * Tests a slider built from a style string against a UI scene. Dragging moves its value by the
 * pointer's displacement since the press, measured over the track's length. setValue reports
 * nothing, while setNormalizedValue reports. The knob is drawn at its value along the track, a
 * vertical slider measures along y, and the hit test covers the track's rectangle. Scenes build
 * sliders from their element lists, and sliders lacking a texture are refused. Each make()
 * replaces the scene and slider and routes value reports into one ValueLog that outlives them.
 */
#include "ui/slider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/resource_error.h"
#include "engine/runtime/class_invocation.h"
#include "input/input_event.h"
#include "ui/ui_scene.h"
#include "ui_test_fixture.h"

namespace vantrel::ui {
namespace {

using graphics::Pixel;
using test::send;
using test::styleOf;

constexpr Pixel green{0, 255, 0, -1};
constexpr Pixel red{255, 0, 0, -1};

// What a scene stores in a slider: every value it is told, in order.
class ValueLog {
  public:
    // Appends every report, so a test checks both how many reports came and in what order.
    void changed(float value) { values.push_back(value); }
    Slider::ValueCallback callback() {
        return engine::makeClassInvocation<ValueLog, float>(this, &ValueLog::changed, 0.0f);
    }

    std::vector<float> values;
};

// Sliders built from elements: a green track and a red knob.
class SliderTest : public test::UIDrawTest {
  protected:
    void SetUp() override {
        UIDrawTest::SetUp();
        // If the base setup failed there is nothing to write into, so the images are skipped.
        if (HasFatalFailure()) {
            return;
        }
        writeImage("ui/test/long_track.png", 0x00FF00FFu, 100, 10);
        writeImage("ui/test/tall_track.png", 0x00FF00FFu, 10, 200);
        // The knob is 10 wide and 20 high, twice the long track's height, so drawing tests can see
        // it stand out above and below the track.
        writeImage("ui/test/knob.png", 0xFF0000FFu, 10, 20);
    }

    void TearDown() override {
        // The slider is released before the scene it was built with.
        slider_.reset();
        scene_.reset();
        UIDrawTest::TearDown();
    }

    // Each call replaces the previous scene and slider. log_ is kept, so earlier reports stay in
    // it until a test clears it.
    Slider& make(const std::string& track, float x, float y) {
        scene_.emplace("ui/test/test.xml");
        slider_ = std::make_unique<Slider>(
            styleOf("<slider texture=\"ui/test/" + track + "\" texture2=\"ui/test/knob.png\" x=\"" +
                    std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>"),
            *scene_);
        slider_->setOnValueChanged(log_.callback());
        return *slider_;
    }

    std::optional<UIScene> scene_;
    std::unique_ptr<Slider> slider_;
    ValueLog log_;
};

TEST_F(SliderTest, TheValueFollowsTheDisplacementSinceThePress) {
    struct Case {
        const char* what;
        float start;
        std::vector<std::pair<std::uint32_t, float>> moves;  // event type, pointer x
        std::vector<float> reported;
        float value;
    };
    // A track of 100 from x = 20; every press is at x = 60, wherever the knob is.
    const Case cases[] = {
        {"25 to the right from 0.5",
         0.5f,
         {{input::kPointerBegan, 60}, {input::kPointerMoved, 85}, {input::kPointerEnded, 85}},
         {0.75f, 0.75f},
         0.75f},
        {"80 to the right: clamped",
         0.5f,
         {{input::kPointerBegan, 60}, {input::kPointerEnded, 140}},
         {1.0f},
         1.0f},
        {"beyond the start and back",
         0.25f,
         {{input::kPointerBegan, 60},
          {input::kPointerMoved, 0},
          {input::kPointerMoved, 45},
          {input::kPointerEnded, 45}},
         {0.0f, 0.1f, 0.1f},
         0.1f},
        {"a tap", 0.5f, {{input::kPointerBegan, 60}, {input::kTap, 90}}, {}, 0.5f},
        {"a move without a press", 0.5f, {{input::kPointerMoved, 90}}, {}, 0.5f},
    };
    // First case: from 0.5, a press at 60 and a move to 85 add 25 / 100 = 0.25, giving 0.75,
    // reported at the move and again at the release. Third case: the move to 0 is -60 from the
    // press, so 0.25 - 0.6 clamps to 0. The move to 45 is -15, giving 0.25 - 0.15 = 0.1, because
    // each move counts from the press, not from the clamped value.
    for (const Case& c : cases) {
        Slider& slider = make("long_track.png", 20.0f, 5.0f);
        // The range runs from 0 to 100 here, as setValue(50) giving 0.5 shows, so a start of 0.5
        // becomes 50.
        slider.setValue(c.start * 100.0f);
        // Clears reports left by earlier cases, since the fixture's log outlives every make().
        log_.values.clear();
        for (const auto& [type, x] : c.moves) {
            send(slider, type, x, 10.0f);
        }
        // Asserting the count first keeps the loop below from indexing past the reports.
        ASSERT_EQ(log_.values.size(), c.reported.size()) << c.what;
        for (std::size_t i = 0; i < c.reported.size(); ++i) {
            EXPECT_FLOAT_EQ(log_.values[i], c.reported[i]) << c.what << ", report " << i;
        }
        EXPECT_FLOAT_EQ(slider.getNormalizedValue(), c.value) << c.what;
    }
}

TEST_F(SliderTest, SetValueShowsARangeValueWithoutTheCallback) {
    Slider& slider = make("long_track.png", 0.0f, 0.0f);
    slider.setValue(50.0f);
    EXPECT_EQ(slider.getNormalizedValue(), 0.5f);
    // getValue gives the range value, so 50 - 0.6 = 49.4.
    slider.setValue(slider.getValue() - 0.6f);
    EXPECT_FLOAT_EQ(slider.getValue(), 49.4f);
    // Values outside the range clamp: 250 to the top, and below, -3 to the bottom.
    slider.setValue(250.0f);
    EXPECT_EQ(slider.getNormalizedValue(), 1.0f);
    slider.setValue(-3.0f);
    EXPECT_EQ(slider.getNormalizedValue(), 0.0f);
    // None of the setValue calls reached the callback.
    EXPECT_TRUE(log_.values.empty());
    // setNormalizedValue clamps 1.5 to 1.0 and reports it exactly once.
    slider.setNormalizedValue(1.5f);
    EXPECT_EQ(log_.values, std::vector<float>{1.0f});
}

TEST_F(SliderTest, TheKnobSitsAtTheValueAlongTheTrack) {
    // Mid-track: the knob's 10 pixels at 45 along the track's 100 from x = -20, and its 20
    // rows centred on the track's 10 from y = 10.
    Slider& slider = make("long_track.png", -20.0f, 10.0f);
    // At 0.5 the knob's left edge lies 0.5 × (100 - 10) = 45 along the track, so x = -20 + 45 =
    // 25, and it covers columns 25 to 34.
    slider.setValue(50.0f);
    drawIn2D(slider);
    EXPECT_PIXEL_NEAR(readPixel(25, 5), red, 2);
    EXPECT_PIXEL_NEAR(readPixel(34, 24), red, 2);
    // Just left and right of the knob, on the track's middle row 15, the track shows.
    EXPECT_PIXEL_NEAR(readPixel(24, 15), green, 2);
    EXPECT_PIXEL_NEAR(readPixel(35, 15), green, 2);
    // Left of the knob and above the track, nothing is drawn.
    EXPECT_PIXEL_NEAR(readPixel(24, 5), (Pixel{0, 0, 0, -1}), 2);
}

TEST_F(SliderTest, AVerticalSliderRunsDownItsTrack) {
    // A track 200 high whose top is at y = -40, so that its middle shows in the window.
    Slider& slider = make("tall_track.png", 10.0f, -40.0f);
    // Switching to vertical reports nothing.
    slider.setVerticalFromTexture();
    EXPECT_TRUE(log_.values.empty());
    send(slider, input::kPointerBegan, 15.0f, 20.0f);
    // A 45-unit move across the track leaves the value at 0, though that 0 is still reported as
    // the log's first entry.
    send(slider, input::kPointerMoved, 60.0f, 20.0f);
    EXPECT_EQ(slider.getNormalizedValue(), 0.0f) << "sideways moves change nothing";
    // Moving 50 units down the 200-high track gives 50 / 200 = 0.25.
    send(slider, input::kPointerMoved, 15.0f, 70.0f);
    EXPECT_EQ(slider.getNormalizedValue(), 0.25f);
    send(slider, input::kPointerEnded, 15.0f, 70.0f);
    EXPECT_EQ(log_.values, (std::vector<float>{0.0f, 0.25f, 0.25f})) << "once more at the release";

    // The knob, 20 high, 45 below the track's top: rows 5 to 24 of the window.
    drawIn2D(slider);
    // The knob's top sits 0.25 × (200 - 20) = 45 below the track's top at -40, which is row 5.
    // Column 12 lies within the track's columns 10 to 19.
    EXPECT_PIXEL_NEAR(readPixel(12, 4), green, 2);
    EXPECT_PIXEL_NEAR(readPixel(12, 5), red, 2);
    EXPECT_PIXEL_NEAR(readPixel(12, 24), red, 2);
    EXPECT_PIXEL_NEAR(readPixel(12, 25), green, 2);
}

TEST_F(SliderTest, TheHitTestIsTheTrackFromTheWorldPosition) {
    Slider& slider = make("long_track.png", 20.0f, 5.0f);
    // Even with the anchor moved, the rectangle starts at the slider's position (20, 5) and spans
    // the track's 100 × 10, edges included.
    slider.setAnchor(50.0f, 5.0f);
    EXPECT_EQ(slider.hitTest({20.0f, 5.0f}, 0.0f), &slider);
    EXPECT_EQ(slider.hitTest({120.0f, 15.0f}, 0.0f), &slider);
    // Points just left of the left edge and just below the bottom edge miss.
    EXPECT_EQ(slider.hitTest({19.9f, 10.0f}, 0.0f), nullptr);
    EXPECT_EQ(slider.hitTest({60.0f, 15.1f}, 0.0f), nullptr);
    // Vertical: the same rectangle.
    slider.setVerticalFromTexture();
    EXPECT_EQ(slider.hitTest({120.0f, 15.0f}, 0.0f), &slider);
}

TEST_F(SliderTest, TheSceneBuildsSliderElements) {
    writeEmptyLists();
    writeDataFile("ui/test/test.xml", R"(<screen><Elements>
        <slider name="volume" texture="ui/test/long_track.png" texture2="ui/test/knob.png"/>
    </Elements></screen>)");
    UIScene scene("ui/test/test.xml");
    scene.activate();
    // The element built from the <slider> tag is a Slider.
    EXPECT_NE(dynamic_cast<Slider*>(scene.getElement("volume")), nullptr);
    scene.deactivate();
}

// A slider that names no knob or no track is refused with what it lacks; one whose knob is found
// nowhere with the knob's name.
TEST_F(SliderTest, ASliderWithoutAKnobOrTrackIsRefused) {
    // The refusals below name this scene's file.
    UIScene scene("ui/test/test.xml");
    EXPECT_THAT(
        [&] { Slider(styleOf(R"(<slider name="v" texture="ui/test/long_track.png"/>)"), scene); },
        testing::ThrowsMessage<engine::ResourceError>(
            testing::StrEq("Interface file ui/test/test.xml: the widget \"v\" names no texture2")));
    EXPECT_THAT(
        [&] { Slider(styleOf(R"(<slider name="v" texture2="ui/test/knob.png"/>)"), scene); },
        testing::ThrowsMessage<engine::ResourceError>(
            testing::StrEq("Interface file ui/test/test.xml: the widget \"v\" names no texture")));
    EXPECT_THAT(
        [&] {
            // A knob texture that cannot be found surfaces the texture loader's own error, not a
            // widget message.
            Slider(styleOf(R"(<slider texture="ui/test/long_track.png" texture2="ui/none.png"/>)"),
                   scene);
        },
        testing::ThrowsMessage<engine::ResourceError>(
            testing::StrEq("TextureManager::loadTexture(): cannot find file ui/none.png")));
}

}  // namespace
}  // namespace vantrel::ui
