/*
 * Checks LevelScene on its own: its fixed-step clock, the one Source it keeps per state and
 * colour, the tap sound slots, the four drain sensors around the level and their waste count, and
 * the removal of particles queued during a step. It also checks the par time and camera offset
 * read from config/levels.xml. Most tests build a level with makeLevel(), call activate() and run
 * one update(), then read the world, the sources or the requests queued on the fixture's state
 * machine. Death tests pin the assertions on bad colours, states and object kinds. LevelEntryTest
 * rebuilds the resource manager and audio system over a data folder that holds only the levels
 * file it writes.
 */
#include "level/level_scene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>

#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "Box2D/Dynamics/b2Body.h"
#include "actors/source.h"
#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "elements/object_file.h"
#include "engine/resources/resource_error.h"
#include "level_test.h"
#include "math/strings.h"

namespace quillmere::test {
namespace {

using vantrel::fsm::FSMRequestType;

// Colours 4 and 2 as typed values; kYellow is used wherever a colour other than kBlue is needed.
constexpr auto kBlue = static_cast<ParticleColor>(4);
constexpr auto kYellow = static_cast<ParticleColor>(2);

// True when the request queued at index has the given kind and targets the hash of name. The
// caller must know that index lies within the queue.
bool isRequest(const GameStateMachine& states, std::size_t index, const char* name,
               FSMRequestType kind) {
    const vantrel::fsm::FSMRequest& request = states.queuedRequest(index);
    return request.kind == kind && request.targetId == vantrel::math::hashName(name);
}

using LevelSceneTest = LevelTest;

TEST_F(LevelSceneTest, AFrameOfOneTwentiethStepsOnceAndTheLagGrows) {
    auto level = makeLevel();
    level->activate();

    // One 0.05 s frame gives a clock of 0.05 and one step of 1/60 ≈ 0.0167, leaving a lag of 0.05
    // - 0.0167 = 0.0333.
    level->update(0.05);
    EXPECT_EQ(level->getPhysicsTime(), LevelScene::kStep);
    EXPECT_FLOAT_EQ(level->getClock(), 0.05f);
    EXPECT_NEAR(level->getClock() - level->getPhysicsTime(), 0.0333f, 0.0001f);

    // Steps once a frame while the lag is a step or more, whatever the frame's length.
    level->update(0.05);
    // After the second frame the clock is 0.1 and physics time 0.0333, so the lag is 0.0667. The
    // lag keeps growing because one step per frame falls behind.
    EXPECT_FLOAT_EQ(level->getPhysicsTime(), 2 * LevelScene::kStep);
    EXPECT_NEAR(level->getClock() - level->getPhysicsTime(), 0.0667f, 0.0001f);
}

TEST_F(LevelSceneTest, ShortFramesDoNotStepWhileTheLagIsUnderAStep) {
    auto level = makeLevel();
    level->activate();
    // A lag of 0.01 is under 0.0167, so no step runs and physics time stays at 0.
    level->update(0.01);
    EXPECT_EQ(level->getPhysicsTime(), 0.0f);
    EXPECT_FLOAT_EQ(level->getClock(), 0.01f);
    // 0.02 is at least 0.0167, so one step runs and leaves 0.02 - 0.0167 = 0.0033 of lag.
    level->update(0.01);
    EXPECT_EQ(level->getPhysicsTime(), LevelScene::kStep) << "the lag reached 0.02";
    EXPECT_FLOAT_EQ(level->getClock(), 0.02f);
    // 0.0033 + 0.01 = 0.0133, which is still under one step.
    level->update(0.01);
    EXPECT_EQ(level->getPhysicsTime(), LevelScene::kStep) << "the lag fell to 0.0133";
    EXPECT_FLOAT_EQ(level->getClock(), 0.03f);
}

TEST_F(LevelSceneTest, ALevelWithoutTargetsEndsAtItsFirstStep) {
    auto level = makeLevel();
    // A liquid tap with no target, so the level has nothing to fill.
    level->addSource(state_liquid, kBlue, b2Vec2(0.0f, 2.0f));
    level->activate();
    // activate queues only the in-game UI push and starts the tap's sound.
    ASSERT_EQ(states_.queuedRequests(), 1u);
    EXPECT_TRUE(isRequest(states_, 0, "game::in_game_ui", FSMRequestType::Push));
    EXPECT_EQ(level->getSourceSound(0)->getState(), vantrel::audio::AudioSourceState::playing);

    // A 0.01 s frame runs no step, so nothing new is queued: the check for an empty level happens
    // inside a step.
    level->update(0.01);
    EXPECT_EQ(states_.queuedRequests(), 1u);
    // With a lag of 0.02 the first step runs, pushes terminate_level and stops the sounds. The
    // slot count drops to zero, yet slot 0 still returns its sound, now stopped.
    level->update(0.01);
    ASSERT_EQ(states_.queuedRequests(), 2u);
    EXPECT_TRUE(isRequest(states_, 1, "game::terminate_level", FSMRequestType::Push));
    EXPECT_TRUE(level->areSoundsStopped());
    EXPECT_EQ(level->getSourceSoundCount(), 0u);
    EXPECT_EQ(level->getSourceSound(0)->getState(), vantrel::audio::AudioSourceState::stopped);
}

TEST_F(LevelSceneTest, TheWorldClearsForcesAfterEachStepAndFallsAtEarthsGravity) {
    // Auto-clearing of forces and a gravity of -9.81 are already set when the level is made,
    // before activate.
    auto level = makeLevel();
    EXPECT_TRUE(level->getWorld().GetAutoClearForces());
    EXPECT_EQ(level->getWorld().GetGravity().y, -9.81f);
}

TEST_F(LevelSceneTest, OneSourcePerStateAndColour) {
    auto level = makeLevel();
    // getSource creates the source on the first call and returns the same pointer on the next. The
    // source is a child of the level root.
    Source* blueGas = level->getSource(kBlue, state_gas);
    EXPECT_EQ(level->getSource(kBlue, state_gas), blueGas);
    EXPECT_EQ(blueGas->getState(), state_gas);
    EXPECT_EQ(blueGas->getColor(), kBlue);
    EXPECT_EQ(blueGas->getParent(), &level->getRoot());
    // Changing either the state or the colour gives a different source.
    EXPECT_NE(level->getSource(kBlue, state_liquid), blueGas);
    EXPECT_NE(level->getSource(kYellow, state_gas), blueGas);
    EXPECT_EQ(blueGas->getInterval(), 0.13f);
}

TEST_F(LevelSceneTest, TapsOfTheSamePairShareOneSource) {
    auto level = makeLevel();
    Source* first = level->addSource(state_solid, kBlue, b2Vec2(1.0f, 2.0f));
    Source* second = level->addSource(state_solid, kBlue, b2Vec2(-1.0f, 3.0f));
    // A second tap with the same state and colour gets the same source, which moves to the later
    // tap's position.
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->getPosition(), (vantrel::engine::Point{-1.0f, 3.0f}));
    EXPECT_EQ(level->getSourceSoundCount(), 0u) << "solid taps make no sound";
}

TEST_F(LevelSceneTest, LiquidAndGasTapsGetALoopingSoundAtTheirPlace) {
    auto level = makeLevel();
    level->addSource(state_liquid, kBlue, b2Vec2(1.0f, 2.0f));
    level->addSource(state_gas, kBlue, b2Vec2(-3.0f, 4.0f));
    // Slots are given in the order taps are added: the liquid tap takes slot 0 and the gas tap
    // slot 1.
    ASSERT_EQ(level->getSourceSoundCount(), 2u);
    const auto& drop = level->getSourceSound(0);
    EXPECT_EQ(drop->getName(), "audio/sfx/drop.wav");
    EXPECT_TRUE(drop->isLooping());
    EXPECT_EQ(drop->getVolume(), 0.25f);
    EXPECT_EQ(drop->getPosition().x, 1.0f);
    EXPECT_EQ(drop->getPosition().y, 2.0f);
    // Sounds are only created here; activate is what plays them, as the empty-level test shows.
    EXPECT_EQ(drop->getState(), vantrel::audio::AudioSourceState::created);
    const auto& hiss = level->getSourceSound(1);
    EXPECT_EQ(hiss->getName(), "audio/sfx/gassource.wav");
    EXPECT_EQ(hiss->getVolume(), 1.0f);
}

TEST_F(LevelSceneTest, TapsBeyondTheFourteenSoundSlotsGetNoSound) {
    auto level = makeLevel();
    testing::internal::CaptureStderr();
    // Taps alternate between states 0 and 1 and take colour 1 + (tap / 2) % 7. Taps 14 and 15 wrap
    // back to colour 1 and repeat the pairs of taps 0 and 1, but they still ask for slots after
    // all 14 are taken.
    for (int tap = 0; tap < 16; ++tap) {
        const auto state = static_cast<ParticleState>(tap % 2);
        const auto colour = static_cast<ParticleColor>(1 + tap / 2 % 7);
        // x = 0.1 * tap puts taps 14 and 15 at 1.4 and 1.5, the points named in the log.
        level->addSource(state, colour, b2Vec2(0.1f * static_cast<float>(tap), 0.0f));
    }
    const std::string log = testing::internal::GetCapturedStderr();
    // Exactly kSourceSoundSlots sounds are made; the taps beyond them are only logged to stderr,
    // which is captured above.
    EXPECT_EQ(level->getSourceSoundCount(), LevelScene::kSourceSoundSlots);
    EXPECT_NE(log.find("No sound slot left for the tap at (1.4, 0)"), std::string::npos) << log;
    EXPECT_NE(log.find("No sound slot left for the tap at (1.5, 0)"), std::string::npos) << log;

    level->activate();
    // stopSounds after activate leaves every filled slot stopped.
    level->stopSounds();
    for (std::size_t slot = 0; slot < LevelScene::kSourceSoundSlots; ++slot) {
        EXPECT_EQ(level->getSourceSound(slot)->getState(),
                  vantrel::audio::AudioSourceState::stopped);
    }
}

// A node that tells when it is deleted.
class DeletionProbe final : public vantrel::engine::Node {
  public:
    explicit DeletionProbe(bool& deleted) : deleted_(deleted) {}
    ~DeletionProbe() override { deleted_ = true; }

  private:
    // A reference, not an owned value, so the caller's bool must outlive the probe.
    bool& deleted_;
};

TEST_F(LevelSceneTest, PlayingTheTapSoundsAndDiscardingANodePlaysEverySlotWhateverItsState) {
    using vantrel::audio::AudioSourceState;
    auto level = makeLevel();
    level->addSource(state_liquid, kBlue, b2Vec2(1.0f, 2.0f));
    level->addSource(state_gas, kBlue, b2Vec2(-3.0f, 4.0f));
    level->addSource(state_liquid, kYellow, b2Vec2(0.0f, 4.0f));
    ASSERT_EQ(level->getSourceSoundCount(), 3u);
    // The three slots are left in three different states: paused, stopped and never played.
    level->getSourceSound(0)->play();
    level->getSourceSound(0)->pause();
    level->getSourceSound(1)->play();
    level->getSourceSound(1)->stop();
    ASSERT_EQ(level->getSourceSound(2)->getState(), AudioSourceState::created);

    bool deleted = false;
    // The probe is also a child of a stack node, so discarding it must detach it from that parent
    // as well as destroy it.
    vantrel::engine::Node parent;
    auto node = std::make_unique<DeletionProbe>(deleted);
    parent.addChild(node.get());
    // Ownership passes to the level, which plays every slot and destroys the node before
    // returning; the checks right after depend on that.
    level->playSourceSoundsAndDiscard(std::move(node));
    for (std::size_t slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(level->getSourceSound(slot)->getState(), AudioSourceState::playing) << slot;
    }
    EXPECT_TRUE(deleted);
    EXPECT_EQ(parent.getChildCount(), 0u);
}

TEST_F(LevelSceneTest, SourcesAreAskedOnlyForAStateAndAColourThatExist) {
    auto level = makeLevel();
    // Colours must lie from color_red to color_white, and states may be at most state_solid.
    // color_none, colour 8 and state 3 each fail the assertion whose text is matched.
    EXPECT_DEATH(level->getSource(color_none, state_liquid),
                 "color >= color_red && color <= color_white");
    EXPECT_DEATH(level->getSource(static_cast<ParticleColor>(8), state_liquid),
                 "color >= color_red && color <= color_white");
    EXPECT_DEATH(level->getSource(kBlue, static_cast<ParticleState>(3)), "state <= state_solid");
}

// A level object that is only its kind.
class KindProbe final : public GameObject {
  public:
    explicit KindProbe(GameObjectKind kind) : GameObject(kind) {}
    // No sprite is returned; only the kind matters to these tests.
    vantrel::engine::Node* getSprite() const override { return nullptr; }
};

TEST_F(LevelSceneTest, AnObjectOfAKindTheLevelDoesNotTakeStops) {
    auto level = makeLevel();
    // Layers and an unset kind are not level objects, so addObject aborts with the message
    // matched.
    for (const GameObjectKind kind :
         {GameObjectKind::staticLayer, GameObjectKind::animatedLayer, GameObjectKind::unset}) {
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_DEATH(level->addObject(std::make_unique<KindProbe>(kind)), "Unknown object type!");
    }
}

TEST_F(LevelSceneTest, DrainsSurroundTheLevel) {
    auto level = makeLevel(1280.0f, 640.0f);  // 8 x 4 m
    level->activate();
    const auto& drains = level->getDrains();
    // The side drains sit at ±4.6 m with a half width of 0.5, so their inner faces are at ±4.1,
    // 0.1 m past the 4 m half width. The top and bottom drains sit at ±2.6 with a half height of
    // 0.5, so they start at ±2.1, past the 2 m half height.
    const b2Vec2 centres[4] = {{-4.6f, 0.0f}, {4.6f, 0.0f}, {0.0f, 2.6f}, {0.0f, -2.6f}};
    const b2Vec2 halfSizes[4] = {{0.5f, 2.4f}, {0.5f, 2.4f}, {4.8f, 0.5f}, {4.8f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(drains[i], nullptr);
        EXPECT_EQ(drains[i]->GetType(), b2_staticBody);
        EXPECT_NEAR(drains[i]->GetPosition().x, centres[i].x, 1e-5f);
        EXPECT_NEAR(drains[i]->GetPosition().y, centres[i].y, 1e-5f);
        const b2Fixture* fixture = drains[i]->GetFixtureList();
        EXPECT_TRUE(fixture->IsSensor());
        EXPECT_EQ(static_cast<const FixtureUserData*>(fixture->GetUserData())->tag, UDDrainTag);
        // Category 1 with every mask bit set, so the drain's own filter rejects no category.
        EXPECT_EQ(fixture->GetFilterData().categoryBits, 1u);
        EXPECT_EQ(fixture->GetFilterData().maskBits, 0xFFFFFFFFu);
        b2AABB box;
        drains[i]->ComputeAABB(&box);
        // The 0.03 tolerance leaves room for any margin Box2D adds to a fixture's bounds.
        EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 2 * halfSizes[i].x, 0.03f);
        EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, 2 * halfSizes[i].y, 0.03f);
    }
    const int32 bodies = level->getWorld().GetBodyCount();
    // createLostZones on an active level replaces the drains rather than adding a second set.
    level->createLostZones();
    EXPECT_EQ(level->getWorld().GetBodyCount(), bodies) << "the drains are replaced";
}

TEST_F(LevelSceneTest, DrainsCountWasteOnlyOfTheWatchedStateAndColour) {
    struct Case {
        const char* what;
        ParticleState state;
        ParticleColor colour;
        int particles;
        std::uint32_t allowance;
    };
    // The allowance starts at 50, and only blue gas particles lower it: three make 47. 52 such
    // particles would take it below zero, but it stops at 0.
    const Case cases[] = {
        {"watched kind", state_gas, kBlue, 3, 47},
        {"watched state, other colour", state_gas, kYellow, 3, 50},
        {"other state, watched colour", state_liquid, kBlue, 3, 50},
        {"more than the allowance", state_gas, kBlue, 52, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own state machine and level, so allowances do not carry over from one
        // case to the next.
        GameStateMachine states;
        auto level = makeLevel(1280.0f, 640.0f, states);
        // The watched pair is set before activate.
        level->setWatchedParticle(state_gas, kBlue);
        level->activate();
        Source* source = level->getSource(c.colour, c.state);
        // x = 4.6 is the right drain's centre, and y = 0.02 * i reaches 1.02 at the 52nd particle,
        // still within the drain's half height of 2.4.
        for (int i = 0; i < c.particles; ++i) {
            // Inside the right drain.
            source->emit(b2Vec2(4.6f, 0.02f * static_cast<float>(i)));
        }
        level->update(LevelScene::kStep);
        // Every particle is gone after one step whatever its kind, and the removal queue is empty
        // again.
        EXPECT_EQ(source->getParticleCount(), 0u);
        EXPECT_TRUE(level->getRemovalSet().empty());
        EXPECT_EQ(level->getWasteAllowance(), c.allowance);
    }
}

}  // namespace
}  // namespace quillmere::test

namespace quillmere::test {
namespace {

TEST_F(LevelSceneTest, AParticleInTwoDrainsAtACornerIsLostOnce) {
    auto level = makeLevel(1280.0f, 640.0f);  // 8 x 4 m
    level->setWatchedParticle(state_liquid, kBlue);
    level->activate();
    // Inside both the left and the top drain.
    level->getSource(kBlue, state_liquid)->emit(b2Vec2(-4.5f, 2.25f));
    level->update(LevelScene::kStep);
    // (-4.5, 2.25) lies in the left drain (x from -5.1 to -4.1, y within ±2.4) and in the top
    // drain (x within ±4.8, y from 2.1 to 3.1). Even so, the allowance drops only once, from 50 to
    // 49.
    EXPECT_EQ(level->getWasteAllowance(), 49u);
    EXPECT_EQ(level->getSource(kBlue, state_liquid)->getParticleCount(), 0u);
}

// An attractor sensor of an object that is no apparatus carries the loader's mark, not a
// record: particles pass it untouched.
TEST_F(LevelSceneTest, AnAttractorMarkIsNoRecord) {
    auto level = makeLevel();
    level->activate();
    b2BodyDef bodyDef;
    b2Body* body = level->getWorld().CreateBody(&bodyDef);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.isSensor = true;
    fixture.userData = attractorSensorMark;
    body->CreateFixture(&fixture);
    Source* source = level->getSource(kBlue, state_liquid);
    source->emit(b2Vec2(0.0f, 0.0f));
    level->update(LevelScene::kStep);
    // The particle at the sensor's centre is neither counted nor queued, so it stays in its
    // source.
    EXPECT_EQ(source->getParticleCount(), 1u);
    EXPECT_TRUE(level->getRemovalSet().empty());
}

// A particle that reaches a drain in the step in which it also turns 75 s old: its source
// destroys it after the step, and the removal pass must not destroy it again.
TEST_F(LevelSceneTest, AParticleTheSourceDestroysIsNotRemovedAgain) {
    auto level = makeLevel(1280.0f, 640.0f);
    level->activate();
    Source* source = level->getSource(kBlue, state_liquid);
    // This particle sits in the right drain, at x = 4.6 for a 1280-pixel level.
    b2Body* lost = source->emit(b2Vec2(4.6f, 0.0f));
    // update(1.0) ages the first particle by 1 s before the second one exists. After update(74.0)
    // the first is 75 s old and the second 74 s.
    source->update(1.0f);
    source->emit(b2Vec2(0.0f, 0.0f));
    source->update(74.0f);
    const int32 bodies = level->getWorld().GetBodyCount();

    // One body fewer shows the drained particle was destroyed only once, and the younger particle
    // stays in its source.
    level->update(LevelScene::kStep);
    EXPECT_EQ(source->getParticleCount(), 1u);
    EXPECT_EQ(level->getWorld().GetBodyCount(), bodies - 1);
    EXPECT_TRUE(level->getRemovalSet().empty());
    for (b2Body* body = level->getWorld().GetBodyList(); body; body = body->GetNext()) {
        EXPECT_NE(body, lost);
    }
}

// The same for a particle reused as the oldest of 200 while it waits for removal.
TEST_F(LevelSceneTest, AParticleWaitingForRemovalIsNotReused) {
    // 2560 x 1440 pixels is ±8 m by ±4.5 m, room for 200 particles 0.07 m apart from x = -7 to x =
    // 6.93.
    auto level = makeLevel(2560.0f, 1440.0f);
    level->activate();
    Source* source = level->getSource(kBlue, state_solid);
    b2Body* oldest = source->emit(b2Vec2(-7.0f, 0.0f));
    for (int i = 1; i < 200; ++i) {
        source->emit(b2Vec2(-7.0f + 0.07f * static_cast<float>(i), 0.0f));
    }
    // The oldest particle is queued for removal while its source still holds it.
    level->removeParticle(oldest);
    // The source is full, so this emission takes the place of the queued oldest particle; the
    // removal pass must then leave the new particle alone.
    const b2Body* fresh = source->emit(b2Vec2(0.0f, 3.0f));
    level->update(LevelScene::kStep);
    EXPECT_EQ(source->getParticleCount(), 200u);
    // 200 particles plus the four drains.
    EXPECT_EQ(level->getWorld().GetBodyCount(), 200 + 4);
    bool found = false;
    source->forEachParticle([&](const b2Body* body, float) { found |= body == fresh; });
    EXPECT_TRUE(found) << "the new particle survives the removal pass";
}

TEST_F(LevelSceneTest, RemovingABodyItsSourceDoesNotHoldStillDestroysIt) {
    auto level = makeLevel();
    level->activate();
    Source* source = level->getSource(kBlue, state_gas);
    b2Body* body = source->emit(b2Vec2(0.0f, 0.0f));
    source->emit(b2Vec2(1.0f, 0.0f));
    // forgetParticle drops the body from the source and reports true, so the level is then asked
    // to remove a body that no source holds.
    ASSERT_TRUE(source->forgetParticle(body));
    level->removeParticle(body);
    const int32 bodies = level->getWorld().GetBodyCount();
    level->update(LevelScene::kStep);
    // The removal pass still destroys that body, and the other particle stays in the source.
    EXPECT_EQ(level->getWorld().GetBodyCount(), bodies - 1);
    EXPECT_EQ(source->getParticleCount(), 1u);
}

// The loading thread makes the taps' sounds while the engine thread updates the sound system;
// the system's lock keeps the two apart.
TEST_F(LevelSceneTest, TapsAreBuiltOnALoadingThreadWhileSoundIsUpdated) {
    std::unique_ptr<LevelScene> level;
    std::atomic<bool> built{false};
    // The loader thread builds the level and 14 taps with distinct pairs (colours 1 to 7, two
    // states each), which fills every sound slot.
    std::thread loader([&] {
        level = makeLevel();
        for (int tap = 0; tap < 14; ++tap) {
            level->addSource(static_cast<ParticleState>(tap % 2),
                             static_cast<ParticleColor>(1 + tap / 2), b2Vec2(0.1f * tap, 0.0f));
        }
        built = true;
    });
    vantrel::audio::AudioSystem& audio = vantrel::audio::AudioSystem::instance();
    // The engine side keeps updating the audio system until the loader sets built. The level is
    // used only after join.
    while (!built) {
        audio.update();
    }
    loader.join();
    // activate then plays all 14 sounds.
    level->activate();
    audio.update();
    EXPECT_EQ(level->getSourceSoundCount(), 14u);
    for (std::size_t slot = 0; slot < 14; ++slot) {
        EXPECT_EQ(level->getSourceSound(slot)->getState(),
                  vantrel::audio::AudioSourceState::playing);
    }
}

class LevelEntryTest : public LevelSceneTest {
  protected:
    // Runs the level over a data folder of its own holding only this levels file.
    void useLevelsFile(const std::string& contents) {
        // The file is written first. The audio system was created from the resource manager, so it
        // is destroyed before the old manager is released and is then recreated on the new one.
        writeDataFile("config/levels.xml", contents);
        vantrel::audio::AudioSystem::destroyInstance();
        resources_.reset();
        resources_ = std::make_shared<vantrel::engine::ResourceManager>(dataFolder_.string());
        vantrel::audio::AudioSystem::createInstance(resources_);
    }

    // Larger than the view at the minimum zoom, so that the offset moves the camera.
    std::unique_ptr<LevelScene> activateLevel(std::int32_t number) {
        // 4096 x 2304 pixels is 25.6 x 14.4 m.
        auto level = makeLevel(4096.0f, 2304.0f);
        level->setLevelNumber(number);
        level->activate();
        return level;
    }
};

TEST_F(LevelEntryTest, TheLevelsEntryGivesParTimeAndCameraOffset) {
    useLevelsFile(
        "<levels><level filename='a.level' partime='60'/>"
        "<!-- second --><level filename='b.level' partime='75' offset_x='160' offset_y='-80.5'/>"
        "<level filename='c.level' offset_x='x'/></levels>");
    // Entries are numbered from 1 and the XML comment does not count as one, so level 2 is
    // b.level. Its offset_x of 160 px is 1 m and its offset_y of -80.5 px is about -0.503 m.
    auto second = activateLevel(2);
    EXPECT_EQ(second->getParTime(), 75);
    EXPECT_FLOAT_EQ(second->getCamera().getX(), 1.0f);
    EXPECT_FLOAT_EQ(second->getCamera().getY(), -80.5f / 160.0f);

    auto first = activateLevel(1);
    EXPECT_EQ(first->getParTime(), 60);
    EXPECT_FLOAT_EQ(first->getCamera().getX(), 0.0f);

    // Missing or unreadable values keep their defaults.
    auto third = activateLevel(3);
    // c.level has no par time and an unreadable offset_x, so it gets par 100 and x 0.
    EXPECT_EQ(third->getParTime(), 100);
    EXPECT_FLOAT_EQ(third->getCamera().getX(), 0.0f);

    // There is no fourth entry, so the par time is the default 100.
    auto beyond = activateLevel(4);
    EXPECT_EQ(beyond->getParTime(), 100);
}

TEST_F(LevelEntryTest, AnEntryTheSceneCannotUseCentresTheLevelAndSaysWhy) {
    // Each bad value is logged with the file, the level number, the attribute and its text, and
    // the level keeps par 100 and a centred camera. Offsets that are not finite, only partly
    // numeric, or too far for any level are refused. A par time must be a whole number from 1 to
    // 3600.
    const struct {
        const char* attributes;
        const char* logged;
    } cases[] = {
        {"offset_x='nan'", "\"offset_x\" \"nan\" is not a finite number of level pixels"},
        {"offset_y='-inf'", "\"offset_y\" \"-inf\" is not a finite number of level pixels"},
        {"offset_x='1e30'", "\"offset_x\" \"1e30\" lies beyond any level"},
        {"offset_y='40000'", "\"offset_y\" \"40000\" lies beyond any level"},
        {"offset_x='12px'", "\"offset_x\" \"12px\" is not a finite number of level pixels"},
        {"partime='nan'", "\"partime\" \"nan\" is not a whole number of seconds"},
        {"partime='0'", "\"partime\" \"0\" is not a whole number of seconds"},
        {"partime='-20'", "\"partime\" \"-20\" is not a whole number of seconds"},
        {"partime='1e9'", "\"partime\" \"1e9\" is not a whole number of seconds"},
        {"partime='1.5'", "\"partime\" \"1.5\" is not a whole number of seconds"},
        {"partime='5000'", "\"partime\" \"5000\" is not a whole number of seconds from 1 to 3600"},
        {"partime='soon'", "\"partime\" \"soon\" is not a whole number of seconds"},
    };
    for (const auto& c : cases) {
        // Each case rewrites the file and rebuilds the resources, so no case reads another case's
        // table.
        useLevelsFile(std::string("<levels><level filename='a.level' ") + c.attributes +
                      "/></levels>");
        testing::internal::CaptureStderr();
        auto level = activateLevel(1);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(level->getParTime(), 100) << c.attributes;
        EXPECT_FLOAT_EQ(level->getCamera().getX(), 0.0f) << c.attributes;
        EXPECT_FLOAT_EQ(level->getCamera().getY(), 0.0f) << c.attributes;
        // The logged line names the file and level 1, followed by the case's text.
        EXPECT_NE(log.find(std::string("config/levels.xml, level 1: ") + c.logged),
                  std::string::npos)
            << log;
    }
}

TEST_F(LevelEntryTest, LevelZeroReadsNoEntry) {
    useLevelsFile("<levels><level filename='a.level' partime='60' offset_x='160'/></levels>");
    auto level = activateLevel(0);
    // Level 0 ignores the table even though entry 1 exists: par is 10000 and the camera stays
    // where it was.
    EXPECT_EQ(level->getParTime(), 10000);
    EXPECT_FLOAT_EQ(level->getCamera().getX(), 0.0f);
}

// The game cannot go on without its level table: the level refuses it as the table's reader does.
TEST_F(LevelEntryTest, ALevelTableThatCannotBeReadIsRefused) {
    // The levels element is never closed, so reading the table throws ResourceError out of
    // activate.
    useLevelsFile("<levels><level filename='a.level' partime='60'/>");
    EXPECT_THROW(activateLevel(1), vantrel::engine::ResourceError);
    // A missing file throws the same error.
    std::filesystem::remove(dataFolder_ / "config/levels.xml");
    EXPECT_THROW(activateLevel(1), vantrel::engine::ResourceError);
}

}  // namespace
}  // namespace quillmere::test
