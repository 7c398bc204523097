/*
 * Checks how PhysicsScene keeps scene nodes in step with Box2D bodies. TestPhysicsScene owns its
 * world and ties fresh root nodes to bodies through attach. It stubs out drawing and coordinate
 * mapping, and counts steps and records frame times in the afterStep and afterUpdate hooks, which
 * can also run a test's callback. The cases cover pausing, static and resting bodies, the dirty
 * flag, the fixed step, the lock held during a step and the contacts ended when the scene is
 * destroyed.
 */
#include "physics/physics_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/libs/libbox2dsph/Box2D/Dynamics/world_builders.h"

namespace vantrel::physics {
namespace {

using engine::Node;
using physics_test::CreateBox;

// Body angles are in radians and node angles in degrees, so 0.5 rad becomes about 28.65 degrees
// through this factor.
constexpr float32 kDegreesPerRadian = 57.29578f;

class TestPhysicsScene : public PhysicsScene {
  public:
    // Gravity is zero by default, so a dynamic body that is left alone keeps its pose from step to
    // step.
    explicit TestPhysicsScene(const b2Vec2& gravity = b2Vec2(0.0f, 0.0f)) {
        world_ = std::make_unique<b2World>(gravity);
    }

    b2World& world() { return *world_; }

    // A fresh node under the root, moved by the body from now on.
    Node* attach(b2Body* body) {
        // addChild takes ownership of the node and hands back a pointer to it; the bodies_ entry
        // is what ties that node to the body.
        Node* node = getRoot().addChild(std::make_unique<Node>());
        bodies_[node] = body;
        return node;
    }

    void draw() override {}
    engine::Point screenToWorld(const engine::Point& screen) const override { return screen; }
    engine::Point worldToScreen(const engine::Point& world) const override { return world; }
    void handleInputEvent(input::InputEvent*) override {}

    int steps = 0;
    std::vector<double> updates;
    std::function<void()> onStep;
    std::function<void()> onUpdate;

  protected:
    void afterStep() override {
        ++steps;
        if (onStep) {
            onStep();
        }
    }
    // Records the frame time handed to update even while the scene is paused, when no step runs
    // and afterStep is skipped.
    void afterUpdate(double dt) override {
        updates.push_back(dt);
        if (onUpdate) {
            onUpdate();
        }
    }
};

// A draw pass is what clears a node's dirty flag.
void drawOnce(Node* node) {
    node->draw(math::Rect{});
}

// Whether a thread other than the caller could take the lock right now.
bool freeForOtherThreads(engine::RecursiveMutex& lock) {
    // A RecursiveMutex lets its holder lock it again, so the try must come from another thread;
    // std::launch::async forces a new one, and get waits for its answer.
    return std::async(std::launch::async,
                      [&lock] {
                          if (!lock.try_lock()) {
                              return false;
                          }
                          lock.unlock();
                          return true;
                      })
        .get();
}

TEST(PhysicsSceneTest, PausedSceneKeepsBodiesStillButCopiesTheirPoses) {
    TestPhysicsScene scene(b2Vec2(0.0f, -9.81f));
    b2Body* box = CreateBox(scene.world(), b2_dynamicBody, b2Vec2(1.0f, 2.0f), 0.5f, 0.5f);
    box->SetTransform(b2Vec2(1.0f, 2.0f), 0.5f);
    Node* node = scene.attach(box);

    scene.setPaused(true);
    scene.update(1.0 / 60.0);
    // While paused, gravity has not moved the box, yet the node has already taken the body's pose
    // and is dirty, and afterUpdate ran while afterStep did not.
    EXPECT_EQ(box->GetPosition(), b2Vec2(1.0f, 2.0f));
    EXPECT_EQ(node->getX(), 1.0f);
    EXPECT_EQ(node->getY(), 2.0f);
    EXPECT_EQ(node->getAngle(), 0.5f * kDegreesPerRadian);
    EXPECT_TRUE(node->isDirty());
    EXPECT_EQ(scene.steps, 0);
    EXPECT_EQ(scene.updates, std::vector<double>{1.0 / 60.0});

    scene.setPaused(false);
    scene.update(1.0 / 60.0);
    EXPECT_EQ(scene.steps, 1);
    EXPECT_LT(box->GetPosition().y, 2.0f);
    EXPECT_EQ(node->getY(), box->GetPosition().y);
}

TEST(PhysicsSceneTest, StaticBodiesNeverWriteToTheirNodes) {
    TestPhysicsScene scene;
    b2Body* wall = CreateBox(scene.world(), b2_staticBody, b2Vec2(3.0f, 4.0f), 1.0f, 1.0f);
    wall->SetTransform(b2Vec2(3.0f, 4.0f), 0.25f);
    Node* wallNode = scene.attach(wall);
    // These values differ from the body's pose, and the draw clears the flag, so any write by the
    // scene, paused or not, would show.
    wallNode->setPosition(7.0f, 8.0f);
    wallNode->setAngle(10.0f);
    drawOnce(wallNode);

    scene.update(0.5);
    scene.setPaused(true);
    scene.update(0.5);
    EXPECT_EQ(wallNode->getX(), 7.0f);
    EXPECT_EQ(wallNode->getY(), 8.0f);
    EXPECT_EQ(wallNode->getAngle(), 10.0f);
    EXPECT_FALSE(wallNode->isDirty());
}

TEST(PhysicsSceneTest, OnlyNodesWhoseBodyMovedAreFlaggedDirty) {
    TestPhysicsScene scene;
    // With zero gravity the dynamic box stays where it is, while the kinematic ones move by their
    // velocities on each step.
    b2Body* resting = CreateBox(scene.world(), b2_dynamicBody, b2Vec2(-5.0f, 0.0f), 0.5f, 0.5f);
    b2Body* sliding = CreateBox(scene.world(), b2_kinematicBody, b2Vec2(5.0f, 0.0f), 0.5f, 0.5f);
    sliding->SetLinearVelocity(b2Vec2(1.0f, 0.0f));
    b2Body* turning = CreateBox(scene.world(), b2_kinematicBody, b2Vec2(0.0f, 5.0f), 0.5f, 0.5f);
    turning->SetAngularVelocity(1.0f);
    Node* restingNode = scene.attach(resting);
    Node* slidingNode = scene.attach(sliding);
    Node* turningNode = scene.attach(turning);

    // The first update copies every pose and the draws then clear all flags, so only changes made
    // by the second update can set a flag again.
    scene.update(1.0 / 60.0);
    for (Node* node : {restingNode, slidingNode, turningNode}) {
        drawOnce(node);
    }
    scene.update(1.0 / 60.0);

    EXPECT_FALSE(restingNode->isDirty());
    EXPECT_EQ(restingNode->getX(), -5.0f);
    EXPECT_TRUE(slidingNode->isDirty());
    EXPECT_EQ(slidingNode->getX(), sliding->GetPosition().x);
    EXPECT_TRUE(turningNode->isDirty());
    EXPECT_EQ(turningNode->getAngle(), turning->GetAngle() * kDegreesPerRadian);
}

// A box dropped onto another that sits in the ground: the contacts make the result depend on
// the step length and on both iteration counts.
std::vector<b2Body*> buildStack(b2World& world) {
    // The ground's top is at y 0. The lower box spans -0.05 to 0.95, sinking 0.05 into the ground.
    // The upper box spans 1.0 to 2.0, 0.05 above the lower one and shifted 0.1 sideways.
    CreateBox(world, b2_staticBody, b2Vec2(0.0f, -0.5f), 5.0f, 0.5f);
    return {CreateBox(world, b2_dynamicBody, b2Vec2(0.0f, 0.45f), 0.5f, 0.5f),
            CreateBox(world, b2_dynamicBody, b2Vec2(0.1f, 1.5f), 0.5f, 0.5f)};
}

std::vector<b2Vec2> positionsAfterTwoSteps(int32 velocityIterations, int32 positionIterations) {
    b2World world(b2Vec2(0.0f, -9.81f));
    std::vector<b2Body*> boxes = buildStack(world);
    for (int i = 0; i < 2; ++i) {
        world.Step(1.0f / 60.0f, velocityIterations, positionIterations);
    }
    std::vector<b2Vec2> positions;
    for (b2Body* box : boxes) {
        positions.push_back(box->GetPosition());
    }
    return positions;
}

TEST(PhysicsSceneTest, EachUpdateIsOneFixedStepWhateverTheFrameTime) {
    const std::vector<b2Vec2> expected = positionsAfterTwoSteps(6, 2);
    // The two iteration settings give different positions, so matching the first pins both
    // iteration counts, not only the step length.
    ASSERT_NE(expected, positionsAfterTwoSteps(3, 3));

    TestPhysicsScene scene(b2Vec2(0.0f, -9.81f));
    std::vector<Node*> nodes;
    for (b2Body* box : buildStack(scene.world())) {
        nodes.push_back(scene.attach(box));
    }
    // Half a second is thirty 1/60 s steps, yet the nodes must match just two steps, one per
    // update.
    scene.update(0.5);
    scene.update(0.5);

    EXPECT_EQ(scene.steps, 2);
    EXPECT_EQ(scene.updates, (std::vector<double>{0.5, 0.5}));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i]->getX(), expected[i].x) << i;
        EXPECT_EQ(nodes[i]->getY(), expected[i].y) << i;
    }
}

TEST(PhysicsSceneTest, StepRunsUnderTheSceneLockAndTheUpdateHookAfterIt) {
    TestPhysicsScene scene;
    scene.attach(CreateBox(scene.world(), b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f));
    bool freeDuringStep = true;
    bool freeInUpdateHook = false;
    // onStep is called from afterStep, so this check runs inside the step; another thread finding
    // the lock taken there shows that the step holds it.
    scene.onStep = [&] {
        // The updating thread may take the lock again.
        std::lock_guard again(scene.getLock());
        freeDuringStep = freeForOtherThreads(scene.getLock());
    };
    scene.onUpdate = [&] { freeInUpdateHook = freeForOtherThreads(scene.getLock()); };

    scene.update(1.0 / 60.0);
    EXPECT_FALSE(freeDuringStep);
    EXPECT_TRUE(freeInUpdateHook);
}

TEST(PhysicsSceneTest, DestructionEndsTheContactsOfMappedBodiesThroughTheWorld) {
    physics_test::RecordingListener listener;
    {
        TestPhysicsScene scene;
        scene.world().SetContactListener(&listener);
        b2Body* lower = CreateBox(scene.world(), b2_dynamicBody, b2Vec2(0.0f, 0.0f), 0.5f, 0.5f);
        // Half sizes of 0.5 with centres 0.9 apart overlap by 0.1, so the first step begins one
        // contact.
        b2Body* upper = CreateBox(scene.world(), b2_dynamicBody, b2Vec2(0.0f, 0.9f), 0.5f, 0.5f);
        scene.attach(lower);
        scene.attach(upper);
        scene.update(1.0 / 60.0);
        ASSERT_EQ(listener.Count("Begin"), 1);
        ASSERT_EQ(listener.Count("End"), 0);
    }
    // The listener is declared outside the block, so the End sent while the scene is torn down
    // still reaches it.
    EXPECT_EQ(listener.Count("End"), 1);
}

}  // namespace
}  // namespace vantrel::physics
