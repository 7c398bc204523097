#include <gtest/gtest.h>

#include <vector>

#include "input/input_event.h"
#include "input/input_event_pool.h"
#include "input/input_event_queue.h"
#include "interface/alembic_count_tag.h"
#include "interface/in_game_popup.h"
#include "interface/target_completion.h"
#include "interface/touch_indicator.h"
#include "interface_test.h"
#include "ui/label.h"

namespace quillmere::test {
namespace {

using vantrel::graphics::Pixel;

class SmallWidgetsTest : public InterfaceTest {};

TEST_F(SmallWidgetsTest, ACountTagShowsTheStripCellOfItsCount) {
    AlembicCountTag tag;
    for (std::uint8_t count = 1; count <= 9; ++count) {
        tag.setCount(count);
        EXPECT_EQ(tag.sourceCell().x, 32.0f * (count - 1)) << int(count);
        EXPECT_EQ(tag.sourceCell().width, 32.0f);
    }
    // Count 3 draws texels 64 to 96: the digit's middle bar is dark left of the stem of a 1, and a
    // 7 (no middle bar) leaves the brass.
    const auto middle = [&tag](std::uint8_t count) {
        tag.setCount(count);
        drawIn2D(tag);
        return vantrel::graphics::GLTestWindow::readPixel(12, 16);
    };
    const Pixel three = middle(3);
    const Pixel one = middle(1);
    const Pixel seven = middle(7);
    EXPECT_LT(three.red, 60) << three;
    EXPECT_GT(one.red, 150) << one;
    EXPECT_GT(seven.red, 150) << seven;
    // Nothing outside the 32 x 32 cell.
    EXPECT_PIXEL_NEAR(vantrel::graphics::GLTestWindow::readPixel(40, 16), (Pixel{0, 0, 0, -1}), 0);
}

TEST_F(SmallWidgetsTest, ACountTagTakesOnlyOneToNine) {
    AlembicCountTag tag;
    EXPECT_DEATH(tag.setCount(10), "c >= 1 && c <= 9");
    EXPECT_DEATH(tag.setCount(0), "c >= 1 && c <= 9");
}

class TouchIndicatorTest : public SmallWidgetsTest {
  protected:
    void TearDown() override {
        vantrel::input::InputEventQueue::instance().clear();
        SmallWidgetsTest::TearDown();
    }

    static std::unique_ptr<vantrel::input::InputEvent, vantrel::input::InputEventPool::Releaser>
    nextEvent() {
        return {vantrel::input::InputEventQueue::instance().pop(), {}};
    }
};

TEST_F(TouchIndicatorTest, AShownIndicatorReportsEachMoveOnce) {
    vantrel::input::InputEventQueue::instance().clear();
    TouchIndicator indicator(solidTexture(0xFFFFFFFFu, 4, 4));
    indicator.setShown(true);
    indicator.setPosition(1.0f, 2.0f);
    drawIn2D(indicator);
    ASSERT_NE(nextEvent(), nullptr);

    indicator.setPosition(3.0f, 4.0f);
    drawIn2D(indicator);
    const auto event = nextEvent();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->type, vantrel::input::kTouchIndicator);
    EXPECT_EQ(event->x, 3.0f);
    EXPECT_EQ(event->y, 4.0f);
    EXPECT_EQ(event->previousX, 1.0f);
    EXPECT_EQ(event->previousY, 2.0f);
    EXPECT_EQ(event->pointerId, -1);
    EXPECT_EQ(event->key, 0u);

    drawIn2D(indicator);
    EXPECT_EQ(nextEvent(), nullptr);
}

TEST_F(TouchIndicatorTest, AHiddenIndicatorDrawsOnlyItsChildrenAndReportsNothing) {
    vantrel::input::InputEventQueue::instance().clear();
    TouchIndicator indicator(solidTexture(0xFFFFFFFFu, 8, 8));
    auto* child =
        indicator.addChild(std::make_unique<vantrel::ui::Image>(solidTexture(0xFF0000FFu, 4, 4)));
    child->setPosition(10.0f, 10.0f);
    indicator.setPosition(20.0f, 20.0f);
    drawIn2D(indicator);
    EXPECT_EQ(nextEvent(), nullptr);
    EXPECT_PIXEL_NEAR(vantrel::graphics::GLTestWindow::readPixel(20, 20), (Pixel{0, 0, 0, -1}), 0);
    EXPECT_PIXEL_NEAR(vantrel::graphics::GLTestWindow::readPixel(31, 31), (Pixel{255, 0, 0, -1}),
                      0);

    // Shown again, the first report starts from the last one made (none: the origin).
    indicator.setShown(true);
    drawIn2D(indicator);
    const auto event = nextEvent();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->previousX, 0.0f);
    EXPECT_PIXEL_NEAR(vantrel::graphics::GLTestWindow::readPixel(20, 20),
                      (Pixel{255, 255, 255, -1}), 0);
}

// The popup over the 64 x 64 window, its light (the inner cog's middle) at the window's centre.
TEST_F(SmallWidgetsTest, ThePopupsLightIsGreenForGoodNewsAndRedForBad) {
    InGamePopup popup;
    EXPECT_EQ(popup.getOpacity(), 0.0f);
    popup.setText(u"Bonus!");
    // Centred on its position whatever the text: half of 72 + 120 + 110, half of 56.
    EXPECT_EQ(popup.getAnchorX(), 151.0f);
    EXPECT_EQ(popup.getAnchorY(), 28.0f);
    popup.setPosition(151.0f - 36.0f + 32.0f, 32.0f);

    drawIn2D(popup);
    EXPECT_PIXEL_NEAR(vantrel::graphics::GLTestWindow::readPixel(32, 32), (Pixel{0, 0, 0, -1}), 0);

    popup.setOpacity(1.0f);
    drawIn2D(popup);
    EXPECT_PIXEL_NEAR(vantrel::graphics::GLTestWindow::readPixel(32, 32), (Pixel{0, 255, 0, -1}),
                      2);
    popup.show(1, u"Wasted!");
    EXPECT_EQ(popup.getLabel().getText(), u"Wasted!");
    drawIn2D(popup);
    EXPECT_PIXEL_NEAR(vantrel::graphics::GLTestWindow::readPixel(32, 32), (Pixel{255, 0, 0, -1}),
                      2);
}

// The canvas' one stretched texel column and its unstretched end must agree row by row, or the
// strip shows a step where the stretch ends (and a stretched column that blends with a different
// neighbour shows a fading band).
TEST_F(SmallWidgetsTest, ThePopupsCanvasReadsAsOnePieceFromTheCogToItsRoundedEnd) {
    InGamePopup popup;
    popup.setOpacity(1.0f);
    // The canvas spans x 72 to 302 of the popup: its stretch 74 to 185, its end 185 to 302,
    // whose rounded corner starts at 296. Rows 0 to 55 land on window rows 4 to 59.
    const auto column = [&popup](float x) {
        popup.setPosition(popup.getAnchorX() - x + 32.0f, popup.getAnchorY() + 4.0f);
        drawIn2D(popup);
        std::vector<Pixel> rows;
        for (int row = 0; row < 56; ++row) {
            rows.push_back(vantrel::graphics::GLTestWindow::readPixel(32, row + 4));
        }
        return rows;
    };
    const std::vector<Pixel> middle = column(140.0f);
    // The strip is drawn: night ink inside, brass along its top edge.
    EXPECT_PIXEL_NEAR(middle[28], (Pixel{39, 49, 63, -1}), 3);
    EXPECT_GT(middle[6].red, 150) << middle[6];
    for (const float x : {74.0f, 80.0f, 184.0f, 200.0f, 260.0f, 290.0f}) {
        const std::vector<Pixel> other = column(x);
        for (int row = 0; row < 56; ++row) {
            EXPECT_PIXEL_NEAR(other[row], middle[row], 6) << "x " << x << ", row " << row;
        }
    }
}

TEST_F(SmallWidgetsTest, ALongPopupTextWrapsAroundThePopupsMiddle) {
    InGamePopup popup;
    popup.setText(u"A long message that cannot fit one line of a hundred units");
    const vantrel::ui::Label& label = popup.getLabel();
    EXPECT_EQ(popup.getAnchorX(), 151.0f);
    EXPECT_EQ(label.getPosition(), (vantrel::engine::Point{82.0f, 28.0f}));
    const float height = const_cast<vantrel::ui::Label&>(label).getSize().height;
    EXPECT_GT(height, 30.0f);
    EXPECT_FLOAT_EQ(label.getAnchorY(), height * 0.5f);
}

TEST_F(SmallWidgetsTest, ATargetsPanelShowsItsColourStateAndWhatIsMissing) {
    EXPECT_EQ(TargetCompletion::colourIndicatorFile(6),
              "ui_custom/object_goal/cyan_indicator_39_0.png");
    EXPECT_EQ(TargetCompletion::stateIndicatorFile(1),
              "ui_custom/object_goal/gas_indicator_42_32.png");
    EXPECT_EQ(TargetCompletion::colourIndicatorFile(0), "");
    EXPECT_EQ(TargetCompletion::colourIndicatorFile(8), "");
    EXPECT_EQ(TargetCompletion::stateIndicatorFile(3), "");

    auto level = makeLevel();
    const auto target = makeTarget(*level, state_gas, 6);
    TargetCompletion panel(*target);
    ASSERT_NE(panel.getColourIndicator().getTexture(), nullptr);
    ASSERT_NE(panel.getStateIndicator().getTexture(), nullptr);
    EXPECT_EQ(panel.getColourIndicator().getPosition(), (vantrel::engine::Point{38.0f, 0.0f}));
    EXPECT_EQ(panel.getStateIndicator().getPosition(), (vantrel::engine::Point{42.0f, 32.0f}));
    EXPECT_EQ(panel.getCountLabel().getText(), u"15");
    EXPECT_EQ(panel.getCountLabel().getPosition(), (vantrel::engine::Point{46.0f, 22.0f}));

    target->receiveParticle(state_gas, static_cast<ParticleColor>(6), 0.0f);
    EXPECT_EQ(panel.getCountLabel().getText(), u"15");
    drawIn2D(panel);
    EXPECT_EQ(panel.getCountLabel().getText(), u"14");

    const auto colourless = makeTarget(*level, state_solid, 0);
    TargetCompletion plain(*colourless);
    EXPECT_EQ(plain.getColourIndicator().getTexture(), nullptr);
    EXPECT_NE(plain.getStateIndicator().getTexture(), nullptr);
}

}  // namespace
}  // namespace quillmere::test
