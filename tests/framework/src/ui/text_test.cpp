/*
 * Tests a scrolling text widget built from a style string against a scene of ui/test/test.xml,
 * checking its label layout, drag and spring-back, hard scroll limits, timed auto-roll and hit
 * box. The fixture writes a text list with one long and one short entry and builds the scene
 * without activating it. Each Text comes from an element string through make, which replaces the
 * previous Text. Animations advance through runFrames, which steps the scene's animations and then
 * its update callbacks once per frame.
 */
#include "ui/text.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "fonts/font.h"
#include "fonts/glyph_info.h"
#include "input/input_event.h"
#include "ui/label.h"
#include "ui/ui_scene.h"
#include "ui_test_fixture.h"

namespace vantrel::ui {
namespace {

using test::send;
using test::styleOf;

// Default frame step for runFrames, one sixtieth of a second.
constexpr float frame = 1.0f / 60.0f;

// Scrolling texts of the interface file's scene over a short and a long text.
class TextTest : public test::UIDrawTest {
  protected:
    void SetUp() override {
        UIDrawTest::SetUp();
        // A fatal failure in the base setup leaves nothing to build the lists and scene on, so the
        // rest is skipped.
        if (HasFatalFailure()) {
            return;
        }
        writeEmptyLists();
        std::string story;
        // Forty repetitions of "word " make 200 characters, enough to wrap taller than the boxes
        // the tests use.
        for (int i = 0; i < 40; ++i) {
            story += "word ";
        }
        writeDataFile("ui/textlist.xml", test::textListXml({{"story", story}, {"short", "Hi"}}));
        // The test at the end rewrites ui/test/test.xml after this and still gets its element on
        // activate, so the file is read when the scene activates.
        scene_.emplace("ui/test/test.xml");
    }

    void TearDown() override {
        // The Text was built against *scene_, so it is released first, before the scene it was
        // given.
        text_.reset();
        scene_.reset();
        UIDrawTest::TearDown();
    }

    Text& make(const std::string& element) {
        // Assigning destroys any Text made before, so a reference returned by an earlier call
        // dangles after the next call.
        text_ = std::make_unique<Text>(styleOf(element), *scene_);
        return *text_;
    }

    // A long text in a box 60 high, its roll switched off unless asked.
    Text& makeLong(bool rolling = false) {
        Text& text = make(R"(<text text="story" width="60" height="60"/>)");
        text.autoScroll = rolling;
        return text;
    }

    void runFrames(int count, float dt = frame) {
        // Within each frame animations advance before the update callbacks; four frames of 0.25
        // make one second of scene time.
        for (int i = 0; i < count; ++i) {
            scene_->updateAnimations(dt);
            scene_->runUpdateCallbacks(dt);
        }
    }

    std::optional<UIScene> scene_;
    std::unique_ptr<Text> text_;
};

TEST_F(TextTest, TheElementLaysItsTextOutInALabelOfTheBoxWidth) {
    Text& text = make(R"(<text text="story" fontsize="20" width="60" height="30" x="5"
                               color="1, 2, 3, 255" dropShadow="1"/>)");
    const Label& label = text.getLabel();
    EXPECT_EQ(label.getParent(), &text);
    EXPECT_EQ(label.getPosition(), (engine::Point{0.0f, 1.0f}));
    EXPECT_EQ(label.getColor(), 0x010203FFu);
    EXPECT_EQ(label.getLayoutFlags(), Label::kBBCode);
    ASSERT_NE(label.getLines(), nullptr);
    EXPECT_EQ(label.getLines()->first->glyph->size, 20u) << "the style's font size";
    EXPECT_GT(text.getLabel().getSize().height, 30.0f) << "wrapped to many lines";
    EXPECT_EQ(text.getLabel().getSize().width, 60.0f);
    EXPECT_EQ(text.getBoundingBox(1.0f).width, 4.0f);

    // This call destroys the styled text above, so only plain is used from here on; an element
    // with no attributes gives the defaults checked below.
    Text& plain = make("<text/>");
    EXPECT_EQ(plain.getLabel().getText(), u"##");
    EXPECT_EQ(plain.getLabel().getLines()->first->glyph->size, 14u);
    EXPECT_EQ(plain.getLabel().getLines()->first->glyph->font->getName(), "times new roman");
    EXPECT_EQ(plain.getLabel().getColor(), 0xFFFFFFFFu);
    EXPECT_EQ(plain.getLabel().getSize().width, 100.0f);
}

TEST_F(TextTest, ADragPastTheTopShowsHalfAndSpringsBack) {
    Text& text = makeLong();
    send(text, input::kPointerBegan, 10.0f, 10.0f, 1.0);
    send(text, input::kPointerMoved, 10.0f, 14.9f, 1.01);
    // A move of 4.9 units from the press point still leaves the offset at 0.
    EXPECT_EQ(text.getScrollPosition(), 0.0f) << "the dead zone";
    send(text, input::kPointerMoved, 10.0f, 50.0f, 1.02);
    // The 40-unit drag down past the top shows as an offset of -20, half the distance.
    EXPECT_EQ(text.getScrollPosition(), -20.0f);
    send(text, input::kPointerEnded, 10.0f, 50.0f, 1.02);
    // One 0.2-second frame takes the offset from -20 to -5; the next ends the spring at 0 and
    // removes its animation.
    runFrames(1, 0.2f);
    EXPECT_FLOAT_EQ(text.getScrollPosition(), -5.0f);
    runFrames(1, 0.2f);
    EXPECT_EQ(text.getScrollPosition(), 0.0f);
    EXPECT_TRUE(scene_->getAnimations().empty());
}

TEST_F(TextTest, TheOffsetStaysInTheHardRangeOfTheLaidOutHeight) {
    Text& text = makeLong();
    const float content = text.getLabel().getSize().height;
    // The hard range reaches half the 60-high box past each end: -30 above the top, and content +
    // 4 - 30 below, which is 30 beyond the resting end content + 4 - 60, that is content - 56.
    text.setScrollPosition(-100.0f);
    EXPECT_EQ(text.getScrollPosition(), -30.0f);
    text.setScrollPosition(10000.0f);
    EXPECT_EQ(text.getScrollPosition(), content + 4.0f - 30.0f);
    // Dragged up beyond the end: the rest at half speed, then back to the end 4 units above
    // the bottom.
    text.setScrollPosition(content - 56.0f);
    send(text, input::kPointerBegan, 10.0f, 50.0f, 1.0);
    // Dragging 20 units up from the resting end moves the offset only 10, the half-speed drag past
    // the end.
    send(text, input::kPointerMoved, 10.0f, 30.0f, 1.1);
    EXPECT_EQ(text.getScrollPosition(), content - 56.0f + 10.0f);
    send(text, input::kPointerEnded, 10.0f, 30.0f, 1.1);
    runFrames(1, 0.4f);
    EXPECT_EQ(text.getScrollPosition(), content - 56.0f);
}

TEST_F(TextTest, ItRollsAfterASecondUntilAPressStopsItForGood) {
    Text& text = makeLong(true);
    // Four 0.25-second frames make the one second before the roll starts; the next two, half a
    // second at 10 units a second, give 5.
    runFrames(4, 0.25f);
    EXPECT_EQ(text.getScrollPosition(), 0.0f);
    runFrames(2, 0.25f);
    EXPECT_EQ(text.getScrollPosition(), 5.0f) << "10 units a second";
    send(text, input::kPointerBegan, 10.0f, 10.0f, 2.0);
    // The press and tap switch autoScroll off, so twenty more frames leave the offset at 5.
    send(text, input::kTap, 10.0f, 10.0f, 2.1);
    EXPECT_FALSE(text.autoScroll);
    EXPECT_EQ(text.getFlingVelocity(), 0.0f) << "a tap ends the press without a fling";
    runFrames(20, 0.25f);
    EXPECT_EQ(text.getScrollPosition(), 5.0f);
}

TEST_F(TextTest, ATextThatFitsNeverRollsAndAlwaysSpringsBackToTheTop) {
    Text& text = make(R"(<text text="short" width="100" height="100"/>)");
    runFrames(5, 0.25f);
    EXPECT_FALSE(text.autoScroll) << "over as soon as the second has passed";
    EXPECT_EQ(text.getScrollPosition(), 0.0f);
    send(text, input::kPointerBegan, 10.0f, 50.0f, 1.0);
    // The short text fits, so any offset is past the end: 10 units of drag show as 5.
    send(text, input::kPointerMoved, 10.0f, 40.0f, 1.1);
    EXPECT_EQ(text.getScrollPosition(), 5.0f);
    send(text, input::kPointerEnded, 10.0f, 40.0f, 1.1);
    runFrames(1, 0.4f);
    EXPECT_EQ(text.getScrollPosition(), 0.0f);
}

TEST_F(TextTest, TheBoxFromTheWorldPositionTakesThePointer) {
    Text& text = make(R"(<text text="story" x="10" y="20" width="60" height="30"/>)");
    // Neither the anchor nor the scroll offset moves the hit box from x 10 to 70 and y 20 to 50;
    // the second check shows that points on its far edges still hit.
    text.setAnchor(30.0f, 15.0f);
    text.setScrollPosition(20.0f);
    EXPECT_EQ(text.hitTest({10.0f, 20.0f}, 0.0f), &text);
    EXPECT_EQ(text.hitTest({70.0f, 50.0f}, 0.0f), &text);
    EXPECT_EQ(text.hitTest({9.9f, 30.0f}, 0.0f), nullptr);
    EXPECT_EQ(text.hitTest({40.0f, 50.1f}, 0.0f), nullptr);
}

TEST_F(TextTest, TheSceneBuildsTextElements) {
    writeDataFile("ui/test/test.xml", R"(<screen><Elements>
        <text name="credits" text="story" height="40"/>
    </Elements></screen>)");
    // Activating builds the text element from the file written above, and the scene then holds one
    // update callback.
    scene_->activate();
    auto* text = dynamic_cast<Text*>(scene_->getElement("credits"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(scene_->getUpdateCallbacks().size(), 1u);
    scene_->deactivate();
}

}  // namespace
}  // namespace vantrel::ui
