/*
 * Tests for the particle machines. Each machine is placed in a level through the ApparatusTest
 * fixture's add and driven with feed, particle and runSteps. The cube generator and the gas
 * generator count fed particles down, then release their obstacle or free it. The blower, coil,
 * splitter and eolipile are given particles directly. They are checked by the forces, queues and
 * emitted particles they leave behind. Results are read back through the machine's getters and
 * through the level's sources, which are kept per colour and per state, after a set number of
 * steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Box2D/Dynamics/b2Body.h"
#include "actors/source.h"
#include "apparatus_test_fixture.h"
#include "elements/aerostat_base.h"
#include "elements/blower.h"
#include "elements/coil.h"
#include "elements/cube_generator.h"
#include "elements/eolipile.h"
#include "elements/layer_frames_db.h"
#include "elements/solid_splitter_three_exit.h"
#include "engine/scene_graph/node.h"
#include "ui/label.h"

namespace quillmere::test {
namespace {

using ParticleMachinesTest = ApparatusTest;

TEST_F(ParticleMachinesTest, ACubeGeneratorCountsDownThenReleasesItsCube) {
    auto* generator = add<CubeGenerator>("solid_generator", b2Vec2(-3.0f, -6.0f));
    ASSERT_NE(generator->getLabel(), nullptr);
    EXPECT_EQ(generator->getLabel()->getText(), u"20");
    // With 19 of the 20 fed, one step leaves the counter at 20 − 19 = 1, so the generator is not
    // full and has no cube yet.
    feed(*generator, state_solid, 2, 19);
    runSteps(1);
    EXPECT_EQ(generator->getLabel()->getText(), u"1");
    EXPECT_FALSE(generator->isFull());
    EXPECT_EQ(generator->getObject(), nullptr);
    // The second feed is liquid. Five more particles take the label to 0, not to a negative count,
    // and fill the generator.
    feed(*generator, state_liquid, 5);
    runSteps(1);
    EXPECT_EQ(generator->getLabel()->getText(), u"0");
    EXPECT_TRUE(generator->isFull());
    // The cube appears one step after the step that fills the generator, not in that same step.
    runSteps(1);
    FallingObstacle* cube = generator->getObject();
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cube->getKind(), GameObjectKind::cube);
    EXPECT_TRUE(generator->isOut());
    EXPECT_NE(cube->getBody(), nullptr);
    const vantrel::engine::Point spawn = cube->getSprite()->getWorldPosition();
    const vantrel::math::Rect box = generator->getSprite()->getBoundingBox(1.0f);
    // The spawn point is the machine's position (-3, -6) plus the box's x and 0.2 across, and plus
    // the box's y upward.
    EXPECT_NEAR(spawn.x, -3.0f + box.x + 0.2f, 0.02f);
    EXPECT_NEAR(spawn.y, -6.0f + box.y, 0.02f);
    // The counter on the front counts at its own small scale: the cube drops at the machine.
    EXPECT_LT(box.width, 1.0f);
    EXPECT_LT(std::abs(spawn.x + 3.0f), 1.0f);
    EXPECT_LT(std::abs(spawn.y + 6.0f), 1.0f);

    // Lost in a drain, the cube is back at the spawn point after the update of that step.
    cube->getBody()->SetTransform(b2Vec2(0.0f, -10.2f), 0.0f);
    // One step after the cube is moved down to y = -10.2, it is back at its spawn point and the
    // generator still counts as out.
    runSteps(1);
    EXPECT_TRUE(generator->isOut());
    EXPECT_NEAR(cube->getBody()->GetPosition().x, spawn.x, 0.05f);
    EXPECT_NEAR(cube->getBody()->GetPosition().y, spawn.y, 0.05f);
}

TEST_F(ParticleMachinesTest, AGeneratorResetTakesItsObjectBackOnceAndLetsItGo) {
    auto* generator = add<CubeGenerator>("solid_generator", b2Vec2(3.0f, -6.0f));
    // Feeding all 20 fills the generator, and two steps cover the fill step and the release step.
    feed(*generator, state_solid, 3, 20);
    runSteps(2);
    ASSERT_TRUE(generator->isOut());
    // The body count is how the test sees that reset removed the released cube's body from the
    // world.
    const std::size_t objects = level_->getWorld().GetBodyCount();
    generator->reset();
    EXPECT_LT(level_->getWorld().GetBodyCount(), objects);
    EXPECT_EQ(generator->getLabel()->getText(), u"20");
    EXPECT_FALSE(generator->isFull());
    // A second reset with nothing out must do no harm, and five idle steps show that no cube
    // appears without new feed.
    generator->reset();
    runSteps(5);
    EXPECT_FALSE(generator->isOut());
    // The level goes with the generator holding its cube, and then with the cube in play.
    feed(*generator, state_solid, 3, 20);
    // After a reset the counter starts from 20 again, and a full feed releases a new cube within
    // the same two steps.
    runSteps(2);
    EXPECT_TRUE(generator->isOut());
}

// A cube whose file the level cannot load is reported once, with the file's own reason, and the
// generator goes on without it.
TEST_F(ParticleMachinesTest, AGeneratorWhoseObjectIsRefusedSaysWhyOnce) {
    auto* generator = add<CubeGenerator>("solid_generator", b2Vec2(-3.0f, -6.0f));
    // The level's layer tables full: the cube's file finds no room.
    for (std::uint32_t key = 0; layer_frames_db::size() < layer_frames_db::capacity; ++key) {
        if (layer_frames_db::find(key).empty()) {
            layer_frames_db::add(key, LayerFrames(1));
        }
    }
    testing::internal::CaptureStderr();
    feed(*generator, state_solid, 2, 20);
    // Ten steps give the generator several chances to try the release, so a message on every
    // attempt would show up as a second match.
    runSteps(10);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(generator->isFull());
    // The refused cube leaves the generator full but holding no object.
    EXPECT_EQ(generator->getObject(), nullptr);
    const std::string line =
        "A generator cannot release obstacles/cube: obstacles/cube.albo: a level holds at most 256 "
        "layers";
    const std::size_t first = log.find(line);
    EXPECT_NE(first, std::string::npos) << log;
    // The search restarts just past the first match, which proves the message was written only
    // once in ten steps.
    EXPECT_EQ(log.find("A generator cannot release", first + 1), std::string::npos) << log;
    EXPECT_EQ(log.find("it is no cube or balloon"), std::string::npos) << log;
}

TEST_F(ParticleMachinesTest, AGasGeneratorHoldsItsBalloonUntilItsValveHasTurned) {
    auto* generator = add<AerostatBase>("gas_generator", b2Vec2(0.0f, -6.0f));
    // The gas generator places its balloon with no feed at all, and one step is enough.
    runSteps(1);
    FallingObstacle* balloon = generator->getObject();
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->getKind(), GameObjectKind::aerostat);
    ASSERT_NE(balloon->getBody(), nullptr);
    EXPECT_FALSE(balloon->getBody()->IsActive()) << "held";
    EXPECT_EQ(balloon->getSprite()->getZ(), -1.0f);
    // It waits just above the bell, raised by the machine's width: the counter, 64 units wide
    // at its small scale, must not stretch that width off the level.
    const vantrel::engine::Point origin = generator->getSprite()->getWorldPosition();
    const vantrel::engine::Point held = balloon->getSprite()->getWorldPosition();
    const vantrel::math::Rect box = generator->getSprite()->getBoundingBox(1.0f);
    EXPECT_LT(box.width, 1.0f);
    EXPECT_NEAR(held.x, origin.x + box.x + 0.187f, 0.02f);
    // The vertical offset uses the box's width, not its height, plus 0.47. With a width under 1,
    // the held balloon stays less than 1.5 above the machine.
    EXPECT_NEAR(held.y, origin.y + box.width + 0.47f, 0.02f);
    EXPECT_LT(held.y - origin.y, 1.5f);
    // Liquid is refused at once, before any step runs.
    feed(*generator, state_liquid, 1, 5);
    EXPECT_TRUE(generator->isEmpty()) << "gas only";
    feed(*generator, state_gas, 1, 20);
    runSteps(1);
    EXPECT_TRUE(generator->isFull());
    // Twice layer 0's frame count, plus two steps, lets that animation play through before the
    // balloon's body becomes active.
    runSteps(2 * static_cast<int>(generator->getLayer(0).getFrameCount()) + 2);
    EXPECT_TRUE(balloon->getBody()->IsActive());

    // Reset puts the same balloon back under the machine, and one step later its body is inactive
    // again.
    generator->reset();
    runSteps(1);
    ASSERT_NE(balloon->getBody(), nullptr);
    EXPECT_FALSE(balloon->getBody()->IsActive()) << "placed and held again";
}

TEST_F(ParticleMachinesTest, ABlowerPushesWhatIsInItsStreamAlongItsFacing) {
    for (const float degrees : {0.0f, 90.0f}) {
        // Each facing gets its own blower, one at x = -5 and one at x = 5.
        auto* blower = add<Blower>("blower", b2Vec2(degrees == 0.0f ? -5.0f : 5.0f, 0.0f), degrees);
        EXPECT_EQ(blower->getKind(), GameObjectKind::blower);
        const vantrel::engine::Point at = blower->getSprite()->getWorldPosition();
        b2Body* close = particle(state_liquid, 1, b2Vec2(at.x, at.y));
        b2Body* far = particle(state_liquid, 1, b2Vec2(at.x + 1.0f, at.y));
        b2Body* solid = particle(state_solid, 1, b2Vec2(at.x, at.y));
        // The bodies are handed over directly. The solid is refused, and no body is taken out of
        // the level.
        blower->input(state_liquid, close);
        blower->input(state_liquid, far);
        blower->input(state_solid, solid);
        EXPECT_EQ(blower->getStream().size(), 2u) << "no solids; and nothing is taken";
        EXPECT_FALSE(level_->isPendingRemoval(close));
        const b2Vec2 before = close->GetForce();
        const b2Vec2 farBefore = far->GetForce();
        // Forces are read before and after the step, so the difference is the blower's share
        // alone.
        blower->step();
        // Degrees are multiplied by π/180 to give radians.
        const float angle = degrees * 0.017453292f;
        const b2Vec2 push = close->GetForce() - before;
        // At the blower's own position the push is pushAtCentre along the facing. That is
        // (pushAtCentre, 0) at 0 degrees and (≈0, pushAtCentre) at 90 degrees.
        EXPECT_NEAR(push.x, Blower::pushAtCentre * std::cos(angle), 1e-6f);
        EXPECT_NEAR(push.y, Blower::pushAtCentre * std::sin(angle), 1e-6f);
        // One metre from the centre, the push is e^-1 ≈ 0.37 of pushAtCentre in both facings.
        EXPECT_NEAR((far->GetForce() - farBefore).Length(), Blower::pushAtCentre * std::exp(-1.0f),
                    1e-5f);
        blower->removeBody(far);
        EXPECT_EQ(blower->getStream().size(), 1u);
    }
}

TEST_F(ParticleMachinesTest, ACoilLetsGasOutAsLiquidAtTheOtherEnd) {
    auto* coil = add<Coil>("coil", b2Vec2(0.0f, 0.0f));
    ASSERT_EQ(coil->getOutputCount(), 2u);
    const vantrel::engine::Point first = coil->getOutputPoint(0);
    const vantrel::engine::Point second = coil->getOutputPoint(1);
    // Gas is emitted with a jitter: each particle is put where the case wants it.
    const auto gasAt = [&](float x, float y) {
        b2Body* body = particle(state_gas, 4, b2Vec2(x, y));
        body->SetTransform(b2Vec2(x, y), 0.0f);
        return body;
    };
    // Gas 5 cm from the first end and gas exactly half way both go to the second queue. Only gas
    // near the second end goes to the first, so a tie at the middle goes to the second.
    coil->inputGas(gasAt(first.x + 0.05f, first.y));
    EXPECT_EQ(coil->getSecondInputQueue().size(), 1u) << "near the first end: out of the second";
    coil->inputGas(gasAt((first.x + second.x) / 2, (first.y + second.y) / 2));
    EXPECT_EQ(coil->getSecondInputQueue().size(), 2u) << "half way: out of the second";
    coil->inputGas(gasAt(second.x - 0.05f, second.y));
    ASSERT_EQ(coil->inputPolicy().inputQueue.size(), 1u);
    // Queued gas has already become liquid on either side and keeps its colour 4.
    EXPECT_EQ(coil->inputPolicy().inputQueue.front().state, state_liquid);
    EXPECT_EQ(coil->getSecondInputQueue().front().state, state_liquid);
    EXPECT_EQ(coil->getSecondInputQueue().front().colour, 4);

    runSteps(1);
    // runUntilEmitted returns the liquid particle of colour 4 that came out of the second output,
    // the last one emitted.
    b2Body* out = runUntilEmitted(state_liquid, 4);
    ASSERT_NE(out, nullptr);
    EXPECT_NEAR(out->GetPosition().x, second.x, 0.01f) << "the second side's, emitted last";
    runSteps(1);
    // The first update emits one particle from each side (2), and the second update emits the
    // second queue's remaining one, giving 3.
    EXPECT_EQ(level_->getSource(static_cast<ParticleColor>(4), state_liquid)->getParticleCount(),
              3u)
        << "one a side an update: both sides, then the second side's other";

    coil->inputGas(gasAt(first.x, first.y));
    // setGhost empties both queues, including the particle just put in.
    coil->setGhost();
    EXPECT_TRUE(coil->getSecondInputQueue().empty());
    EXPECT_TRUE(coil->isEmpty());
}

TEST_F(ParticleMachinesTest, TheSplitterSendsEachPrimaryColourOutOfItsOwnExit) {
    auto* splitter = add<SolidSplitterThreeExit>("solid_splitter_three_exit", b2Vec2(0.0f, 4.0f));
    ASSERT_EQ(splitter->getOutputCount(), 3u);
    // The output queue is written directly, without going through input, and then emptied by
    // emitOutputs.
    ParticleQueue& waiting = splitter->outputPolicy().outputQueue;
    std::vector<float> exits;
    for (std::size_t i = 0; i < 3; ++i) {
        exits.push_back(splitter->getOutputPoint(i).x);
    }
    // emittedAt lists the x of every solid particle of one colour, so each exit shows up as its
    // output point's x, compared exactly.
    const auto emittedAt = [&](int colour) {
        std::vector<float> xs;
        level_->getSource(static_cast<ParticleColor>(colour), state_solid)
            ->forEachParticle([&](b2Body* body, float) { xs.push_back(body->GetPosition().x); });
        return xs;
    };
    waiting = {{state_solid, color_red, 0.0f},
               {state_solid, static_cast<ParticleColor>(2), 0.0f},
               {state_solid, color_red, 0.0f}};
    splitter->emitOutputs();
    EXPECT_TRUE(waiting.empty());
    // The two color_red particles, found under colour 1, leave at exit 0 and colour 2 leaves at
    // exit 1, all in one pass.
    EXPECT_EQ(emittedAt(1), (std::vector<float>{exits[0], exits[0]}));
    EXPECT_EQ(emittedAt(2), (std::vector<float>{exits[1]}));

    // Orange is no primary colour: it is dropped and ends the pass.
    waiting = {{state_solid, static_cast<ParticleColor>(4), 0.0f},
               {state_solid, static_cast<ParticleColor>(3), 0.0f},
               {state_solid, static_cast<ParticleColor>(4), 0.0f}};
    splitter->emitOutputs();
    // Colour 4 leaves at exit 2 and colour 3 is dropped, which ends the pass, so the last entry
    // waits for the next call.
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(emittedAt(4), (std::vector<float>{exits[2]}));
    EXPECT_TRUE(emittedAt(3).empty());
    splitter->emitOutputs();
    EXPECT_EQ(emittedAt(4).size(), 2u);
}

TEST_F(ParticleMachinesTest, AnEolipileLetsItsSteamOutInBurstsAtTheEndOfItsTurn) {
    auto* eolipile = add<Eolipile>("eolipile", b2Vec2(0.0f, 4.0f));
    feed(*eolipile, state_gas, 7, 2);
    EXPECT_FALSE(eolipile->attracts(state_liquid, color_white));
    const std::uint16_t frames = eolipile->getLayer(0).getFrameCount();
    ASSERT_GT(frames, 1);
    // After the delay of 0.2 s each white particle is split into three; they leave in bursts of
    // at most one per output point, when the sphere reaches its last frame.
    int bursts = 0;
    int emittedBefore = 0;
    // Each step totals the gas particles of colours 1, 2 and 4, and any rise since the previous
    // step counts as one burst.
    for (int step = 0; step < 120; ++step) {
        runSteps(1);
        int emitted = 0;
        for (const int colour : {1, 2, 4}) {
            emitted +=
                static_cast<int>(level_->getSource(static_cast<ParticleColor>(colour), state_gas)
                                     ->getParticleCount());
        }
        if (emitted > emittedBefore) {
            ++bursts;
            EXPECT_LE(emitted - emittedBefore, 2);
        }
        emittedBefore = emitted;
    }
    // Two fed particles split into three make six. At most two per burst means at least three
    // bursts.
    EXPECT_GE(bursts, 3);
    EXPECT_FALSE(eolipile->isReady());
}

}  // namespace
}  // namespace quillmere::test
