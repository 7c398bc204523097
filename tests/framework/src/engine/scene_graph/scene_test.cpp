/*
 * Checks the scene's per-frame lists of animations and update callbacks, along with its activation
 * and teardown. The tests cover when entries are applied, wrapped, added mid-pass, erased or
 * removed, and in what order callbacks run with the frame time. They also check that deactivate
 * and destruction delete the nodes under the root. ProbeAnimation and RecordingCallback log every
 * call they receive. CountedNode counts its deletions. This lets each test compare what the scene
 * did against exact expected sequences.
 */
#include "engine/scene_graph/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "animations/i_animation.h"
#include "bare_scene.h"

namespace vantrel::engine {
namespace {

using TestScene = test::BareScene;

// Records the progress of each apply and can run a completion when it reaches the end.
class ProbeAnimation : public animation::IAnimation {
  public:
    explicit ProbeAnimation(float duration) : duration_(duration) {}

    float getDuration() override { return duration_; }

    std::vector<float> applied;
    std::function<void()> completion;

  protected:
    // Logs each progress the scene applies, and runs the completion once, when the progress
    // reaches 1.
    void apply() override {
        applied.push_back(getProgress());
        if (getProgress() >= 1.0f && completion) {
            // std::exchange empties completion before calling it, so the completion runs at most
            // once even if it sets off another apply.
            std::exchange(completion, nullptr)();
        }
    }

  private:
    float duration_;
};

class RecordingCallback : public ParameterizedInvocation<float> {
  public:
    RecordingCallback(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}
    // std::to_string prints six decimals, which is why the logs expect "0.500000".
    void invoke(float dt) override { log_.push_back(name_ + " " + std::to_string(dt)); }

  private:
    std::vector<std::string>& log_;
    std::string name_;
};

class CountedNode : public Node {
  public:
    explicit CountedNode(int& destroyed) : destroyed_(destroyed) {}
    ~CountedNode() override { ++destroyed_; }

  private:
    int& destroyed_;
};

TEST(SceneTest, AnimationLeavesTheListInTheFrameItReachesTheEnd) {
    TestScene scene;
    auto animation = std::make_shared<ProbeAnimation>(2.0f);
    scene.addAnimation(animation);

    // A duration of 2 and steps of 1 give progress 0.5, then 1.0; on the second step the animation
    // leaves the list within that same update.
    scene.updateAnimations(1.0);
    EXPECT_EQ(scene.getAnimations().size(), 1u);
    scene.updateAnimations(1.0);
    EXPECT_TRUE(scene.getAnimations().empty());
    EXPECT_EQ(animation->applied, (std::vector<float>{0.5f, 1.0f}));
}

TEST(SceneTest, LoopingAnimationStaysAndWraps) {
    TestScene scene;
    auto animation = std::make_shared<ProbeAnimation>(2.0f);
    animation->setLooping();
    scene.addAnimation(animation);
    for (int frame = 0; frame < 3; ++frame) {
        // Looping, the third second wraps the progress back to 0.5, and the entry stays in the
        // list.
        scene.updateAnimations(1.0);
    }
    EXPECT_EQ(scene.getAnimations().size(), 1u);
    EXPECT_EQ(animation->applied, (std::vector<float>{0.5f, 1.0f, 0.5f}));
}

TEST(SceneTest, EmptyEntriesAreErasedAndRemovalStopsAnAnimationWhereItIs) {
    TestScene scene;
    auto kept = std::make_shared<ProbeAnimation>(4.0f);
    auto removed = std::make_shared<ProbeAnimation>(4.0f);
    scene.addAnimation(nullptr);
    scene.addAnimation(removed);
    scene.addAnimation(kept);

    // The null entry is erased during the pass, leaving 2.
    scene.updateAnimations(1.0);
    EXPECT_EQ(scene.getAnimations().size(), 2u);
    scene.removeAnimation(removed.get());
    // Removing an entry a second time has no effect.
    scene.removeAnimation(removed.get());
    scene.updateAnimations(1.0);
    // The removed animation stops at 0.25, while kept goes on to 0.5.
    EXPECT_EQ(removed->applied, (std::vector<float>{0.25f}));
    EXPECT_EQ(kept->applied, (std::vector<float>{0.25f, 0.5f}));
}

TEST(SceneTest, ACompletionMayAddAnAnimationThatRunsInTheSamePass) {
    TestScene scene;
    auto first = std::make_shared<ProbeAnimation>(1.0f);
    auto next = std::make_shared<ProbeAnimation>(4.0f);
    first->completion = [&] { scene.addAnimation(next); };
    scene.addAnimation(first);

    // first reaches 1.0 and its completion adds next, which is applied in the same pass at 1/4 =
    // 0.25.
    scene.updateAnimations(1.0);
    EXPECT_EQ(first->applied, (std::vector<float>{1.0f}));
    EXPECT_EQ(next->applied, (std::vector<float>{0.25f}));
    ASSERT_EQ(scene.getAnimations().size(), 1u);
    EXPECT_EQ(scene.getAnimations().front(), next);
}

TEST(SceneTest, CallbacksRunInOrderWithTheFrameTime) {
    std::vector<std::string> log;
    TestScene scene;
    scene.addUpdateCallback(std::make_shared<RecordingCallback>(log, "a"));
    scene.addUpdateCallback(std::make_shared<RecordingCallback>(log, "b"));
    // Callbacks run in the order they were added, each with the same frame time.
    scene.runUpdateCallbacks(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"a 0.500000", "b 0.500000"}));
}

TEST(SceneTest, ARemovedCallbackRunsNoMore) {
    std::vector<std::string> log;
    TestScene scene;
    const auto a = std::make_shared<RecordingCallback>(log, "a");
    scene.addUpdateCallback(a);
    scene.addUpdateCallback(std::make_shared<RecordingCallback>(log, "b"));
    scene.removeUpdateCallback(a.get());
    scene.removeUpdateCallback(a.get());
    scene.runUpdateCallbacks(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"b 0.500000"}));
}

TEST(SceneTest, NodesGoingWithTheSceneMayTakeTheirEntriesOut) {
    // A widget whose per-frame callback and tween point at it takes them out as it goes.
    class TidyNode : public Node {
      public:
        explicit TidyNode(Scene& scene)
            : scene_(scene),
              callback_(std::make_shared<RecordingCallback>(log_, "tidy")),
              animation_(std::make_shared<ProbeAnimation>(1.0f)) {
            scene.addUpdateCallback(callback_);
            scene.addAnimation(animation_);
        }
        ~TidyNode() override {
            scene_.removeUpdateCallback(callback_.get());
            scene_.removeAnimation(animation_.get());
        }

      private:
        // log_ is declared before callback_, so it exists when callback_ is built with a reference
        // to it.
        std::vector<std::string> log_;
        Scene& scene_;
        std::shared_ptr<RecordingCallback> callback_;
        std::shared_ptr<ProbeAnimation> animation_;
    };
    auto scene = std::make_unique<TestScene>();
    scene->getRoot().addChild(std::make_unique<TidyNode>(*scene));
    // The node is still in the tree when the scene is destroyed, so its destructor calls back into
    // the scene during teardown; the test only requires that this completes.
    scene.reset();
}

TEST(SceneDeathTest, EmptyCallbackStops) {
    TestScene scene;
    scene.addUpdateCallback(nullptr);
    // A null callback is not skipped: running it stops on an assertion.
    EXPECT_DEATH(scene.runUpdateCallbacks(0.5), "Assertion failed: px != 0");
}

TEST(SceneTest, DeactivateDropsAnimationsCallbacksAndNodes) {
    std::vector<std::string> log;
    int destroyed = 0;
    TestScene scene;
    scene.activate();
    EXPECT_TRUE(scene.isActive());
    scene.addAnimation(std::make_shared<ProbeAnimation>(1.0f));
    scene.addUpdateCallback(std::make_shared<RecordingCallback>(log, "a"));
    scene.getRoot().addChild(std::make_unique<CountedNode>(destroyed));
    scene.getRoot().addChild(std::make_unique<CountedNode>(destroyed));

    // Deactivate empties both lists and deletes the root's two children.
    scene.deactivate();
    EXPECT_FALSE(scene.isActive());
    EXPECT_TRUE(scene.getAnimations().empty());
    EXPECT_TRUE(scene.getUpdateCallbacks().empty());
    EXPECT_EQ(scene.getRoot().getChildCount(), 0u);
    EXPECT_EQ(destroyed, 2);
}

TEST(SceneTest, DestructionDeletesTheNodesButSparesAnEmbeddedOneThatLeftFirst) {
    int destroyed = 0;
    {
        // A scene that hangs a node of its own under the root, as the interface scenes do.
        class EmbeddingScene : public TestScene {
          public:
            explicit EmbeddingScene(int& destroyed) : embedded(destroyed) {
                // The raw pointer links a member node that the scene's tree does not free.
                getRoot().addChild(&embedded);
            }
            // As a member of the derived scene, embedded is destroyed before the base destructor
            // runs, so it unlinks itself first; the count then reaches 2 rather than 3.
            CountedNode embedded;
        } scene(destroyed);
        scene.getRoot().addChild(std::make_unique<CountedNode>(destroyed));
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(SceneTest, BaseConsumesNoEvents) {
    TestScene scene;
    // The base scene reports capture level 0 and turns down every event, even null ones.
    EXPECT_EQ(scene.eventCaptureLevel(), 0);
    EXPECT_FALSE(scene.consumesEvent(nullptr, nullptr));
}

}  // namespace
}  // namespace vantrel::engine
