/*
 * Tests single-property tweens, Animation<Target, Ease, Property>, and the ease functions they
 * use, driven through BareScene::updateAnimations or directly with setProgress. The cases cover
 * holding at the end, when completions run, when the start value is read, two tweens on one
 * property, durations of zero or less, looping, camera limits, the lifetime of a completion that
 * never ran, and the interface fade helpers. In the calls here, create takes the target before the
 * duration for opacity, angle and zoom tweens, but the duration first for position tweens, with an
 * optional completion before the target.
 */
#include "animations/animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "animations/interface_fade.h"
#include "completion_log.h"
#include "engine/scene_graph/camera.h"
#include "engine/scene_graph/node.h"
#include "framework/src/engine/scene_graph/bare_scene.h"

namespace vantrel::animation {
namespace {

using engine::Camera;
using engine::Node;
using engine::Point;
using Log = std::vector<std::string>;

using OpacityTween = Animation<Node, LinearEase, Node::property_opacity_>;
using PositionTween = Animation<Node, LinearEase, Node::property_position_>;
using SlideOut = Animation<Node, QuadraticEaseOut, Node::property_position_>;

TEST(EaseTest, MapTheProgressToTheFractionOfTheWay) {
    struct Case {
        float t;
        float linear;
        float in;
        float out;
    };
    // In is t² and out is 1 − (1 − t)²: at t = 0.25, in = 0.0625 and out = 1 − 0.5625 = 0.4375.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f},
        {0.25f, 0.25f, 0.0625f, 0.4375f},
        {0.5f, 0.5f, 0.25f, 0.75f},
        {1.0f, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinearEase::ease(c.t), c.linear) << c.t;
        EXPECT_EQ(QuadraticEaseIn::ease(c.t), c.in) << c.t;
        EXPECT_EQ(QuadraticEaseOut::ease(c.t), c.out) << c.t;
    }
}

TEST(AnimationTest, AStepPastTheEndWritesExactlyTheEndRunsTheCompletionOnceAndLeaves) {
    test::BareScene scene;
    test::CompletionLog completions;
    Node node;
    node.setPosition(1.0f, 2.0f);
    scene.addAnimation(
        PositionTween::create(&node, 1.0f, completions.make("done"), {11.0f, -3.0f}));

    scene.updateAnimations(0.9);
    EXPECT_TRUE(completions.entries.empty());
    // 0.9 + 0.3 = 1.2 s overshoots the 1 s tween; the position lands exactly on the target rather
    // than beyond it.
    scene.updateAnimations(0.3);
    EXPECT_EQ(node.getPosition(), (Point{11.0f, -3.0f}));
    EXPECT_EQ(completions.entries, (Log{"done"}));
    EXPECT_TRUE(scene.getAnimations().empty());
}

TEST(AnimationTest, AnEaseOutCompletesOnceItsRoundedValueReachesTheEnd) {
    test::CompletionLog completions;
    Node node;
    const auto tween = SlideOut::create(&node, 1.0f, completions.make("done"), {100.0f, 0.0f});

    // 1 - (1 - t)^2 rounds to 1.0 once 1 - t is below about 0.00017.
    tween->setProgress(0.9998f);
    EXPECT_TRUE(completions.entries.empty());
    EXPECT_LT(node.getX(), 100.0f);
    tween->setProgress(0.99984f);
    EXPECT_EQ(completions.entries, (Log{"done"}));
    EXPECT_EQ(node.getX(), 100.0f);
    // Moving the node away shows that a later setProgress(1.0) still writes the end, while the
    // completion is not run a second time.
    node.setPosition(0.0f, 0.0f);
    tween->setProgress(1.0f);
    EXPECT_EQ(node.getX(), 100.0f);
    EXPECT_EQ(completions.entries, (Log{"done"}));
}

TEST(AnimationTest, TheStartIsTakenAtTheFirstProgressChange) {
    Node node;
    node.setOpacity(0.3f);
    // Target opacity 1.0 over 2 s.
    const auto tween = OpacityTween::create(&node, 1.0f, 2.0f);
    // Progress 0 before the first run is no change: nothing is read or written.
    tween->setProgress(0.0f);
    EXPECT_EQ(node.getOpacity(), 0.3f);

    node.setOpacity(0.6f);
    // The start 0.6 is read now: 0.6 + (1.0 − 0.6) × 0.5 = 0.8, compared with a float tolerance
    // since 0.6 is not exact in binary.
    tween->setProgress(0.5f);
    EXPECT_FLOAT_EQ(node.getOpacity(), 0.8f);
    EXPECT_EQ(tween->getDuration(), 2.0f);
}

TEST(AnimationTest, OfTwoTweensOnOnePropertyTheLaterInTheListWins) {
    test::BareScene scene;
    Node node;
    node.setOpacity(0.5f);
    scene.addAnimation(OpacityTween::create(&node, 0.0f, 1.0f));
    scene.addAnimation(OpacityTween::create(&node, 1.0f, 1.0f));

    // The second begins after the first has written 0.25 in the same frame.
    scene.updateAnimations(0.5);
    // The first writes 0.5 + (0 − 0.5) × 0.5 = 0.25; the second, starting there, gives 0.25 + (1 −
    // 0.25) × 0.5 = 0.625.
    EXPECT_EQ(node.getOpacity(), 0.625f);
    scene.updateAnimations(0.5);
    // Both end in the same frame; the second is updated after the first, so its 1.0 is what stays.
    EXPECT_EQ(node.getOpacity(), 1.0f);
}

TEST(AnimationTest, ADurationOfZeroOrLessEndsAtOnceWithoutNaN) {
    // Each duration is tried with a step of 0 and of one frame; both tweens must finish in that
    // first update.
    for (const float duration : {0.0f, -0.5f}) {
        for (const double dt : {0.0, 1.0 / 60.0}) {
            test::BareScene scene;
            test::CompletionLog completions;
            Node node;
            scene.addAnimation(OpacityTween::create(&node, 0.25f, duration, completions.make("a")));
            scene.addAnimation(PositionTween::create(&node, duration, {4.0f, 5.0f}));

            scene.updateAnimations(dt);
            EXPECT_EQ(node.getOpacity(), 0.25f) << duration << " at " << dt;
            EXPECT_EQ(node.getPosition(), (Point{4.0f, 5.0f})) << duration << " at " << dt;
            EXPECT_EQ(completions.entries, (Log{"a"}));
            EXPECT_TRUE(scene.getAnimations().empty());
        }
    }
}

TEST(AnimationTest, ALoopingTweenWrapsAndStaysInTheScene) {
    // A cog turning once every 2 s.
    test::BareScene scene;
    Node cog;
    cog.setAngle(10.0f);
    // Starts at 10 and goes to 370 over 2 s, so each 0.5 s step adds 90 degrees.
    auto turn = Animation<Node, LinearEase, Node::property_angle_>::create(&cog, 370.0f, 2.0f);
    turn->setLooping();
    scene.addAnimation(std::move(turn));

    // Progress after each step is 0.25, 0.5, 0.75, 1.0 and 1.25; the last angle, 100 rather than
    // 370, shows the start of 10 is kept across the wrap.
    std::vector<float> angles;
    for (int frame = 0; frame < 5; ++frame) {
        scene.updateAnimations(0.5);
        angles.push_back(cog.getAngle());
    }
    // Exactly 1.0 is kept; 1.25 wraps to 0.25.
    EXPECT_EQ(angles, (std::vector<float>{100.0f, 190.0f, 280.0f, 370.0f, 100.0f}));
    EXPECT_EQ(scene.getAnimations().size(), 1u);
}

TEST(AnimationTest, CameraTweensEndWhereTheCamerasLimitsAllow) {
    Camera camera({0.0f, 0.0f, 100.0f, 100.0f});
    camera.setBounds({0.0f, 200.0f, 400.0f, 200.0f});
    const auto move = Animation<Camera, LinearEase, Camera::property_position_>::create(
        &camera, 1.0f, {1000.0f, 100.0f});
    // The camera limits what the tween writes: x of 1000 ends at 350, while y of 100 is left as
    // asked.
    move->setProgress(1.0f);
    EXPECT_EQ(camera.getPosition(), (Point{350.0f, 100.0f}));

    const auto zoom =
        Animation<Camera, LinearEase, Camera::property_zoom_>::create(&camera, 10.0f, 1.0f);
    // A zoom of 10 ends at the camera's maximum zoom instead.
    zoom->setProgress(1.0f);
    EXPECT_EQ(camera.getZoom(), camera.getMaximumZoom());
}

TEST(AnimationTest, ACompletionThatNeverRanGoesWithItsTween) {
    Node node;
    test::CompletionLog completions;
    animation::Completion completion = completions.make("never");
    // The weak pointer does not keep the completion alive, so its expiry shows the tween released
    // it.
    const std::weak_ptr<engine::Invocation> watch = completion;
    auto tween = OpacityTween::create(&node, 0.0f, 1.0f, std::move(completion));
    tween->setProgress(0.5f);
    // The tween is destroyed half way, before its end, so the completion is freed without having
    // run.
    tween.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(completions.entries.empty());
}

TEST(InterfaceFadeTest, FadesOutThenRunsTheContinuationAndFadesIn) {
    test::BareScene scene;
    test::CompletionLog completions;
    Node root;
    root.setOpacity(0.2f);

    // The loading page's fade of 0.5 s.
    fadeInterfaceOut(scene, root, 0.5f, completions.make("continue"));
    // fadeInterfaceOut first sets the opacity to 1.0, ignoring the 0.2, then fades to 0.0: after
    // 0.25 of 0.5 s it is 0.5.
    EXPECT_EQ(root.getOpacity(), 1.0f);
    scene.updateAnimations(0.25);
    EXPECT_EQ(root.getOpacity(), 0.5f);
    EXPECT_TRUE(completions.entries.empty());
    scene.updateAnimations(0.25);
    EXPECT_EQ(root.getOpacity(), 0.0f);
    EXPECT_EQ(completions.entries, (Log{"continue"}));
    EXPECT_TRUE(scene.getAnimations().empty());

    // The pause menu's fade of 0.4 s.
    root.setOpacity(0.7f);
    // fadeInterfaceIn sets 0.0 at once, ignoring the 0.7, then reaches 0.5 after 0.2 of 0.4 s and
    // 1.0 at the end; it is given no completion here.
    fadeInterfaceIn(scene, root, 0.4f);
    EXPECT_EQ(root.getOpacity(), 0.0f);
    scene.updateAnimations(0.2);
    EXPECT_EQ(root.getOpacity(), 0.5f);
    scene.updateAnimations(0.2);
    EXPECT_EQ(root.getOpacity(), 1.0f);
    EXPECT_TRUE(scene.getAnimations().empty());
}

}  // namespace
}  // namespace vantrel::animation
