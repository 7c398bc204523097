/*
 * Builder grows an animation tree through nested groups. beginGroup opens a child group, animate
 * adds a tween step to the innermost open group, endGroup closes it, and build closes whatever is
 * still open and hands the root out once. Copies of a builder share one tree, so steps added
 * through any copy land in the same open group. The tests read child lists back through
 * childrenOf, and death tests pin the messages for use after closing or building.
 */
#include "animations/builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "completion_log.h"
#include "engine/scene_graph/camera.h"
#include "engine/scene_graph/node.h"

namespace vantrel::animation {
namespace {

using engine::Camera;
using engine::Node;
using engine::Point;
using Log = std::vector<std::string>;
using Fade = Node::property_opacity_;

// Only valid when tree really is a Group, because static_cast does no check; every caller passes a
// node the test already knows to be a group.
const Group::Children& childrenOf(IAnimation& tree) {
    return static_cast<Group&>(tree).getChildren();
}

TEST(BuilderTest, BuildClosesEveryOpenGroupAndHandsOutThePreparedRoot) {
    Node node;
    Builder builder(GroupKind::sequence);
    // The three groups under the sequence root are left open on purpose. The steps last 2 s and
    // 0.5 s, so the innermost parallel group lasts max(2, 0.5) = 2 s, and each enclosing group
    // with its one child lasts 2 s too.
    builder.beginGroup(GroupKind::parallel)
        .beginGroup(GroupKind::sequence)
        .beginGroup(GroupKind::parallel)
        .animate<Node, LinearEase, Fade>(&node, 0.0f, 2.0f)
        .animate<Node, LinearEase, Fade>(&node, 0.0f, 0.5f);
    const std::unique_ptr<IAnimation> root = builder.build();

    ASSERT_NE(dynamic_cast<SequenceGroup*>(root.get()), nullptr);
    IAnimation* group = root.get();
    // Walks root, parallel and sequence. Each must hold exactly one child, and the loop ends on
    // the innermost parallel group, which holds both steps.
    for (int depth = 0; depth < 3; ++depth) {
        EXPECT_EQ(group->getDuration(), 2.0f) << depth;
        ASSERT_EQ(childrenOf(*group).size(), 1u) << depth;
        group = childrenOf(*group).front().get();
    }
    EXPECT_EQ(childrenOf(*group).size(), 2u);
}

TEST(BuilderTest, StepsOfEveryCopyGoIntoTheSameTree) {
    Node node;
    Builder root(GroupKind::parallel);
    // inner is a copy of root that shares its state. While the sequence group is open, a step
    // added through root also goes into it.
    Builder inner = root.beginGroup(GroupKind::sequence);
    root.animate<Node, LinearEase, Fade>(&node, 0.0f, 1.0f);
    inner.animate<Node, LinearEase, Fade>(&node, 0.0f, 1.0f);
    // Closing through inner closes the shared sequence, so the 3 s step after it lands in the
    // parallel root.
    inner.endGroup();
    root.animate<Node, LinearEase, Fade>(&node, 0.0f, 3.0f);

    // The sequence holds two 1 s steps, so it lasts 2 s. The parallel root holds it and the 3 s
    // step, so it lasts max(2, 3) = 3 s. Building from a further copy still hands out the shared
    // root.
    const auto tree = Builder(root).build();
    ASSERT_EQ(childrenOf(*tree).size(), 2u);
    EXPECT_EQ(childrenOf(*childrenOf(*tree)[0]).size(), 2u);
    EXPECT_EQ(tree->getDuration(), 3.0f);
}

TEST(BuilderTest, EveryTweenOfTheEngineTargetsIsAStep) {
    using Position = Node::property_position_;
    test::CompletionLog completions;
    Node nodes[5];
    Camera cameras[3] = {Camera({0, 0, 10, 10}), Camera({0, 0, 10, 10}), Camera({0, 0, 10, 10})};
    // Position tweens take the duration first and the target value last, with an optional
    // completion between them. Opacity and zoom tweens take the target value first and the
    // duration second, as the checks below show (opacity 0.5 from 0.5f, 1.0f).
    const auto tree =
        Builder(GroupKind::parallel)
            .animate<Node, LinearEase, Position>(&nodes[0], 1.0f, completions.make("a"), {1, 2})
            .animate<Node, QuadraticEaseIn, Position>(&nodes[1], 1.0f, {3, 4})
            .animate<Node, QuadraticEaseOut, Position>(&nodes[2], 1.0f, completions.make("b"),
                                                       {5, 6})
            .animate<Node, LinearEase, Fade>(&nodes[3], 0.5f, 1.0f)
            .animate<Node, QuadraticEaseOut, Fade>(&nodes[4], 0.25f, 1.0f)
            .animate<Camera, QuadraticEaseOut, Camera::property_position_>(&cameras[0], 1.0f,
                                                                           {7, 8})
            .animate<Camera, LinearEase, Camera::property_position_>(&cameras[1], 1.0f,
                                                                     completions.make("c"), {9, 1})
            .animate<Camera, LinearEase, Camera::property_zoom_>(&cameras[2], 1.5f, 1.0f)
            .build();

    // Jumping the parallel group to its end drives every step to its target value. The three
    // completions run in the order their steps were added.
    tree->setProgress(1.0f);
    EXPECT_EQ(nodes[0].getPosition(), (Point{1, 2}));
    EXPECT_EQ(nodes[1].getPosition(), (Point{3, 4}));
    EXPECT_EQ(nodes[2].getPosition(), (Point{5, 6}));
    EXPECT_EQ(nodes[3].getOpacity(), 0.5f);
    EXPECT_EQ(nodes[4].getOpacity(), 0.25f);
    EXPECT_EQ(cameras[0].getPosition(), (Point{7, 8}));
    EXPECT_EQ(cameras[1].getPosition(), (Point{9, 1}));
    EXPECT_EQ(cameras[2].getZoom(), 1.5f);
    EXPECT_EQ(completions.entries, (Log{"a", "b", "c"}));
}

TEST(BuilderTest, ATreeNeverHandedOutGoesWithTheLastBuilder) {
    Node node;
    test::CompletionLog completions;
    Completion completion = completions.make("never");
    // The weak pointer watches the completion's lifetime without keeping it alive. It can only
    // expire once the unbuilt tree holding the completion is destroyed.
    const std::weak_ptr<engine::Invocation> watch = completion;
    {
        // This builder is dropped without build while its inner group is still open.
        Builder builder(GroupKind::sequence);
        builder.beginGroup(GroupKind::parallel)
            .animate<Node, LinearEase, Fade>(&node, 0.0f, 1.0f, std::move(completion));
    }
    EXPECT_TRUE(watch.expired());
}

TEST(BuilderTest, BuildReturnsTheRootEvenAfterItWasClosed) {
    Node node;
    Builder builder(GroupKind::parallel);
    // The first endGroup closes the root. The second finds nothing open and is tolerated, unlike
    // animate or beginGroup in the death test.
    builder.animate<Node, LinearEase, Fade>(&node, 0.0f, 1.0f).endGroup().endGroup();
    const auto root = builder.build();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(childrenOf(*root).size(), 1u);
}

TEST(BuilderDeathTest, NothingIsAddedWithoutAnOpenGroup) {
    Node node;
    Builder closed(GroupKind::parallel);
    // With its only group closed, the builder refuses new steps and new groups.
    closed.endGroup();
    EXPECT_DEATH((closed.animate<Node, LinearEase, Fade>(&node, 0.0f, 1.0f)), "no open group");
    EXPECT_DEATH(closed.beginGroup(GroupKind::sequence), "no open group");

    Builder built(GroupKind::sequence);
    // build closes the root too, and a root can be handed out only once.
    built.build();
    EXPECT_DEATH((built.animate<Node, LinearEase, Fade>(&node, 0.0f, 1.0f)), "no open group");
    EXPECT_DEATH(built.build(), "handed out already");
}

}  // namespace
}  // namespace vantrel::animation
