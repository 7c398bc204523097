/*
 * Tests the obstacle kinds that ObjectLoader makes from object files: doors, windmills, falling
 * bodies, plain walls, and the Obstacle base with its pooled records. ObstaclesTest writes a file,
 * has the loader create the obstacle, checks its dynamic type, and binds it to a body in its own
 * Box2D world. step then runs one world step followed by the object's update, in the order a level
 * uses. Other tests check what happens when an object is deleted inside and outside a world step,
 * the single-target rule, and the order in which the small-object allocator receives an obstacle's
 * memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2World.h"
#include "audio/audio_source.h"
#include "common/small_object_allocator.h"
#include "elements/falling_obstacle.h"
#include "elements/object_door.h"
#include "elements/object_windmill.h"
#include "elements/obstacle.h"
#include "engine/scene_graph/node.h"
#include "object_test_fixture.h"

namespace object_test {
namespace {

using vantrel::audio::AudioSourceState;
using vantrel::engine::Node;

// One level update of 1/60 s.
constexpr float dt = 1.0f / 60.0f;
// The windmill's starting body angle in radians, 45 degrees.
constexpr float quarterTurn = 0.7853982f;

class ObstaclesTest : public ObjectFilesTest {
  protected:
    template <class T>
    std::unique_ptr<T> place(const std::string& name, const ObjectFile& file) {
        writeObject(name + ".albo", file);
        std::unique_ptr<ObjectObstacle> created = loader_->createObstacle(name);
        EXPECT_NE(dynamic_cast<T*>(created.get()), nullptr) << name;
        // Ownership moves from the base pointer to the derived one.
        return std::unique_ptr<T>(static_cast<T*>(created.release()));
    }

    // A static body, as the level makes for every object.
    b2Body* bind(ObjectObstacle& object) {
        b2BodyDef definition;
        b2Body* body = world_.CreateBody(&definition);
        object.bindBody(body);
        return body;
    }

    // One fixed step of the level: the world, then the object.
    void step(GameObject& object) {
        // Three velocity and three position iterations.
        world_.Step(dt, 3, 3);
        object.update(dt);
    }

    // Gravity of -9.81 on y, so an unsupported dynamic body falls.
    b2World world_{b2Vec2(0.0f, -9.81f)};
};

// A door of `frames` frames whose wing swings up by 10 pixels a frame.
ObjectFile doorFile(std::size_t frames) {
    // Frame i sets y = -10 * i, so a wing in frame 4 stands 40 file pixels higher (file y points
    // down).
    std::vector<ObjectFrame> swing(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        swing[i].y = -10 * static_cast<std::int32_t>(i);
    }
    // Only the wing has a shape; the frame layer is a picture that moves through the same frames.
    return object({framedLayer("wing", swing, {box(-8, -32, 16, 64)}),
                   framedLayer("frame", std::vector<ObjectFrame>(frames))});
}

TEST_F(ObstaclesTest, ClosedDoorWorkedOpensOverItsFrameStepsWithOneSound) {
    const auto door = place<ObjectDoor>("obstacles/door_01", doorFile(5));
    b2Body* body = bind(*door);
    ASSERT_EQ(door->getState(), ObjectDoor::State::closed);
    // Before activate, update leaves every layer on frame 0.
    door->update(dt);
    EXPECT_EQ(door->getLayer(0).getCurrentFrame(), 0) << "a closed door stands still";

    // activate starts the opening and plays the sound once.
    door->activate();
    EXPECT_EQ(door->getState(), ObjectDoor::State::opening);
    EXPECT_EQ(door->getSound()->getState(), AudioSourceState::playing);
    // Four frame steps of 1/30 s.
    for (int update = 0; update < 7; ++update) {
        door->update(dt);
    }
    EXPECT_EQ(door->getState(), ObjectDoor::State::opening);
    door->update(dt);
    EXPECT_EQ(door->getState(), ObjectDoor::State::open);
    EXPECT_EQ(door->getLayer(0).getCurrentFrame(), 4);
    // The wing's 40 file pixels upward become +40/320 = 0.125 on the body's y.
    EXPECT_FLOAT_EQ(body->GetPosition().y, 40.0f / 320.0f);
    EXPECT_EQ(door->getLayer(1).getCurrentFrame(), 4);
}

TEST_F(ObstaclesTest, DoorWorkedTwiceWhileOpeningEndsClosedWithoutASecondSound) {
    const auto door = place<ObjectDoor>("obstacles/door_01", doorFile(3));
    bind(*door);
    door->activate();
    // The sound is stopped here, so a sound that restarted would show as playing at the end.
    door->getSound()->stop();
    // A second activate while opening still reports opening; the door then reaches frame 2 and
    // comes back to closed without replaying the sound.
    door->activate();
    EXPECT_EQ(door->getState(), ObjectDoor::State::opening);
    bool reachedTheLastFrame = false;
    for (int update = 0; update < 40 && door->getState() != ObjectDoor::State::closed; ++update) {
        door->update(dt);
        reachedTheLastFrame = reachedTheLastFrame || door->getLayer(0).getCurrentFrame() == 2;
    }
    EXPECT_TRUE(reachedTheLastFrame);
    EXPECT_EQ(door->getState(), ObjectDoor::State::closed);
    EXPECT_EQ(door->getLayer(0).getCurrentFrame(), 0);
    EXPECT_EQ(door->getSound()->getState(), AudioSourceState::stopped);

    door->activate();
    // reset in the middle of opening returns the door to closed, frame 0 and a stopped sound.
    door->update(2.0f * dt);
    door->reset();
    EXPECT_EQ(door->getState(), ObjectDoor::State::closed);
    EXPECT_EQ(door->getLayer(0).getCurrentFrame(), 0);
    EXPECT_EQ(door->getSound()->getState(), AudioSourceState::stopped);
}

ObjectFile windmillFile() {
    // Three turning layers (two blades and a hub) and a stand that stays put.
    return object({layer("blade_1", {box(-4, -64, 8, 64)}), layer("blade_2", {box(-4, 0, 8, 64)}),
                   layer("hub", {circle(0, 0, 8)}), layer("stand", {box(-8, 0, 16, 80)})});
}

TEST_F(ObstaclesTest, WindmillStandsStillUntilWorkedThenTurnsAtTwoRadiansASecond) {
    const auto windmill = place<ObjectWindmill>("obstacles/rotating_obstacle_01", windmillFile());
    windmill->getSprite()->setPosition(1.0f, 2.0f);
    b2Body* body = bind(*windmill);

    // The body is kinematic and starts a quarter turn (45 degrees) round at the node's position;
    // only the three turning layers give fixtures, each of density 1000.
    EXPECT_EQ(body->GetType(), b2_kinematicBody);
    EXPECT_FLOAT_EQ(body->GetAngle(), quarterTurn);
    EXPECT_EQ(body->GetPosition(), b2Vec2(1.0f, 2.0f));
    EXPECT_EQ(body->GetFixtureCount(), 3) << "the stand has no fixtures on the turning body";
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr;
         fixture = fixture->GetNext()) {
        EXPECT_EQ(fixture->GetDensity(), 1000.0f);
    }
    const Node* arm = windmill->getArm();
    // The blades and the hub hang from the arm node; the stand stays on the windmill's own sprite.
    EXPECT_EQ(windmill->getLayer(0).getSprite()->getParent(), arm);
    EXPECT_EQ(windmill->getLayer(2).getSprite()->getParent(), arm);
    EXPECT_EQ(windmill->getLayer(3).getSprite()->getParent(), windmill->getSprite());
    // 45 degrees from the body plus 45 degrees gives the arm 90 degrees.
    EXPECT_FLOAT_EQ(arm->getAngle(), 90.0f);

    // Without activate, 30 steps leave the angle at the start.
    for (int i = 0; i < 30; ++i) {
        step(*windmill);
    }
    EXPECT_FLOAT_EQ(body->GetAngle(), quarterTurn);

    // activate and one update set the angular speed to 2 rad/s, so 60 steps (1 s) add 2 rad.
    windmill->activate();
    windmill->update(dt);
    EXPECT_EQ(body->GetAngularVelocity(), 2.0f);
    for (int i = 0; i < 60; ++i) {
        step(*windmill);
    }
    EXPECT_NEAR(body->GetAngle(), quarterTurn + 2.0f, 1e-4f);
    // The arm follows the body in degrees, plus 45.
    EXPECT_NEAR(arm->getAngle(), body->GetAngle() * 57.29578f + 45.0f, 1e-3f);

    // reset stops the turn, puts the body and the arm back at their starting angles, and a later
    // step keeps them there.
    windmill->reset();
    EXPECT_EQ(body->GetAngularVelocity(), 0.0f);
    EXPECT_FLOAT_EQ(body->GetAngle(), quarterTurn);
    EXPECT_FLOAT_EQ(arm->getAngle(), 90.0f);
    step(*windmill);
    EXPECT_FLOAT_EQ(body->GetAngle(), quarterTurn);
}

TEST_F(ObstaclesTest, BalloonIsLightAndCubeHeavyAndBothFall) {
    // Any pointer serves as the record that the obstacles put on their fixtures.
    int generatorRecord = 5;
    const ObjectFile file = object({layer("body", {box(-16, -16, 32, 32)})});
    const auto balloon = place<FallingObstacle>("obstacles/gas_balloon", file);
    const auto cube = place<FallingObstacle>("obstacles/cube", file);
    // One shared 32-pixel box file with two densities: gas_balloon gets 0.9 and cube gets 787.
    for (const auto& [falling, density] :
         {std::pair{balloon.get(), 0.9f}, std::pair{cube.get(), 787.0f}}) {
        falling->setFixtureUserData(&generatorRecord);
        falling->getSprite()->setPosition(3.0f, 4.0f);
        falling->getSprite()->setAngle(30.0f);
        b2Body* body = bind(*falling);
        EXPECT_EQ(body->GetType(), b2_dynamicBody);
        EXPECT_EQ(body->GetPosition(), b2Vec2(3.0f, 4.0f));
        // The body starts at the node's position but at angle 0, not the node's 30 degrees.
        EXPECT_EQ(body->GetAngle(), 0.0f);
        const b2Fixture* fixture = body->GetFixtureList();
        EXPECT_EQ(fixture->GetDensity(), density);
        EXPECT_EQ(fixture->GetUserData(), &generatorRecord);
        // The 32-pixel square is a 0.1 by 0.1 body, so the mass is density * 0.01.
        EXPECT_FLOAT_EQ(body->GetMass(), density * 0.1f * 0.1f);

        for (int i = 0; i < 30; ++i) {
            step(*falling);
        }
        // After 30 steps both have fallen more than 0.1; the sprite copies the body's y and its
        // angle stays 0.
        EXPECT_LT(body->GetPosition().y, 4.0f - 0.1f);
        EXPECT_EQ(falling->getSprite()->getY(), body->GetPosition().y);
        EXPECT_EQ(falling->getSprite()->getAngle(), 0.0f);
    }
}

TEST_F(ObstaclesTest, StaticBodyFollowsTheNodeOnlyWhenItMoved) {
    const auto wall =
        place<ObjectObstacle>("obstacles/wall_09", object({layer("wall", {box(-8, -8, 16, 16)})}));
    b2Body* body = bind(*wall);
    // Moving the node moves the body on the next update.
    wall->getSprite()->setPosition(1.0f, 2.0f);
    wall->update(dt);
    EXPECT_EQ(body->GetPosition(), b2Vec2(1.0f, 2.0f));

    // A body moved by hand stays where it was put while the node keeps still.
    body->SetTransform(b2Vec2(7.0f, 7.0f), 0.0f);
    wall->update(dt);
    EXPECT_EQ(body->GetPosition(), b2Vec2(7.0f, 7.0f));

    // Turning the node makes the next update copy the node's whole pose again: position (1, 2) and
    // 90 degrees in radians.
    wall->getSprite()->setAngle(90.0f);
    wall->update(dt);
    EXPECT_EQ(body->GetPosition(), b2Vec2(1.0f, 2.0f));
    EXPECT_FLOAT_EQ(body->GetAngle(), 90.0f * 0.017453292f);
}

// Calls an action from inside the step, where the world is locked.
class ActingListener : public b2ContactListener {
  public:
    explicit ActingListener(std::function<void()> action) : action_(std::move(action)) {}
    void BeginContact(b2Contact*) override {
        if (action_) {
            // std::exchange clears the action before calling it, so it runs on the first contact
            // only.
            std::exchange(action_, nullptr)();
        }
    }

  private:
    std::function<void()> action_;
};

TEST_F(ObstaclesTest, ObjectDeletedInsideTheStepLeavesItsBodyToTheEndOfTheStep) {
    int record = 0;
    auto cube =
        place<FallingObstacle>("obstacles/cube", object({layer("body", {box(-16, -16, 32, 32)})}));
    cube->setFixtureUserData(&record);
    // At 0.06 the cube lies just above the thin ground, so a contact begins within the first few
    // steps.
    cube->getSprite()->setPosition(0.0f, 0.06f);
    b2Body* cubeBody = bind(*cube);
    b2BodyDef groundDefinition;
    b2PolygonShape ground;
    ground.SetAsBox(2.0f, 0.01f);
    world_.CreateBody(&groundDefinition)->CreateFixture(&ground, 0.0f);

    int bodiesDuringTheStep = 0;
    void* userDataDuringTheStep = &record;
    // Destroys the cube from inside the contact callback, while the world is locked.
    ActingListener listener([&] {
        cube.reset();
        bodiesDuringTheStep = world_.GetBodyCount();
        userDataDuringTheStep = cubeBody->GetFixtureList()->GetUserData();
    });
    world_.SetContactListener(&listener);
    for (int i = 0; i < 10 && cube != nullptr; ++i) {
        world_.Step(dt, 3, 3);
    }
    world_.SetContactListener(nullptr);
    EXPECT_EQ(cube, nullptr);
    // During the step the body still exists, but its fixture no longer points at the record; after
    // the step only the ground is left.
    EXPECT_EQ(bodiesDuringTheStep, 2);
    EXPECT_EQ(userDataDuringTheStep, nullptr);
    EXPECT_EQ(world_.GetBodyCount(), 1);
}

TEST_F(ObstaclesTest, ObjectDeletedOutsideTheStepTakesItsBodyAtOnce) {
    auto wall =
        place<ObjectObstacle>("obstacles/wall_09", object({layer("wall", {box(-8, -8, 16, 16)})}));
    bind(*wall);
    // Outside a step, destroying the object removes its body at once.
    wall.reset();
    EXPECT_EQ(world_.GetBodyCount(), 0);
}

TEST_F(ObstaclesTest, ObjectHasOneTarget) {
    const auto button = place<ObjectObstacle>("obstacles/wall_09", object({layer("wall")}));
    const auto door = place<ObjectDoor>("obstacles/door_01", doorFile(2));
    button->setTarget(door.get());
    EXPECT_EQ(button->getTarget(), door.get());
    // A second setTarget on an object that already has one stops on an assertion.
    EXPECT_DEATH(button->setTarget(door.get()), "t == NULL \\|\\| target == NULL");
}

// The small-object pools hand out the slot given back last first, so what an allocation of a
// size class returns right after a destruction shows what went back to that class, in order.
TEST(ObstacleTest, TheLastObstacleHoldingTheRecordsGivesThemBackWithTheirFurtherBlocks) {
    SmallObjectAllocator& allocator = *SmallObjectAllocator::instance();
    const auto take = [&allocator](std::size_t size) { return allocator.allocate(size); };
    constexpr std::size_t blockSize = 64;
    constexpr std::size_t furtherSize = 128;
    // The obstacle's own memory goes back after its blocks: it must not share their classes.
    static_assert(sizeof(ObstacleRecord) == 16 && sizeof(Obstacle) > furtherSize);

    // chained owns a further 128-byte block; single owns none.
    auto* chained = new (take(sizeof(ObstacleRecord))) ObstacleRecord{nullptr, take(furtherSize)};
    auto* single = new (take(sizeof(ObstacleRecord))) ObstacleRecord{nullptr, nullptr};
    auto records = std::make_shared<const Obstacle::Records>(Obstacle::Records{chained, single});
    void* const first = take(blockSize);
    void* const second = take(blockSize);
    const vantrel::engine::Sprite look(8.0f, 8.0f, 0.1f, 0.1f, nullptr);
    // Two obstacles share the records; only the first also owns the two 64-byte blocks.
    auto holder = std::make_unique<Obstacle>(look, "wall", records, std::vector{first, second});
    auto lastHolder = std::make_unique<Obstacle>(look, "wall", records, std::vector<void*>{});
    EXPECT_EQ(holder->getName(), "wall");
    // After this, the two obstacles are the only holders of the records.
    records.reset();

    holder.reset();
    // The blocks went back first, then second, so the pool hands out second first.
    EXPECT_EQ(take(blockSize), second) << "the blocks went back in order";
    EXPECT_EQ(take(blockSize), first);
    // While lastHolder still holds the records, a new 16-byte allocation gets neither record slot.
    void* const unrelated = take(sizeof(ObstacleRecord));
    EXPECT_NE(unrelated, single) << "the records are still shared";
    EXPECT_NE(unrelated, chained);
    EXPECT_EQ(lastHolder->getRecords().size(), 2u);
    for (void* block : {first, second, unrelated}) {
        allocator.deallocate(block);
    }

    void* const further = chained->further;
    // The last holder gives back chained, its further block, then single, so single comes out
    // first.
    lastHolder.reset();
    EXPECT_EQ(take(sizeof(ObstacleRecord)), single);
    EXPECT_EQ(take(sizeof(ObstacleRecord)), chained);
    EXPECT_EQ(take(furtherSize), further);
    for (void* block : {static_cast<void*>(single), static_cast<void*>(chained), further}) {
        allocator.deallocate(block);
    }
}

}  // namespace
}  // namespace object_test
