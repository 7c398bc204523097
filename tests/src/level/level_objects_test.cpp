/*
 * Drives a LevelScene from the LevelGLTest fixture through whole rounds of play. Taps (a Source
 * plus an ObjectSource built from the loader's prototype), targets and obstacles are added through
 * the fixture's helpers, then activate() is called and update() is stepped at LevelScene::kStep.
 * Results are read back from the level, its objects, the Box2D world, the global quad-tree arena
 * and the audio system singleton. The end of a level shows only as a queued push of
 * "game::terminate_level" on the fixture's state machine, which levelEnded() scans. Objects are
 * placed before activate(), and the level is reset before the base fixture's own teardown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Box2D/Dynamics/b2Body.h"
#include "actors/source.h"
#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "common/quad_tree.h"
#include "elements/layer_frames_db.h"
#include "elements/object_source.h"
#include "elements/object_target.h"
#include "elements/physics_db.h"
#include "engine/scene_graph/sprite.h"
#include "level/level_scene.h"
#include "level_test.h"
#include "math/strings.h"
#include "profile/save_game.h"

namespace quillmere::test {
namespace {

using vantrel::fsm::FSMRequestType;

// Colour 4 as a typed ParticleColor. The tap and target helpers take the same colour as the plain
// int 4, and getSource takes this typed value, so both refer to one colour.
constexpr auto kBlue = static_cast<ParticleColor>(4);

class LevelObjectsTest : public LevelGLTest {
  protected:
    void SetUp() override {
        LevelGLTest::SetUp();
        // The scene tests treat 1280 x 640 pixels as 8 x 4 m. At that scale this level is 12.8 x
        // 9.6 m, which leaves room for the placements of up to 5 m from the centre used below.
        level_ = makeLevel(2048.0f, 1536.0f);
    }

    void TearDown() override {
        // The level is released before the base fixture's teardown, so it goes while everything
        // that fixture set up is still in place.
        level_.reset();
        LevelGLTest::TearDown();
    }

    // A target placed at the point, as the level builder places one.
    ObjectTarget* addTarget(ParticleState state, int colour, b2Vec2 at) {
        // The target is positioned before addObject takes ownership. The returned raw pointer
        // refers to the object the level now owns.
        auto target = makeTarget(*level_, state, colour);
        target->getSprite()->setPosition(at.x, at.y);
        return static_cast<ObjectTarget*>(level_->addObject(std::move(target)));
    }

    // A tap of the level file at the point.
    ObjectSource* addTap(ParticleState state, int colour, b2Vec2 at) {
        // addSource returns the level's one Source for this state and colour, creating it if
        // needed and placing it at the point. A gas source ends up higher by the tap image's
        // height. The ObjectSource built next is the visible tap that refers to that source.
        Source* source = level_->addSource(state, static_cast<ParticleColor>(colour), at);
        const ObjectObstacle& prototype = level_->getObjectLoader().getSourcePrototype();
        auto* tap = static_cast<ObjectSource*>(
            level_->addObject(std::make_unique<ObjectSource>(prototype, *source)));
        // Only the tap's sprite is moved here, because addSource has already placed the source.
        tap->getSprite()->setPosition(at.x, at.y);
        return tap;
    }

    GameObject* addObstacle(const char* name, b2Vec2 at) {
        // The obstacle is built by name through the level's object loader and is positioned before
        // the level takes it.
        auto obstacle = level_->getObjectLoader().createObstacle(name);
        EXPECT_NE(obstacle, nullptr);
        obstacle->getSprite()->setPosition(at.x, at.y);
        return level_->addObject(std::move(obstacle));
    }

    bool levelEnded() const {
        // Requests stay queued for the whole test, so once terminate_level has been pushed this
        // keeps returning true. Pops and pushes of other states are ignored.
        for (std::size_t i = 0; i < states_.queuedRequests(); ++i) {
            const vantrel::fsm::FSMRequest& request = states_.queuedRequest(i);
            if (request.kind == FSMRequestType::Push &&
                request.targetId == vantrel::math::hashName("game::terminate_level")) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<LevelScene> level_;
};

TEST_F(LevelObjectsTest, ATapFillsATargetAndTheLevelEnds) {
    // Tap above and target below at the same x, both liquid and colour 4, so particles fall from
    // the tap straight into the target.
    addTap(state_liquid, 4, b2Vec2(0.0f, 1.0f));
    ObjectTarget* target = addTarget(state_liquid, 4, b2Vec2(0.0f, -1.0f));
    level_->activate();
    // This is the same Source that addTap made, since the level keeps one per state and colour.
    Source* source = level_->getSource(kBlue, state_liquid);

    int steps = 0;
    // Capped at 60 * 20 = 1200 steps (20 s of simulated time), so a level that never ends fails
    // the ASSERT below instead of looping forever.
    while (!levelEnded() && steps < 60 * 20) {
        level_->update(LevelScene::kStep);
        ++steps;
    }
    ASSERT_TRUE(levelEnded());
    EXPECT_EQ(target->getRemaining(), 0);
    EXPECT_EQ(level_->remainingParticles(), 0u);
    // The tap starts at 3.15 s and gives a particle every 17 steps.
    EXPECT_GT(steps, 189 + 14 * 17);
    // Worked bounds: the first particle comes at step 189 (3.15 s x 60), and the other 14 of the
    // target's 15 follow at 17-step intervals. The last one therefore leaves the tap at step 189 +
    // 238 = 427, and the level must end after that and within 120 steps (2 s) of falling.
    EXPECT_LT(steps, 189 + 14 * 17 + 120);
    EXPECT_LE(source->getParticleCount(), 3u) << "only those still falling";
    EXPECT_TRUE(level_->areSoundsStopped());
    EXPECT_EQ(target->getSound()->getName(), "audio/sfx/target.wav");
    EXPECT_EQ(target->getSound()->getVolume(), 0.5f);
}

TEST_F(LevelObjectsTest, TheTapsFirstParticleComesAtStep189AndThenEvery17) {
    addTap(state_solid, 4, b2Vec2(0.0f, 1.0f));
    addTarget(state_liquid, 1, b2Vec2(-5.0f, -3.0f));  // keeps the level going
    level_->activate();
    const Source* source = level_->getSource(kBlue, state_solid);
    // Frames of 1/60 s step once each, except where the clock's rounding leaves the lag just
    // under a step: steps are counted, not frames.
    std::vector<int> emissions;
    int steps = 0;
    // Runs for 223 counted steps, which covers the first emission and two more at the 17-step
    // interval.
    while (steps < 189 + 2 * 17) {
        const std::uint32_t before = source->getParticleCount();
        // Physics time advances only when update takes a step, so an unchanged value marks a frame
        // in which no step ran.
        const float simulated = level_->getPhysicsTime();
        level_->update(LevelScene::kStep);
        if (level_->getPhysicsTime() == simulated) {
            // A frame with no step is not counted; the loop simply updates again.
            continue;
        }
        ++steps;
        // A change in the particle count records the number of that step. The expected 189, 206
        // and 223 are 189 plus 0, 1 and 2 times 17.
        if (source->getParticleCount() != before) {
            emissions.push_back(steps);
        }
    }
    EXPECT_EQ(emissions, (std::vector<int>{189, 206, 223}));
    // Physics time is exactly the counted steps times the step length: 223 / 60 ≈ 3.7167 s, within
    // float error.
    EXPECT_NEAR(level_->getPhysicsTime(), (189 + 2 * 17) / 60.0f, 1e-4f);
    // Nothing reaches the colour-1 liquid target from a colour-4 solid tap, so the level must
    // still be running.
    EXPECT_FALSE(levelEnded());
}

TEST_F(LevelObjectsTest, InsideAStepTheClockIsTheSimulatedTimeAtItsEnd) {
    ObjectTarget* target = addTarget(state_liquid, 4, b2Vec2(1.0f, 1.0f));
    level_->activate();
    // Each 0.05 s frame runs only one step of 1/60 s. After three frames the clock reads 0.15, but
    // physics time reads only 0.05.
    level_->update(0.05);
    level_->update(0.05);
    // The particle is emitted at the target's own position, so the third step counts it and the 15
    // still needed become 14.
    level_->getSource(kBlue, state_liquid)->emit(b2Vec2(1.0f, 1.0f));
    level_->update(0.05);
    ASSERT_EQ(target->getRemaining(), 14);
    // The flash start is taken from physics time during the step, which already equals the end of
    // that step (3 x 1/60 = 0.05), not the 0.15 s frame clock.
    EXPECT_EQ(target->getFlashStart(), level_->getPhysicsTime());
    EXPECT_FLOAT_EQ(target->getFlashStart(), 3 * LevelScene::kStep);
    EXPECT_FLOAT_EQ(level_->getClock(), 0.15f);
}

TEST_F(LevelObjectsTest, AParticleOnTwoSensorsOfATargetCountsOnce) {
    ObjectTarget* target = addTarget(state_liquid, 4, b2Vec2(0.0f, 0.0f));
    level_->activate();
    // Between the beaker's inner sensor and its floor, touching both.
    level_->getSource(kBlue, state_liquid)->emit(b2Vec2(0.0f, -69.0f / 320.0f));
    // One step is enough for the particle to touch both fixtures.
    level_->update(LevelScene::kStep);
    // Touching two sensors of the same target lowers the count by one only, from 15 to 14.
    EXPECT_EQ(target->getRemaining(), 14);
    // The wrong allowance is expected to stay at 12, because a matching particle must not be
    // counted against it as well.
    EXPECT_EQ(target->getWrongAllowance(), 12);
}

TEST_F(LevelObjectsTest, TheLevelAddsTheTargetsCountsWithoutWrapping) {
    ObjectTarget* first = addTarget(state_liquid, 4, b2Vec2(-3.0f, 0.0f));
    ObjectTarget* second = addTarget(state_gas, 4, b2Vec2(3.0f, 0.0f));
    // 65535 + 1 = 65536, one more than a 16-bit count can hold, so the level's total has to keep
    // the full value rather than wrap to 0.
    first->setStartCounts(65535, 12);
    second->setStartCounts(1, 12);
    level_->activate();
    EXPECT_EQ(level_->remainingParticles(), 65536u);
    // A total that had wrapped to zero would look like a finished level and push terminate_level
    // at the first step, as a level without targets does.
    level_->update(LevelScene::kStep);
    EXPECT_FALSE(levelEnded());
}

TEST_F(LevelObjectsTest, AGasTapStandsUpsideDownAndEmitsFromItsTop) {
    const ObjectObstacle* prototype = &level_->getObjectLoader().getSourcePrototype();
    // The prototype's first layer must be an engine Sprite, because its height gives the gas
    // source's offset checked below.
    const auto* image =
        dynamic_cast<const vantrel::engine::Sprite*>(prototype->getLayer(0).getSprite());
    ASSERT_NE(image, nullptr);

    Source* gas = level_->addSource(state_gas, kBlue, b2Vec2(1.0f, 2.0f));
    // These taps are built directly on the stack and never handed to the level, so only what
    // construction does is checked.
    ObjectSource gasTap(*prototype, *gas);
    EXPECT_EQ(gasTap.getKind(), GameObjectKind::objectSource);
    // A gas tap is turned 180 degrees but keeps the given start position. Its source is moved up
    // by the image height so that particles leave from the flipped tap's top.
    EXPECT_EQ(gasTap.getSprite()->getAngle(), 180.0f);
    EXPECT_EQ(gasTap.getStartPosition(), (vantrel::engine::Point{1.0f, 2.0f}));
    EXPECT_FLOAT_EQ(gas->getY(), 2.0f + image->getHeight());
    EXPECT_TRUE(gas->isEndless());
    EXPECT_EQ(gas->getLastEmission(), 3.0f);

    Source* liquid = level_->addSource(state_liquid, kBlue, b2Vec2(1.0f, 2.0f));
    ObjectSource liquidTap(*prototype, *liquid);
    EXPECT_EQ(liquidTap.getSprite()->getAngle(), 0.0f);
    // A liquid tap is neither turned nor moved, so its source stays at y = 2.
    EXPECT_EQ(liquid->getY(), 2.0f);

    // A restart clears the tap's particles.
    gas->emit(b2Vec2(0.0f, 0.0f));
    // reset on the tap empties its source: the one particle emitted at the origin is gone.
    gasTap.reset();
    EXPECT_EQ(gas->getParticleCount(), 0u);
}

TEST_F(LevelObjectsTest, ObstaclesAreShownThroughTheObstacleTree) {
    GameObject* wall = addObstacle("obstacles/wall_01", b2Vec2(2.0f, -1.0f));
    const ObjectTarget* target = addTarget(state_liquid, 4, b2Vec2(-2.0f, -1.0f));
    // Objects added before activate already use the global quad-tree arena. The leave test checks
    // that the arena is back at zero after deactivate.
    EXPECT_GT(vantrel::quadTreeArena().used(), 0u);
    EXPECT_TRUE(wall->getSprite()->getVisibleFlag());
    level_->activate();
    // Activation keeps both objects shown, and parents the wall's sprite and the target's
    // indicator directly to the level root.
    EXPECT_TRUE(wall->getSprite()->getVisibleFlag());
    EXPECT_TRUE(target->getSprite()->getVisibleFlag());
    EXPECT_EQ(wall->getSprite()->getParent(), &level_->getRoot());
    EXPECT_EQ(target->getIndicator()->getParent(), &level_->getRoot());

    // The wall's body follows its node at the first update.
    const b2Body* body = static_cast<ObjectObstacle*>(wall)->getBody();
    ASSERT_NE(body, nullptr);
    // The body's position is read only after one update, which must have placed it at the node's
    // (2, -1).
    level_->update(LevelScene::kStep);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(body->GetPosition().y, -1.0f);
}

TEST_F(LevelObjectsTest, CubesAndBalloonsCanBeTakenOutAndPutBack) {
    GameObject* cube = addObstacle("obstacles/cube", b2Vec2(0.0f, 2.0f));
    addTarget(state_liquid, 4, b2Vec2(-5.0f, -3.0f));
    level_->activate();
    // Body count once the level is active. The cube's body is counted here, and so are the four
    // drains that the leave test finds remaining.
    const int32 bodies = level_->getWorld().GetBodyCount();
    ASSERT_EQ(static_cast<ObjectObstacle*>(cube)->getBody()->GetType(), b2_dynamicBody);

    // removeObjects hands the cube back together with ownership. Its sprite leaves the tree and
    // its body is destroyed, leaving one body fewer in the world.
    std::unique_ptr<GameObject> taken = level_->removeObjects(cube);
    ASSERT_EQ(taken.get(), cube);
    EXPECT_EQ(cube->getSprite()->getParent(), nullptr);
    EXPECT_EQ(static_cast<ObjectObstacle*>(cube)->getBody(), nullptr);
    EXPECT_EQ(level_->getWorld().GetBodyCount(), bodies - 1);
    // An update at this point must not reach the cube, whose body has been cleared.
    level_->update(LevelScene::kStep);  // no longer updated

    // Adding the cube back returns the same object and recreates exactly one body.
    EXPECT_EQ(level_->addObject(std::move(taken)), cube);
    EXPECT_EQ(level_->getWorld().GetBodyCount(), bodies);

    // Targets and obstacles stay.
    const GameObject* target = level_->getTargets().front();
    // Targets cannot be taken out: removeObjects returns null and the list still holds the one
    // target. The const_cast is needed only because getTargets gives const pointers.
    EXPECT_EQ(level_->removeObjects(const_cast<GameObject*>(target)), nullptr);
    EXPECT_EQ(level_->getTargets().size(), 1u);
}

TEST_F(LevelObjectsTest, BalloonsRiseAndTheirBodiesLeadTheirNodes) {
    GameObject* balloon = addObstacle("obstacles/gas_balloon", b2Vec2(0.0f, 0.0f));
    GameObject* cube = addObstacle("obstacles/cube", b2Vec2(2.0f, 0.0f));
    addTarget(state_liquid, 4, b2Vec2(-5.0f, -3.0f));
    level_->activate();
    // 60 steps are 1 s of simulated time, starting from y = 0.
    for (int i = 0; i < 60; ++i) {
        level_->update(LevelScene::kStep);
    }
    // The sprites are read rather than the bodies, so this also shows that the nodes follow the
    // bodies: the balloon has risen more than 0.1 m and the cube has fallen more than 0.1 m.
    EXPECT_GT(balloon->getSprite()->getY(), 0.1f);
    EXPECT_LT(cube->getSprite()->getY(), -0.1f);

    // An inactive balloon body is given no more force.
    b2Body* body = static_cast<ObjectObstacle*>(balloon)->getBody();
    // With the body inactive, an update must neither move it nor add force to it. Box2D itself
    // leaves inactive bodies out of the step, so the force check is on the level's own code.
    body->SetActive(false);
    const b2Vec2 before = body->GetPosition();
    const float force = body->GetForce().y;
    level_->update(LevelScene::kStep);
    EXPECT_EQ(body->GetPosition().y, before.y);
    EXPECT_EQ(body->GetForce().y, force);
}

TEST_F(LevelObjectsTest, LeavingTheLevelReleasesItsObjectsAndTables) {
    addObstacle("obstacles/wall_01", b2Vec2(2.0f, -1.0f));
    addTap(state_liquid, 4, b2Vec2(0.0f, 1.0f));
    addTarget(state_liquid, 4, b2Vec2(-2.0f, -1.0f));
    level_->activate();
    level_->getCamera().setPosition(3.0f, 2.0f);
    // 0.001 s is less than one step, so no physics step runs, yet the update still puts the audio
    // listener at the camera's (3, 2).
    level_->update(0.001);
    ASSERT_EQ(vantrel::audio::AudioSystem::instance().getListenerPosition().x, 3.0f);
    ASSERT_GT(physics_db::size(), 0u);
    ASSERT_GT(layer_frames_db::size(), 0u);
    // Holding the shared pointer keeps the drop sound observable after deactivate.
    const std::shared_ptr<vantrel::audio::AudioSource> drop = level_->getSourceSound(0);
    SaveGame save({.folder = root_.string() + "/"});
    // The saved music volume of 0.3 differs from the 1.0 set on the audio system just below.
    // Reading 0.3 after deactivate therefore shows that the level applied the save.
    save.options.musicVolume = 0.3f;
    level_->setSaveGame(&save);
    vantrel::audio::AudioSystem::instance().setMusicVolume(1.0f);

    // Deactivating empties the targets, the root, the physics and layer-frame tables and the
    // quad-tree arena. It also stops the tap sound, resets the listener and switches to the main
    // theme.
    level_->deactivate();
    EXPECT_TRUE(level_->getTargets().empty());
    EXPECT_EQ(level_->getRoot().getChildCount(), 0u);
    EXPECT_EQ(physics_db::size(), 0u);
    EXPECT_EQ(layer_frames_db::size(), 0u);
    EXPECT_EQ(vantrel::quadTreeArena().used(), 0u);
    // Only the four drain bodies remain; the wall, tap and target bodies are gone.
    EXPECT_EQ(level_->getWorld().GetBodyCount(), 4) << "only the drains are left";
    EXPECT_EQ(drop->getState(), vantrel::audio::AudioSourceState::stopped);
    const vantrel::audio::AudioPosition listener =
        vantrel::audio::AudioSystem::instance().getListenerPosition();
    EXPECT_EQ(listener.x, 0.0f);
    EXPECT_EQ(listener.y, 0.0f);
    const auto music = vantrel::audio::AudioSystem::instance().getMusicSource();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->getName(), "audio/music/main_theme.wav");
    EXPECT_FLOAT_EQ(vantrel::audio::AudioSystem::instance().getMusicVolume(), 0.3f)
        << "the saved music volume";
}

}  // namespace
}  // namespace quillmere::test
