/*
 * Drives a ScrollContainer with pointer events and scene frames, and checks the scroll offset it
 * keeps. The cases cover the hard clamp, a drag that follows the pointer with a dead zone and
 * moves at half speed past the ends, a spring-back tween after a release past an end, a decaying
 * fling, and an automatic roll that starts after a second. Events go in through send with explicit
 * timestamps, from which the container estimates speed. Frames go through the bare scene, which
 * runs the animations and update callbacks the container registered on it. Most tests turn the
 * roll off first, so that frames move the offset only by fling or spring back.
 */
#include "ui/scroll_container.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/src/engine/scene_graph/bare_scene.h"
#include "input/input_event.h"
#include "ui_test_fixture.h"

namespace vantrel::ui {
namespace {

using test::send;

// One frame at 60 frames a second; the fling tests assume this step when they turn a speed into
// units per frame.
constexpr float frame = 1.0f / 60.0f;

// A view of 200 x 300 at (10, 20) over content 1000 high: the hard range of the offset is
// [-150, 854] and the content rests in [0, 704].
class ScrollContainerTest : public testing::Test {
  protected:
    ScrollContainer& container() { return *container_; }

    // A press at y0 and moves through the given y, 10 ms apart, then a release at the last.
    void drag(float y0, const std::vector<float>& ys) {
        // Timestamps start at 1 second and step 10 ms per move, so the speed estimate sees even
        // gaps between samples.
        double time = 1.0;
        send(container(), input::kPointerBegan, 50.0f, y0, time);
        for (const float y : ys) {
            time += 0.01;
            send(container(), input::kPointerMoved, 50.0f, y, time);
        }
        // With no moves, the release lands where the press began, so no distance is covered.
        send(container(), input::kPointerEnded, 50.0f, ys.empty() ? y0 : ys.back(), time);
    }

    // Runs the scene's frames as a state does: animations, then per-frame callbacks.
    void runFrames(int count, float dt = frame) {
        for (int i = 0; i < count; ++i) {
            scene_.updateAnimations(dt);
            scene_.runUpdateCallbacks(dt);
        }
    }

    vantrel::test::BareScene scene_;
    // The container registers its work on scene_, which is declared first and so is destroyed
    // after it.
    std::unique_ptr<ScrollContainer> container_ = std::make_unique<ScrollContainer>(
        math::Rect{10.0f, 20.0f, 200.0f, 300.0f}, math::Size{200.0f, 1000.0f}, 3, 30.0f,
        0xFFFFFFFFu, scene_, nullptr);
};

TEST_F(ScrollContainerTest, TheOffsetIsClampedToTheHardRange) {
    EXPECT_EQ(container().getPosition(), (engine::Point{10.0f, 20.0f}));
    // Each pair is the requested offset and the one kept; values between the ends pass through
    // unchanged, fractions included.
    const float cases[][2] = {
        {-1000.0f, -150.0f}, {-150.0f, -150.0f}, {0.0f, 0.0f},
        {853.5f, 853.5f},    {854.0f, 854.0f},   {5000.0f, 854.0f},
    };
    for (const auto& [given, kept] : cases) {
        container().setScrollPosition(given);
        EXPECT_EQ(container().getScrollPosition(), kept) << given;
    }
    // The horizontal offset has no clamp at all.
    container().setScrollPositionH(-5000.0f);
    EXPECT_EQ(container().getScrollPositionH(), -5000.0f) << "not clamped";
}

TEST_F(ScrollContainerTest, DraggingFollowsThePointerAndRubberBandsBeyondTheEnds) {
    // The roll is off, so only the drag moves the offset.
    container().autoScroll = false;
    struct Case {
        const char* what;
        float start;
        float moveTo;  // from a press at y = 500
        float shown;
    };
    // Moving the pointer up raises the offset: from 500 to 400 adds 100. From 0, a target of 800
    // lies 96 past the resting end of 704 and is shown at half, as 752. 100 past the top shows as
    // -50, and 1000 past would be -500 at half, so it is clamped to -150. A move under 5 units
    // leaves the offset alone, while a move of exactly 5 applies in full.
    const Case cases[] = {
        {"inside the range", 100.0f, 400.0f, 200.0f},
        {"to 800: 96 past the end at half", 0.0f, -300.0f, 752.0f},
        {"100 past the top at half", 0.0f, 600.0f, -50.0f},
        {"far past the top: the hard range", 0.0f, 1500.0f, -150.0f},
        {"4.9 units: the dead zone", 100.0f, 504.9f, 100.0f},
        {"5 units", 100.0f, 495.0f, 105.0f},
    };
    for (const Case& c : cases) {
        // Each case starts from its own offset, with a fresh press at y = 500 and one move 100 ms
        // later.
        container().setScrollPosition(c.start);
        send(container(), input::kPointerBegan, 50.0f, 500.0f, 1.0);
        send(container(), input::kPointerMoved, 50.0f, c.moveTo, 1.1);
        EXPECT_EQ(container().getScrollPosition(), c.shown) << c.what;
    }
}

TEST_F(ScrollContainerTest, AReleasePastTheTopSpringsBackOverAQuarterSecondAndMore) {
    container().autoScroll = false;
    // The move down by 100 from 0 is halved past the top, giving -50, and the release starts one
    // tween back.
    drag(100.0f, {200.0f});
    EXPECT_EQ(container().getScrollPosition(), -50.0f);
    ASSERT_EQ(scene_.getAnimations().size(), 1u);
    // Quadratic ease-out at half time gives 1 - (1 - 0.5)^2 = 0.75, so the offset is -50 + 0.75 ×
    // 50 = -12.5; the whole tween therefore lasts 0.4 s.
    runFrames(1, 0.2f);
    // Half the time with a quadratic ease-out: three quarters of the way.
    EXPECT_FLOAT_EQ(container().getScrollPosition(), -12.5f);
    // After 0.4 s in total, the tween ends exactly at 0 and leaves the scene.
    runFrames(1, 0.2f);
    EXPECT_EQ(container().getScrollPosition(), 0.0f);
    EXPECT_TRUE(scene_.getAnimations().empty());
    EXPECT_EQ(container().getFlingVelocity(), 0.0f) << "a spring back is no fling";
}

TEST_F(ScrollContainerTest, AReleasePastTheEndSpringsBackToTheRestingEnd) {
    container().autoScroll = false;
    container().setScrollPosition(700.0f);
    // From 700, a move up by 100 gives 800, which is 96 past 704 and is shown as 752.
    drag(500.0f, {400.0f});
    EXPECT_EQ(container().getScrollPosition(), 752.0f);
    // One frame of 0.4 s completes the tween at the resting end 704, not at the hard end 854.
    runFrames(1, 0.4f);
    EXPECT_EQ(container().getScrollPosition(), 704.0f);
}

TEST_F(ScrollContainerTest, AFlingSlowsByThreePercentAFrameAndStopsAtOneUnitAFrame) {
    container().autoScroll = false;
    container().setScrollPosition(100.0f);
    // 20 units up in 50 ms: 400 units a second, of which the estimate keeps 0.9.
    send(container(), input::kPointerBegan, 50.0f, 300.0f, 1.0);
    send(container(), input::kPointerMoved, 50.0f, 280.0f, 1.05);
    send(container(), input::kPointerEnded, 50.0f, 280.0f, 1.05);
    // The move applies in full: 100 + 20 = 120. The estimate starts from 0, so the velocity is 0.9
    // × 400 + 0.1 × 0.
    EXPECT_EQ(container().getScrollPosition(), 120.0f);
    EXPECT_FLOAT_EQ(container().getFlingVelocity(), 360.0f);

    runFrames(1);
    // One frame moves by velocity × 1/60, so 360 / 60 = 6 gives 126, and the speed then drops by 3
    // percent.
    EXPECT_FLOAT_EQ(container().getScrollPosition(), 126.0f);
    EXPECT_FLOAT_EQ(container().getFlingVelocity(), 360.0f * 0.97f);
    float velocity = container().getFlingVelocity();
    int frames = 1;
    // The cap of 1000 frames keeps a fling that never stops from hanging the test.
    while (container().getFlingVelocity() != 0.0f && frames < 1000) {
        runFrames(1);
        ++frames;
        if (container().getFlingVelocity() != 0.0f) {
            EXPECT_NEAR(container().getFlingVelocity(), velocity * 0.97f, 0.001f);
            // Every frame that leaves the fling running still has more than 60 units a second,
            // that is one unit a frame.
            EXPECT_GT(container().getFlingVelocity(), 60.0f);
        }
        velocity = container().getFlingVelocity();
    }
    // 360 x 0.97^n falls to 60 (one unit a frame) after 59 frames.
    EXPECT_EQ(frames, 59);
    const float resting = container().getScrollPosition();
    // The distance is the geometric sum of 6 × 0.97^k for k from 0 to 58: 59 frames, each moving
    // at the speed it had before that frame's decay.
    EXPECT_NEAR(resting, 120.0f + 6.0f * (1.0f - std::pow(0.97f, 59.0f)) / 0.03f, 0.1f);
    EXPECT_TRUE(scene_.getAnimations().empty()) << "inside the range: no spring back";
    // Ten more frames leave the offset unchanged, so no fling or spring back is still running.
    runFrames(10);
    EXPECT_EQ(container().getScrollPosition(), resting);
}

TEST_F(ScrollContainerTest, AFlingStopsAtOnceAQuarterViewPastTheTopAndRestsAtMinusFour) {
    container().autoScroll = false;
    container().setScrollPosition(10.0f);
    // 5 units down in 1 ms: 4500 units a second kept.
    send(container(), input::kPointerBegan, 50.0f, 100.0f, 2.0);
    // 5 units in 1 ms is 5000 a second, of which 0.9 is kept; the sign is negative because the
    // move went down.
    send(container(), input::kPointerMoved, 50.0f, 105.0f, 2.001);
    send(container(), input::kPointerEnded, 50.0f, 105.0f, 2.001);
    ASSERT_FLOAT_EQ(container().getFlingVelocity(), -4500.0f);
    runFrames(1);
    // 5 - 75 = -70: still inside the quarter view, so the fling slows.
    EXPECT_FLOAT_EQ(container().getScrollPosition(), -70.0f);
    EXPECT_NE(container().getFlingVelocity(), 0.0f);
    // The next step of 4365 / 60 = 72.75 takes the offset to -142.75, beyond -75 (a quarter of the
    // 300-high view), so the fling stops at once.
    runFrames(1);
    EXPECT_LT(container().getScrollPosition(), -75.0f);
    EXPECT_EQ(container().getFlingVelocity(), 0.0f);
    // Stopping past the top starts a spring-back tween.
    ASSERT_EQ(scene_.getAnimations().size(), 1u);
    runFrames(1, 0.4f);
    EXPECT_EQ(container().getScrollPosition(), -4.0f) << "a fling rests 4 units down";
}

TEST_F(ScrollContainerTest, MovesOfOneMillisecondGiveNoEndlessSpeed) {
    container().autoScroll = false;
    container().setScrollPosition(100.0f);
    send(container(), input::kPointerBegan, 50.0f, 300.0f, 1.0);
    // 10 units in 10 ms makes a sample of 1000 a second, so the estimate becomes 900.
    send(container(), input::kPointerMoved, 50.0f, 290.0f, 1.010);
    // This move comes with no time since the last sample and yields no sample; its distance is
    // counted in the next one.
    send(container(), input::kPointerMoved, 50.0f, 280.0f, 1.010);
    send(container(), input::kPointerMoved, 50.0f, 270.0f, 1.020);
    send(container(), input::kPointerEnded, 50.0f, 270.0f, 1.020);
    // Samples of 1000 and then 2000 (20 units over the 10 ms since the last one that counted).
    EXPECT_FLOAT_EQ(container().getFlingVelocity(), 0.9f * 2000.0f + 0.1f * 900.0f);
    // The offset follows every move whatever its timing: 100 + 30.
    EXPECT_EQ(container().getScrollPosition(), 130.0f);
}

TEST_F(ScrollContainerTest, APressClearsTheSpeedOfAnEarlierDrag) {
    container().autoScroll = false;
    // A quick drag past the top: it springs back and keeps its speed.
    drag(100.0f, {140.0f});
    // The spring back ends after 0.4 s; the speed kept from that drag must not carry into the next
    // press.
    runFrames(1, 0.4f);
    ASSERT_EQ(container().getScrollPosition(), 0.0f);
    container().setScrollPosition(100.0f);
    // A press and release inside the range without a drag flings nothing.
    drag(100.0f, {});
    EXPECT_EQ(container().getFlingVelocity(), 0.0f);
    // A tap after a press takes the place of the release.
    send(container(), input::kPointerBegan, 50.0f, 100.0f, 3.0);
    send(container(), input::kTap, 50.0f, 100.0f, 3.1);
    EXPECT_EQ(container().getFlingVelocity(), 0.0f) << "a tap ends a press as a release does";
    // Five frames leave the offset where it was, so no fling started.
    runFrames(5);
    EXPECT_EQ(container().getScrollPosition(), 100.0f);
}

TEST_F(ScrollContainerTest, ContentShorterThanTheViewAlwaysSpringsBackToTheTop) {
    // A view 300 high over content 200 high: the resting range is just 0, so any upward drag goes
    // past the end.
    container_ =
        std::make_unique<ScrollContainer>(math::Rect{0.0f, 0.0f, 100.0f, 300.0f},
                                          math::Size{100.0f, 200.0f}, 0, 14.0f, 0, scene_, nullptr);
    container().autoScroll = false;
    // Up by 100 from 0, halved: 50.
    drag(300.0f, {200.0f});
    EXPECT_EQ(container().getScrollPosition(), 50.0f) << "up: past the end at once";
    runFrames(1, 0.4f);
    EXPECT_EQ(container().getScrollPosition(), 0.0f);
}

TEST_F(ScrollContainerTest, TheRollStartsAfterASecondAndStopsAtTheContentsEnd) {
    // Four frames of 0.25 s make up the first second, during which the roll waits.
    runFrames(4, 0.25f);
    EXPECT_EQ(container().getScrollPosition(), 0.0f) << "still during the first second";
    runFrames(1, 0.25f);
    EXPECT_EQ(container().getScrollPosition(), 12.5f) << "50 units a second";
    // 704 is reached after 57 steps of 12.5; the next frame ends the roll.
    runFrames(56, 0.25f);
    EXPECT_EQ(container().getScrollPosition(), 712.5f);
    EXPECT_TRUE(container().autoScroll);
    // The frame after the end is passed turns the roll off without moving the offset.
    runFrames(1, 0.25f);
    EXPECT_FALSE(container().autoScroll);
    EXPECT_EQ(container().getScrollPosition(), 712.5f);
}

TEST_F(ScrollContainerTest, APressStopsTheRollForGood) {
    // Four idle frames and two steps of 12.5 give 25.
    runFrames(6, 0.25f);
    ASSERT_EQ(container().getScrollPosition(), 25.0f);
    // A press with no move ends the roll; later frames neither resume it nor fling.
    drag(100.0f, {});
    runFrames(20, 0.25f);
    EXPECT_EQ(container().getScrollPosition(), 25.0f);
    EXPECT_FALSE(container().autoScroll);
}

TEST_F(ScrollContainerTest, WithoutVerticalDragGesturesAreCapturedAndIgnored) {
    container().verticalDrag = false;
    // With vertical drag off, the container itself takes a hit inside its view.
    EXPECT_EQ(container().hitTest({50.0f, 100.0f}, 0.0f), &container());
    runFrames(6, 0.25f);
    // The drag is swallowed: the offset stays at 25 from the two roll steps, and no spring back
    // starts.
    drag(300.0f, {100.0f});
    EXPECT_EQ(container().getScrollPosition(), 25.0f);
    EXPECT_TRUE(scene_.getAnimations().empty());
    EXPECT_TRUE(container().autoScroll) << "the roll goes on";
    runFrames(1, 0.25f);
    // The roll continues from 25 by a step of 12.5.
    EXPECT_EQ(container().getScrollPosition(), 37.5f);
}

TEST_F(ScrollContainerTest, HitTestsReachTheChildrenOnlyInsideTheView) {
    // A child 50 x 50 at (20, 400) of the content, which is scrolled 300 up and 15 right.
    struct ProbeChild final : UINode {
        // Records each point it is asked about, and claims the point when it lies inside the 50 ×
        // 50 square starting at its world position.
        Node* hitTest(const engine::Point& point, float) override {
            const engine::Point at = getWorldPosition();
            seen.push_back(point);
            return point.x >= at.x && point.x <= at.x + 50.0f && point.y >= at.y &&
                           point.y <= at.y + 50.0f
                       ? this
                       : nullptr;
        }
        std::vector<engine::Point> seen;
    };
    auto* probe = container().addChild(std::make_unique<ProbeChild>());
    probe->setPosition(20.0f, 400.0f);
    container().setScrollPosition(300.0f);
    container().setScrollPositionH(15.0f);

    // The screen point (65, 140) reaches the child as (65 - 15, 140 + 300): the horizontal offset
    // is subtracted and the vertical one added.
    EXPECT_EQ(container().hitTest({65.0f, 140.0f}, 0.0f), probe);
    ASSERT_EQ(probe->seen.size(), 1u);
    EXPECT_EQ(probe->seen[0], (engine::Point{50.0f, 440.0f})) << "in the unscrolled content";
    // (100, 200) maps to (85, 500), outside the child's square, so the hit falls back to the
    // container.
    EXPECT_EQ(container().hitTest({100.0f, 200.0f}, 0.0f), &container()) << "empty content";
    // The view's edges count as inside, so both corners, (10, 20) and (210, 320), reach the
    // container.
    EXPECT_EQ(container().hitTest({10.0f, 20.0f}, 0.0f), &container()) << "the corner";
    EXPECT_EQ(container().hitTest({210.0f, 320.0f}, 0.0f), &container()) << "the far corner";
    // Points just outside the view return null without asking any child.
    EXPECT_EQ(container().hitTest({9.9f, 100.0f}, 0.0f), nullptr);
    EXPECT_EQ(container().hitTest({100.0f, 320.1f}, 0.0f), nullptr);
    EXPECT_EQ(probe->seen.size(), 4u) << "outside, the children are not asked";
}

TEST_F(ScrollContainerTest, AContainerThatGoesTakesItsStepAndTweensOutOfTheScene) {
    container().autoScroll = false;
    drag(100.0f, {200.0f});
    // The release past the top left one tween, and the container keeps one per-frame callback on
    // the scene.
    ASSERT_EQ(scene_.getAnimations().size(), 1u);
    ASSERT_EQ(scene_.getUpdateCallbacks().size(), 1u);
    // Destroying the container removes its tween and its callback from the scene, so the frames
    // that follow run nothing that points to it.
    container_.reset();
    EXPECT_TRUE(scene_.getAnimations().empty());
    EXPECT_TRUE(scene_.getUpdateCallbacks().empty());
    runFrames(2);
}

}  // namespace
}  // namespace vantrel::ui
