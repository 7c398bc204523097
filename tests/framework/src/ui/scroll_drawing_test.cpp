/*
 * Draws a ScrollContainer and a Text into the test window, then reads pixels back to check that
 * scrolled content lands where the offset puts it and that drawing is clipped to the view. The
 * fixture fills the container's content with two solid images, one stacked above the other. Each
 * test sets the offsets or the logical display size, calls drawIn2D, and compares single pixels
 * with expected colours within a small tolerance. One test then draws an image outside the view to
 * show that the clip is undone when a draw ends.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/src/engine/scene_graph/bare_scene.h"
#include "graphics/renderer.h"
#include "platform/linux/display_mode.h"
#include "platform/linux/opengl_view.h"
#include "ui/image.h"
#include "ui/scroll_container.h"
#include "ui/text.h"
#include "ui/ui_scene.h"
#include "ui_test_fixture.h"

namespace vantrel::ui {
namespace {

using graphics::Pixel;

constexpr Pixel black{0, 0, 0, -1};
constexpr Pixel green{0, 255, 0, -1};
constexpr Pixel red{255, 0, 0, -1};

// A view of 32 x 24 at (8, 8) over a green band 20 high above a red one 40 high, both as wide
// as the window.
class ScrollDrawingTest : public test::UIDrawTest {
  protected:
    void SetUp() override {
        UIDrawTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // A view at (8, 8), 32 × 24, over content 64 × 60, matching the two bands stacked.
        container_ = std::make_unique<ScrollContainer>(math::Rect{8.0f, 8.0f, 32.0f, 24.0f},
                                                       math::Size{64.0f, 60.0f}, 0, 14.0f, 0,
                                                       scene_, nullptr);
        container_->addChild(
            std::make_unique<StretchedImage>(64.0f, 20.0f, solidTexture(0x00FF00FFu, 4, 4)));
        // The red band starts at content row 20, directly under the green one.
        container_
            ->addChild(
                std::make_unique<StretchedImage>(64.0f, 40.0f, solidTexture(0xFF0000FFu, 4, 4)))
            ->setPosition(0.0f, 20.0f);
    }

    void TearDown() override {
        container_.reset();
        UIDrawTest::TearDown();
    }

    vantrel::test::BareScene scene_;
    std::unique_ptr<ScrollContainer> container_;
};

TEST_F(ScrollDrawingTest, TheContainerShowsItsScrolledChildrenOnlyInsideItsView) {
    // 10.4 and 4.4 are drawn as whole units: the content 10 up and 4 to the right.
    container_->setScrollPosition(10.4f);
    container_->setScrollPositionH(4.4f);
    drawIn2D(*container_);
    // Content (x, y) appears at (8 + 4 + x, 8 - 10 + y), so row 10, column 0 lands at (12, 8), the
    // view's top row.
    EXPECT_PIXEL_NEAR(readPixel(12, 8), green, 2) << "content row 10, column 0";
    EXPECT_PIXEL_NEAR(readPixel(39, 17), green, 2) << "content row 19";
    // Row 20, the first red row, lands at 8 - 10 + 20 = 18.
    EXPECT_PIXEL_NEAR(readPixel(20, 18), red, 2) << "content row 20";
    EXPECT_PIXEL_NEAR(readPixel(39, 31), red, 2) << "the view's last row";
    // Column 0 sits at x = 12, so x = 11 is empty even though it is inside the view.
    EXPECT_PIXEL_NEAR(readPixel(11, 20), black, 2) << "left of the moved content";
    // The view covers x from 8 to 39 and y from 8 to 31.
    EXPECT_PIXEL_NEAR(readPixel(40, 20), black, 2) << "right of the view";
    EXPECT_PIXEL_NEAR(readPixel(20, 7), black, 2) << "above the view";
    EXPECT_PIXEL_NEAR(readPixel(20, 32), black, 2) << "below the view";

    // 10.5 rounds up; the clip goes when the draw ends, so a later draw is not cut.
    container_->setScrollPosition(10.5f);
    drawIn2D(*container_);
    // At offset 11, row 19 lands at 8 - 11 + 19 = 16, and row 20 at 17.
    EXPECT_PIXEL_NEAR(readPixel(20, 16), green, 2) << "content row 19 now";
    EXPECT_PIXEL_NEAR(readPixel(20, 17), red, 2);
    Image outside(solidTexture(0xFFFFFFFFu, 4, 4));
    outside.setPosition(50.0f, 50.0f);
    graphics::Renderer& renderer = graphics::Renderer::instance();
    // An image at (50, 50), outside the view, is drawn between begin2D and end2D by hand, so any
    // clip left over would hide it.
    platform::OpenGLView::instance().begin2D(renderer);
    outside.draw({0.0f, 0.0f, 64.0f, 64.0f});
    platform::OpenGLView::instance().end2D(renderer);
    EXPECT_PIXEL_NEAR(readPixel(51, 51), (Pixel{255, 255, 255, -1}), 2);
}

TEST_F(ScrollDrawingTest, TheClipIsScaledFromLogicalUnitsToWindowPixels) {
    // A logical screen of 32 x 32 on the window of 64 x 64: every unit is two pixels.
    platform::currentDisplayMode.width = 32.0f;
    platform::currentDisplayMode.height = 32.0f;
    // Nothing is scrolled. The view's corner at 8 units becomes 16 pixels, and its 32 × 24 units
    // become 64 × 48 pixels, reaching x 80 and y 64, past the window.
    drawIn2D(*container_);
    EXPECT_PIXEL_NEAR(readPixel(16, 16), green, 2);
    // Green rows 0 to 19 fall on logical y 8 to 27, which are pixels 16 to 55; red begins at pixel
    // 56.
    EXPECT_PIXEL_NEAR(readPixel(63, 55), green, 2);
    EXPECT_PIXEL_NEAR(readPixel(63, 56), red, 2);
    EXPECT_PIXEL_NEAR(readPixel(63, 63), red, 2) << "the view runs past the window";
    // Pixel 15 lies just left of, or just above, the view's pixel edge at 16.
    EXPECT_PIXEL_NEAR(readPixel(15, 20), black, 2);
    EXPECT_PIXEL_NEAR(readPixel(20, 15), black, 2);
}

TEST_F(ScrollDrawingTest, TheTextShowsTheLinesInItsBoxMovedByTheOffset) {
    writeEmptyLists();
    // Ten "H" separated by spaces, each on its own line in a box 12 wide.
    writeDataFile("ui/textlist.xml", test::textListXml({{"lines", "H H H H H H H H H H"}}));
    UIScene scene("ui/test/test.xml");
    // One "H" a line, in a box of 12 x 20 at (10, 20); 7 units scrolled cut the first line.
    Text text(test::styleOf(R"(<text text="lines" x="10" y="20" width="12" height="20"/>)"), scene);
    text.setScrollPosition(7.0f);
    drawIn2D(text);
    const auto litRows = [](int top, int bottom) {
        int lit = 0;
        // Counts strongly red pixels across the full width, on rows from top up to but not
        // including bottom.
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < 64; ++x) {
                lit += readPixel(x, y).red > 100 ? 1 : 0;
            }
        }
        return lit;
    };
    EXPECT_EQ(litRows(0, 20), 0) << "above the box";
    EXPECT_GT(litRows(20, 40), 10) << "in the box";
    EXPECT_EQ(litRows(40, 64), 0) << "below the box";
    int cut = 0;
    // Lit pixels on the box's top row show that the first line is drawn in part, not dropped
    // whole.
    for (int x = 10; x < 22; ++x) {
        cut += readPixel(x, 20).red > 100 ? 1 : 0;
    }
    EXPECT_GT(cut, 0) << "the first line, cut at the box's top";
}

}  // namespace
}  // namespace vantrel::ui
