/*
 * Tests Group animations made by Builder, driven either by BareScene::updateAnimations, after
 * which finished animations are no longer in the scene, or by setProgress on the built tree.
 * Parallel groups run every child over the longest child's duration; sequence groups add their
 * children's durations and run them in list order, each child reading its start value only when it
 * begins. Completions go to a CompletionLog so the order in which children finish can be checked.
 */
#include "animations/animation_group.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "animations/builder.h"
#include "completion_log.h"
#include "engine/scene_graph/node.h"
#include "framework/src/engine/scene_graph/bare_scene.h"

namespace vantrel::animation {
namespace {

using engine::Node;
using engine::Point;
using Log = std::vector<std::string>;

// The cast assumes the tree Builder built is a Group; nothing checks it.
const Group::Children& childrenOf(IAnimation& tree) {
    return static_cast<Group&>(tree).getChildren();
}

TEST(ParallelGroupTest, LastsAsLongAsItsLongestChildAndStretchesTheOthers) {
    test::BareScene scene;
    Node node;
    // The opacity child fades from 1.0 to 0.0 over 1 s and the position child moves to x = 10 over
    // 0.5 s, so the group lasts 1 s.
    std::shared_ptr<IAnimation> tree =
        Builder(GroupKind::parallel)
            .animate<Node, LinearEase, Node::property_opacity_>(&node, 0.0f, 1.0f)
            .animate<Node, LinearEase, Node::property_position_>(&node, 0.5f, {10.0f, 0.0f})
            .build();
    EXPECT_EQ(tree->getDuration(), 1.0f);
    scene.addAnimation(tree);

    scene.updateAnimations(0.5);
    const Group::Children& children = childrenOf(*tree);
    // The 0.5 s child is stretched over the group's 1 s, so after 0.5 s it is only half way: x = 0
    // + 10 × 0.5 = 5.
    EXPECT_EQ(children[1]->getProgress(), 0.5f);
    EXPECT_EQ(node.getX(), 5.0f);
    EXPECT_EQ(node.getOpacity(), 0.5f);
    scene.updateAnimations(0.5);
    EXPECT_EQ(node.getX(), 10.0f);
    EXPECT_EQ(node.getOpacity(), 0.0f);
    EXPECT_TRUE(scene.getAnimations().empty());
}

TEST(ParallelGroupTest, ALoopingGroupWrapsItsChildrenAndStays) {
    test::BareScene scene;
    Node first;
    Node second;
    // Each child turns its node by 360 or -360 degrees in 1 s.
    std::shared_ptr<IAnimation> cogs =
        Builder(GroupKind::parallel)
            .animate<Node, LinearEase, Node::property_angle_>(&first, 360.0f, 1.0f)
            .animate<Node, LinearEase, Node::property_angle_>(&second, -360.0f, 1.0f)
            .build();
    cogs->setLooping();
    scene.addAnimation(cogs);

    scene.updateAnimations(0.75);
    scene.updateAnimations(0.75);
    // 1.5 s wraps to progress 0.5 of the 1 s loop: 360 × 0.5 = 180 and -360 × 0.5 = -180.
    EXPECT_EQ(first.getAngle(), 180.0f);
    EXPECT_EQ(second.getAngle(), -180.0f);
    // The looping group is still in the scene after passing its end.
    EXPECT_EQ(scene.getAnimations().size(), 1u);
}

class SequenceGroupTest : public testing::Test {
  protected:
    // Three opacity tweens of 1 s, 2 s and 1 s from 1.0 to 0.0, each with its completion.
    std::unique_ptr<IAnimation> fadeOneAfterAnother() {
        for (Node& node : nodes_) {
            node.setOpacity(1.0f);
        }
        using Fade = Node::property_opacity_;
        return Builder(GroupKind::sequence)
            .animate<Node, LinearEase, Fade>(&nodes_[0], 0.0f, 1.0f, completions_.make("first"))
            .animate<Node, LinearEase, Fade>(&nodes_[1], 0.0f, 2.0f, completions_.make("second"))
            .animate<Node, LinearEase, Fade>(&nodes_[2], 0.0f, 1.0f, completions_.make("third"))
            .build();
    }

    Node nodes_[3];
    test::CompletionLog completions_;
};

TEST_F(SequenceGroupTest, RunsItsChildrenOneAfterAnother) {
    const auto tree = fadeOneAfterAnother();
    // 1 + 2 + 1 s.
    EXPECT_EQ(tree->getDuration(), 4.0f);

    // 2 s into 4 s: the first is done, the second half way, the third not begun.
    tree->setProgress(0.5f);
    const Group::Children& children = childrenOf(*tree);
    EXPECT_EQ(children[0]->getProgress(), 1.0f);
    EXPECT_EQ(children[1]->getProgress(), 0.5f);
    EXPECT_EQ(children[2]->getProgress(), 0.0f);
    EXPECT_EQ(nodes_[0].getOpacity(), 0.0f);
    EXPECT_EQ(nodes_[1].getOpacity(), 0.5f);
    EXPECT_EQ(completions_.entries, (Log{"first"}));

    // The third reads its start only when it begins.
    nodes_[2].setOpacity(0.5f);
    // Progress 0.875 is 3.5 s, half way through the third child: 0.5 + (0 − 0.5) × 0.5 = 0.25, so
    // the 0.5 set just above was taken as its start.
    tree->setProgress(0.875f);
    EXPECT_EQ(nodes_[2].getOpacity(), 0.25f);
}

TEST_F(SequenceGroupTest, AJumpToTheEndFinishesEveryChildInOrder) {
    const auto tree = fadeOneAfterAnother();
    // 0.1 of 4 s is 0.4 s, inside the first child, so nothing has finished yet.
    tree->setProgress(0.1f);
    EXPECT_TRUE(completions_.entries.empty());
    // Jumping straight to 1.0 still runs the first, second and third completions in list order.
    tree->setProgress(1.0f);
    EXPECT_EQ(completions_.entries, (Log{"first", "second", "third"}));
    for (const Node& node : nodes_) {
        EXPECT_EQ(node.getOpacity(), 0.0f);
    }
}

TEST(SequenceGroupOfOneNodeTest, TheNextChildStartsWhereThePreviousEnded) {
    using Move = Node::property_position_;
    Node node;
    const auto tree = Builder(GroupKind::sequence)
                          .animate<Node, LinearEase, Move>(&node, 1.0f, {10.0f, 0.0f})
                          .animate<Node, LinearEase, Move>(&node, 1.0f, {10.0f, 10.0f})
                          .build();
    // 0.75 of 2 s is 1.5 s, half way through the second child, which starts at (10, 0) where the
    // first left the node: (10, 0 + 10 × 0.5) = (10, 5).
    tree->setProgress(0.75f);
    EXPECT_EQ(node.getPosition(), (Point{10.0f, 5.0f}));
}

TEST(SequenceGroupOfOneNodeTest, ChildrenOfNoTimeFinishAsSoonAsTheProgressReachesThem) {
    using Fade = Node::property_opacity_;
    test::CompletionLog completions;
    Node before;
    Node instant;
    Node after;
    // Children last 1, 0, -3 and 1 s; the second fades instant to 0, the third sets after to 0 and
    // the last takes after to 0.5.
    const auto tree =
        Builder(GroupKind::sequence)
            .animate<Node, LinearEase, Fade>(&before, 0.0f, 1.0f)
            .animate<Node, LinearEase, Fade>(&instant, 0.0f, 0.0f, completions.make("instant"))
            .animate<Node, LinearEase, Fade>(&after, 0.0f, -3.0f)
            .animate<Node, LinearEase, Fade>(&after, 0.5f, 1.0f)
            .build();
    // A negative duration takes no time either.
    EXPECT_EQ(tree->getDuration(), 2.0f);
    // 0.4 of 2 s is 0.8 s, before the instant child's place at 1 s, so its node keeps its opacity
    // of 1.0.
    tree->setProgress(0.4f);
    EXPECT_EQ(instant.getOpacity(), 1.0f);
    // 0.5 of 2 s is exactly 1 s, where the instant child sits, so it finishes at once.
    tree->setProgress(0.5f);
    EXPECT_EQ(instant.getOpacity(), 0.0f);
    EXPECT_EQ(completions.entries, (Log{"instant"}));
    // So did the child of negative duration; the last one has not begun.
    EXPECT_EQ(after.getOpacity(), 0.0f);
    // 0.75 is 1.5 s, half way through the last child: 0 + (0.5 − 0) × 0.5 = 0.25.
    tree->setProgress(0.75f);
    EXPECT_EQ(after.getOpacity(), 0.25f);
}

TEST(SequenceGroupOfOneNodeTest, ASequenceOfNoTimeEndsOnItsFirstFrame) {
    using Fade = Node::property_opacity_;
    test::BareScene scene;
    Node node;
    // Both children last 0 s; the first writes 0.5 and the second 0.25.
    scene.addAnimation(Builder(GroupKind::sequence)
                           .animate<Node, LinearEase, Fade>(&node, 0.5f, 0.0f)
                           .animate<Node, QuadraticEaseOut, Fade>(&node, 0.25f, 0.0f)
                           .build());
    // A step of 0 s is enough: both children run on that first frame in order, the later value
    // stays, and the finished sequence leaves the scene.
    scene.updateAnimations(0.0);
    EXPECT_EQ(node.getOpacity(), 0.25f);
    EXPECT_TRUE(scene.getAnimations().empty());
}

}  // namespace
}  // namespace vantrel::animation
