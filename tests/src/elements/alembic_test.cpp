/*
 * Tests apparatus behaviour inside a running level built by ApparatusTest. Particles fed to an
 * input are held for a delay and then emitted with an outward push, and a particle offered twice
 * in one step is queued once. Attractors pull particles towards inputs, the sound follows whether
 * the apparatus held particles, and output points take turns. Ghosting empties an apparatus, and
 * removal hands it back. Results are read from the level's sources (particle counts), Box2D forces
 * and velocities, and the apparatus's own queues, and most timing checks rely on runSteps
 * advancing exactly one physics step per call.
 */
#include "elements/alembic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Box2D/Dynamics/b2Body.h"
#include "actors/source.h"
#include "apparatus_test_fixture.h"
#include "audio/audio_source.h"
#include "data_compiler/object_file.h"
#include "elements/plain_alembics.h"
#include "engine/scene_graph/node.h"

namespace quillmere::test {
namespace {

using AlembicTest = ApparatusTest;

// The unit vector from the apparatus's node to its output point.
b2Vec2 outward(const Alembic& apparatus, std::size_t output = 0) {
    const vantrel::engine::Point origin = apparatus.getSprite()->getWorldPosition();
    const vantrel::engine::Point point = apparatus.getOutputPoint(output);
    // Output point minus the sprite's world position, normalised so that a push can be compared as
    // factor times unit vector.
    b2Vec2 d(point.x - origin.x, point.y - origin.y);
    d.Normalize();
    return d;
}

TEST_F(AlembicTest, AParticleComesOutAfterTheDelayPushedOutwards) {
    // One row per apparatus type: its hold delay in seconds, its push factor, the x it is placed
    // at, and the colour fed to it. Both rows run in the same level.
    struct Case {
        const char* type;
        float delay;
        float push;
        float x;
        int colour;
    };
    // The push acts for one step, so it changes the velocity by the push factor in m/s.
    for (const Case& c :
         {Case{"filter", 2.0f, 1.2f, -6.0f, 4}, Case{"steam_engine", 1.0f, 10.0f, 6.0f, 2}}) {
        SCOPED_TRACE(c.type);
        Alembic* apparatus = add(c.type, b2Vec2(c.x, 0.0f));
        feed(*apparatus, state_liquid, c.colour);
        // The delay is measured from the clock before the first step. The upper bound allows 2.5
        // steps beyond it, because emission can only happen on a step boundary.
        const float entry = level_->getClock();
        runSteps(1);
        // After one step the particle is still being held, not passed straight through.
        EXPECT_FALSE(apparatus->isEmpty());
        b2Body* out = runUntilEmitted(state_liquid, c.colour);
        ASSERT_NE(out, nullptr);
        EXPECT_GE(level_->getPhysicsTime() - entry, c.delay);
        EXPECT_LT(level_->getPhysicsTime() - entry, c.delay + 2.5f * LevelScene::kStep);
        // Velocity change is force times step over mass. This only works because the emitting
        // update leaves its force on the body. For steam_engine the change must be 10 m/s along
        // the outward direction.
        const b2Vec2 velocityChange = (LevelScene::kStep / out->GetMass()) * out->GetForce();
        const b2Vec2 expected = c.push * outward(*apparatus);
        EXPECT_NEAR(velocityChange.x, expected.x, 1e-3f);
        EXPECT_NEAR(velocityChange.y, expected.y, 1e-3f);
        // Emitting the single particle leaves the apparatus empty again.
        EXPECT_TRUE(apparatus->isEmpty());
    }
}

TEST_F(AlembicTest, AParticleOnTwoInputsInOneStepIsTakenOnce) {
    auto* filter = add<FilterAlembic>("filter");
    b2Body* body = particle(state_liquid, 2, b2Vec2(8.0f, 8.0f));
    // The same body offered a second time in the same step must not enqueue a second entry.
    filter->inputLiquid(body);
    filter->inputLiquid(body);
    EXPECT_EQ(filter->inputPolicy().inputQueue.size(), 1u);
    EXPECT_TRUE(level_->isPendingRemoval(body));
    // Removal takes effect during the update, so the particle count is checked only after a step.
    runSteps(1);
    EXPECT_EQ(level_->getSource(static_cast<ParticleColor>(2), state_liquid)->getParticleCount(),
              0u);
}

// Through the world: the attractor pulls the particle in, the input sensor takes it.
TEST_F(AlembicTest, AParticleDroppedOverTheInputIsPulledInAndTaken) {
    Alembic* filter = add("filter", b2Vec2(-4.0f, 0.0f));
    const AlembicInputData& input = filter->getInput(0);
    const b2Body* body = filter->getAttractor(0).fixture->GetBody();
    // The input's x and y are local to the attractor fixture's body, so they are turned into world
    // coordinates before the drop.
    const b2Vec2 sensor = body->GetWorldPoint(b2Vec2(input.x, input.y));
    particle(state_liquid, 3, sensor + b2Vec2(0.0f, 0.25f));
    const Source* source = level_->getSource(static_cast<ParticleColor>(3), state_liquid);
    int steps = 0;
    // The 120-step bound stops the loop if the particle never arrives; the expectation after it
    // then fails.
    while (filter->isEmpty() && steps < 120) {
        runSteps(1);
        ++steps;
    }
    EXPECT_FALSE(filter->isEmpty());
    // Taking the particle only schedules its removal, so one more step is run before the source is
    // counted.
    runSteps(1);
    EXPECT_EQ(source->getParticleCount(), 0u) << "taken out of the world";
}

TEST_F(AlembicTest, AnApparatusSoundsWhileItHoldsParticles) {
    using vantrel::audio::AudioSourceState;
    Alembic* blender = add("blender", b2Vec2(5.0f, -2.0f));
    const std::shared_ptr<vantrel::audio::AudioSource> sound = blender->getSound();
    ASSERT_NE(sound, nullptr);
    runSteps(1);
    // With nothing fed, the first step judges the blender empty and the sound does not play.
    EXPECT_TRUE(blender->wasEmpty());
    EXPECT_NE(sound->getState(), AudioSourceState::playing);
    feed(*blender, state_solid, 1);
    runSteps(1);
    EXPECT_FALSE(blender->wasEmpty());
    EXPECT_EQ(sound->getState(), AudioSourceState::playing);
    // The sound is placed at the apparatus's own position, (5, -2).
    EXPECT_EQ(sound->getPosition().x, 5.0f);
    EXPECT_EQ(sound->getPosition().y, -2.0f);
    ASSERT_NE(runUntilEmitted(state_liquid, 1), nullptr) << "the solid comes out melted";
    // wasEmpty reflects the state when the emitting update started, so it is still false in the
    // step that emits.
    EXPECT_FALSE(blender->wasEmpty()) << "judged before the emission";
    runSteps(1);
    EXPECT_TRUE(blender->wasEmpty());
    // Emptying pauses the sound instead of stopping it.
    EXPECT_EQ(sound->getState(), AudioSourceState::paused);

    feed(*blender, state_solid, 1);
    runSteps(1);
    // stopSounds stops the sound outright, and wasEmpty reads true afterwards even though a
    // particle was fed a step earlier.
    level_->stopSounds();
    EXPECT_EQ(sound->getState(), AudioSourceState::stopped);
    EXPECT_TRUE(blender->wasEmpty());
}

TEST_F(AlembicTest, ARefusedParticleFlowsOn) {
    Alembic* filter = add("filter");
    b2Body* gas = particle(state_gas, 2, b2Vec2(8.0f, 8.0f));
    // Gas offered to a filter is refused, so it is neither held nor scheduled for removal.
    filter->input(state_gas, gas);
    EXPECT_TRUE(filter->isEmpty());
    EXPECT_FALSE(level_->isPendingRemoval(gas));
    // Attraction is decided per state and colour: the same colour is attracted as liquid but not
    // as gas.
    EXPECT_FALSE(filter->attracts(state_gas, static_cast<ParticleColor>(2)));
    EXPECT_TRUE(filter->attracts(state_liquid, static_cast<ParticleColor>(2)));
}

// An apparatus of two output points, from a file of the test's own.
class TwoOutputsTest : public ApparatusTest {
  protected:
    // Builds a 64 by 64 object file in memory with one box sensor and two circle outputs mirrored
    // across x. It writes the file as a user file, loads it into a local SteamEngineAlembic
    // prototype, and adds a clone to the level, which owns it.
    void SetUp() override {
        ApparatusTest::SetUp();
        using namespace quillmere::data;
        ObjectLayer layer;
        layer.name = "two_outputs";
        layer.width = 64;
        layer.height = 64;
        ObjectShape sensor;
        sensor.kind = ShapeKind::box;
        sensor.role = static_cast<std::uint8_t>(ShapeRole::sensor);
        sensor.values = {-8, -8, 16, 16};
        ObjectShape left;
        left.kind = ShapeKind::circle;
        left.role = static_cast<std::uint8_t>(ShapeRole::output);
        left.values = {-160, 0, 4, 0};
        // The right output copies the left one and only flips the sign of its x.
        ObjectShape right = left;
        right.values = {160, 0, 4, 0};
        layer.shapes = {sensor, left, right};
        layer.frames.resize(1);
        ObjectFile file;
        file.layers = {layer};
        const std::vector<std::uint8_t> bytes = writeObjectFile(file);
        writeUserFile("alembics/two_outputs.albo", std::string(bytes.begin(), bytes.end()));

        SteamEngineAlembic prototype;
        prototype.loadFromFile(*resources_, "alembics/two_outputs.albo");
        apparatus_ = static_cast<SteamEngineAlembic*>(level_->addObject(prototype.clone()));
    }

    // Where the newest solid particle of colour 1 stands: -1 left, +1 right.
    float sideOfNewest() {
        // copysign reduces the x position to plus or minus 1. This relies on the two outputs lying
        // on either side of x = 0.
        return std::copysign(1.0f, newestParticle(state_solid, 1)->GetPosition().x);
    }

    SteamEngineAlembic* apparatus_ = nullptr;
};

TEST_F(TwoOutputsTest, OutputsTakeTurnsOneParticleEachPerUpdate) {
    ASSERT_EQ(apparatus_->getOutputCount(), 2u);
    // Entries are pushed straight onto the output queue so that emitOutputs can be driven without
    // waiting for the hold delay.
    ParticleQueue& waiting = apparatus_->outputPolicy().outputQueue;
    for (int i = 0; i < 3; ++i) {
        waiting.push_back({state_solid, color_red, 0.0f});
    }
    apparatus_->emitOutputs();
    // Three waiting and two outputs: the first call emits two, left then right, and leaves one.
    EXPECT_EQ(waiting.size(), 1u) << "one per output point in a call";
    EXPECT_EQ(level_->getSource(color_red, state_solid)->getParticleCount(), 2u);
    EXPECT_EQ(sideOfNewest(), 1.0f);
    apparatus_->emitOutputs();
    EXPECT_TRUE(waiting.empty());
    // The leftover goes to the left output, because the turn wraps round after the right.
    EXPECT_EQ(sideOfNewest(), -1.0f) << "the turn goes on from the last output used";
    waiting.push_back({state_solid, color_red, 0.0f});
    apparatus_->emitOutputs();
    EXPECT_EQ(sideOfNewest(), 1.0f);
}

TEST_F(AlembicTest, PickingAnApparatusUpLosesWhatIsInsideAndItNeitherCollidesNorSenses) {
    auto* flask = add<FlaskAlembic>("flask");
    // Three liquid particles of colour 1, so the flask holds something before it is ghosted.
    feed(*flask, state_liquid, 1, 3);
    ASSERT_FALSE(flask->isEmpty());
    // Ghosting drops the contents, halves the opacity and deactivates every layer body, so the
    // flask neither collides nor senses.
    flask->setGhost();
    EXPECT_TRUE(flask->isEmpty());
    EXPECT_EQ(flask->getSprite()->getOpacity(), 0.5f);
    for (const auto& layer : flask->getLayers()) {
        // Layers without a body have nothing to deactivate and are skipped.
        if (layer->getBody() != nullptr) {
            EXPECT_FALSE(layer->getBody()->IsActive());
        }
    }
    flask->clearGhost();
    EXPECT_EQ(flask->getSprite()->getOpacity(), 1.0f);
    for (const auto& layer : flask->getLayers()) {
        if (layer->getBody() != nullptr) {
            EXPECT_TRUE(layer->getBody()->IsActive());
        }
    }
}

TEST_F(AlembicTest, OverlapsSolidMatterButNotParticlesOrItself) {
    Alembic* flask = add("flask", b2Vec2(3.0f, 3.0f));
    EXPECT_FALSE(flask->overlapsOthers());
    particle(state_solid, 1, b2Vec2(3.0f, 3.0f));
    particle(state_liquid, 1, b2Vec2(3.0f, 3.0f));
    // Particles at the same spot, solid or liquid, do not count as an overlap.
    EXPECT_FALSE(flask->overlapsOthers());
    std::unique_ptr<ObjectObstacle> wall =
        level_->getObjectLoader().createObstacle("obstacles/wall_01");
    ASSERT_NE(wall, nullptr);
    wall->getSprite()->setPosition(3.0f, 3.0f);
    level_->addObject(std::move(wall));
    // The check is made after a step, once the wall is in the world at the flask's spot.
    runSteps(1);
    EXPECT_TRUE(flask->overlapsOthers());
    // Pipes placed on the same spot over the wall still report no overlap.
    EXPECT_FALSE(add("pipes", b2Vec2(3.0f, 3.0f))->overlapsOthers()) << "pipes lie across";
}

TEST_F(AlembicTest, AttractorsPullTowardsTheNearestInputFromRest) {
    Alembic* flask = add("flask", b2Vec2(0.0f, 2.0f));
    ASSERT_EQ(flask->getInputCount(), 1u);
    ASSERT_EQ(flask->getAttractorCount(), 1u);
    const AlembicAttractorData& attractor = flask->getAttractor(0);
    // The single attractor sits at the same local point as the single input.
    EXPECT_EQ(attractor.x, flask->getInput(0).x);
    EXPECT_EQ(attractor.y, flask->getInput(0).y);

    b2Body* body = particle(state_liquid, 1, b2Vec2(3.0f, 2.0f));
    body->SetLinearVelocity(b2Vec2(5.0f, 5.0f));
    // The body is pushed into the attracted list directly, standing in for a sensor contact.
    const_cast<AlembicAttractorData&>(attractor).attracted.push_front(body);
    // Attracting zeroes the velocity and applies a force that gives 60 m/s² towards the pull
    // point.
    flask->attractParticles();
    EXPECT_EQ(body->GetLinearVelocity().x, 0.0f);
    EXPECT_EQ(body->GetLinearVelocity().y, 0.0f);
    const b2Vec2 pull =
        attractor.fixture->GetBody()->GetWorldPoint(b2Vec2(attractor.x, attractor.y));
    b2Vec2 d = pull - body->GetWorldCenter();
    d.Normalize();
    const b2Vec2 acceleration = (1.0f / body->GetMass()) * body->GetForce();
    EXPECT_NEAR(acceleration.x, 60.0f * d.x, 1e-3f);
    // World gravity is -9.81 in y, so the applied force adds +9.81 to cancel it.
    EXPECT_NEAR(acceleration.y, 60.0f * d.y + 9.81f, 1e-3f) << "gravity is cancelled";
    // Release takes the body back out of the attracted list.
    Alembic::release(const_cast<AlembicAttractorData&>(attractor), body);
    EXPECT_TRUE(attractor.attracted.empty());
}

TEST_F(AlembicTest, APlacedCopyGivesItsTypeBackAndLeavesTheWorld) {
    Alembic* filter = add("solid_filter");
    const std::size_t bodies = level_->getWorld().GetBodyCount();
    // removeObjects hands ownership of the same object back to the caller.
    std::unique_ptr<GameObject> back = level_->removeObjects(filter);
    ASSERT_EQ(back.get(), filter);
    EXPECT_EQ(static_cast<Alembic&>(*back).getStockType(), "solid_filter");
    EXPECT_LT(level_->getWorld().GetBodyCount(), bodies);
    EXPECT_TRUE(level_->getApparatus().empty());
    // The returned apparatus keeps its stock type but has no inputs left after leaving the world.
    EXPECT_EQ(filter->getInputCount(), 0u);

    Alembic* timer = add("timer_small_vertical_red");
    // A fixed apparatus is not removed, and null is returned.
    EXPECT_EQ(level_->removeObjects(timer), nullptr) << "fixed apparatus stay";
}

}  // namespace
}  // namespace quillmere::test
