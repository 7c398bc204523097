/*
 * Tests ObjectTarget inside a level made by the test base. SetUp builds a target that wants liquid
 * particles of colour value 4; it starts needing 15 and allowing 12 wrong ones. Each test drives
 * it through receiveParticle, which takes a time stamp, and update, called in steps of 1/60 s. The
 * tests then read the counts, the flash start, the indicator sprite, the sound and the bound
 * physics body. TearDown destroys the target before the level it was made from.
 */
#include "elements/object_target.h"

#include <gtest/gtest.h>

#include "Box2D/Dynamics/b2Body.h"
#include "actors/particle_filter.h"
#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "engine/scene_graph/sprite.h"
#include "graphics/texture.h"
#include "src/level/level_test.h"

namespace quillmere::test {
namespace {

// The colour that SetUp's target wants, given to makeTarget as 4; kRed is any other colour, used
// to make a particle wrong.
constexpr auto kBlue = static_cast<ParticleColor>(4);
constexpr auto kRed = static_cast<ParticleColor>(1);
// One update of 1/60 s, so 15 updates make the 0.25 s and 60 updates the whole second that the
// timing tests count.
constexpr float kStep = 1.0f / 60.0f;

class ObjectTargetTest : public LevelGLTest {
  protected:
    void SetUp() override {
        LevelGLTest::SetUp();
        level_ = makeLevel();
        // The third argument is the wanted colour; TheIndicatorIsTheStatesImageInTheWantedColour
        // passes 6 to show that the indicator takes it.
        target_ = makeTarget(*level_, state_liquid, 4);
    }

    void TearDown() override {
        // The target goes before the level it was built in.
        target_.reset();
        level_.reset();
        LevelGLTest::TearDown();
    }

    // Updates of 1/60 s until the count changes; their number.
    int updatesUntilRemainingChanges(int limit) {
        const std::uint16_t before = target_->getRemaining();
        for (int update = 1; update <= limit; ++update) {
            target_->update(kStep);
            if (target_->getRemaining() != before) {
                return update;
            }
        }
        // The count did not change within `limit` updates.
        return -1;
    }

    std::unique_ptr<LevelScene> level_;
    std::unique_ptr<ObjectTarget> target_;
};

TEST_F(ObjectTargetTest, StartsWantingFifteenAndAllowingTwelveWrong) {
    EXPECT_EQ(target_->getKind(), GameObjectKind::target);
    EXPECT_EQ(target_->getState(), state_liquid);
    EXPECT_EQ(target_->getColor(), kBlue);
    EXPECT_EQ(target_->getRemaining(), 15);
    EXPECT_EQ(target_->getRemainingAtStart(), 15);
    EXPECT_EQ(target_->getWrongAllowance(), 12);
    EXPECT_EQ(target_->getWrongAllowanceAtStart(), 12);
    // The same value that reset restores; while it holds, the indicator stays at opacity 0.
    EXPECT_EQ(target_->getFlashStart(), -20.0f);
    // Every layer shows the frame of the wanted colour.
    for (std::size_t i = 0; i < target_->getLayerCount(); ++i) {
        EXPECT_EQ(target_->getLayer(i).getCurrentFrame(), 3) << "layer " << i;
    }
}

TEST_F(ObjectTargetTest, TheIndicatorIsTheStatesImageInTheWantedColour) {
    struct Case {
        ParticleState state;
        const char* image;
    };
    for (const Case& c :
         {Case{state_liquid, "liquid_final_object.raw"}, Case{state_gas, "gas_final_object.raw"},
          Case{state_solid, "solid_final_object.raw"}}) {
        SCOPED_TRACE(c.image);
        // A separate target per state, built in the same level as the fixture's own.
        const auto target = makeTarget(*level_, c.state, 6);
        const vantrel::engine::Sprite* indicator = target->getIndicator();
        ASSERT_NE(indicator, nullptr);
        EXPECT_NE(indicator->getTexture()->name.find(c.image), std::string::npos);
        // The sprite's size is the image's pixel size divided by 320, so a 640-pixel-wide image
        // gives a width of 2.
        EXPECT_FLOAT_EQ(indicator->getWidth(), indicator->getTexture()->imageWidth / 320.0f);
        EXPECT_FLOAT_EQ(indicator->getHeight(), indicator->getTexture()->imageHeight / 320.0f);
        // Hidden until a particle starts a flash.
        EXPECT_EQ(indicator->getOpacity(), 0.0f);
        EXPECT_EQ(indicator->getColor(), particleColorRGBA(static_cast<ParticleColor>(6)));
        // The indicator sits 0.1 below the target's own sprite in z.
        EXPECT_FLOAT_EQ(indicator->getZ(), target->getSprite()->getZ() - 0.1f);
    }
}

TEST_F(ObjectTargetTest, FifteenWantedParticlesFillItAndMoreChangeOnlyTheFlash) {
    // Fifteen wanted particles bring the count from 15 to 0.
    for (int i = 0; i < 15; ++i) {
        target_->receiveParticle(state_liquid, kBlue, 1.0f);
    }
    EXPECT_EQ(target_->getRemaining(), 0);
    // A sixteenth particle at time 2 leaves both counts alone and only restarts the flash at 2.
    target_->receiveParticle(state_liquid, kBlue, 2.0f);
    EXPECT_EQ(target_->getRemaining(), 0);
    EXPECT_EQ(target_->getWrongAllowance(), 12);
    EXPECT_EQ(target_->getFlashStart(), 2.0f);
}

TEST_F(ObjectTargetTest, WrongParticlesUseUpTheAllowanceDownToZero) {
    const struct {
        ParticleState state;
        ParticleColor colour;
    } wrong[] = {{state_liquid, kRed}, {state_gas, kBlue}, {state_solid, kBlue}};
    // Thirteen wrong particles, one more than the allowance of 12, cycle through a wrong colour, a
    // wrong gas state and a wrong solid state; the allowance stops at 0 and the wanted count stays
    // at 15.
    for (int i = 0; i < 13; ++i) {
        target_->receiveParticle(wrong[i % 3].state, wrong[i % 3].colour, 1.0f);
    }
    EXPECT_EQ(target_->getWrongAllowance(), 0);
    EXPECT_EQ(target_->getRemaining(), 15);
    // The indicator takes the colour of the last particle.
    EXPECT_EQ(target_->getIndicator()->getColor(), particleColorRGBA(kRed));
}

TEST_F(ObjectTargetTest, TheFlashRisesAndFallsOverHalfASecond) {
    target_->receiveParticle(state_liquid, kBlue, 0.0f);
    EXPECT_EQ(target_->getFlashStart(), 0.0f);
    // 15 updates: 0.25 s, the peak; 30: the end.
    for (int i = 0; i < 15; ++i) {
        target_->update(kStep);
    }
    // The opacity peaks at 1 after 15 updates, which is 0.25 s.
    EXPECT_NEAR(target_->getIndicator()->getOpacity(), 1.0f, 1e-4f);
    for (int i = 0; i < 15; ++i) {
        target_->update(kStep);
    }
    // At 30 updates, 0.5 s, it is back near 0, and one update later it is exactly 0.
    EXPECT_NEAR(target_->getIndicator()->getOpacity(), 0.0f, 1e-3f);
    target_->update(kStep);
    EXPECT_EQ(target_->getIndicator()->getOpacity(), 0.0f);
}

TEST_F(ObjectTargetTest, AParticleDuringAFlashContinuesItFromItsRisingSide) {
    target_->receiveParticle(state_liquid, kBlue, 0.0f);
    // Six updates are 0.1 s into the flash, still before the 0.25 s peak.
    for (int i = 0; i < 6; ++i) {  // 0.1 s
        target_->update(kStep);
    }
    const float opacity = target_->getIndicator()->getOpacity();
    EXPECT_NEAR(opacity, 0.64f, 1e-3f);
    // The new particle at time 0.1 moves the flash start back 0.16 s, to 0.1 - 0.16 = -0.06, so
    // the flash goes on without starting from 0.
    target_->receiveParticle(state_liquid, kBlue, 0.1f);
    EXPECT_NEAR(target_->getFlashStart(), 0.1f - 0.16f, 1e-4f);
}

TEST_F(ObjectTargetTest, FiveSecondsWithoutParticlesGiveOneBackEverySecond) {
    // Five wanted particles at time 0 leave 10 remaining.
    for (int i = 0; i < 5; ++i) {
        target_->receiveParticle(state_liquid, kBlue, 0.0f);
    }
    ASSERT_EQ(target_->getRemaining(), 10);
    // The first one comes back only after 300 updates (5 s without a particle), then one every 60
    // updates (1 s).
    EXPECT_EQ(updatesUntilRemainingChanges(1000), 300);
    EXPECT_EQ(target_->getRemaining(), 11);
    EXPECT_EQ(updatesUntilRemainingChanges(1000), 60);
    EXPECT_EQ(target_->getRemaining(), 12);
    EXPECT_EQ(updatesUntilRemainingChanges(1000), 60);
    EXPECT_EQ(target_->getRemaining(), 13);
    // 600 more updates would give back ten, but the count stops at the 15 it started with.
    for (int i = 0; i < 600; ++i) {
        target_->update(kStep);
    }
    EXPECT_EQ(target_->getRemaining(), 15);
}

TEST_F(ObjectTargetTest, ResetRestoresTheCountsAndHidesTheIndicator) {
    // A sound is attached first, so that reset can be seen stopping it.
    target_->setSound(vantrel::audio::AudioSystem::instance().createSource("audio/sfx/target.wav",
                                                                           false, 0.5f, {}));
    // Seven wanted liquid particles and seven wrong gas particles, so both counts drop and the
    // sound starts.
    for (int i = 0; i < 7; ++i) {
        target_->receiveParticle(state_liquid, kBlue, 0.0f);
        target_->receiveParticle(state_gas, kBlue, 0.0f);
    }
    // One update of 0.2 s, still inside the flash, makes the opacity positive.
    target_->update(0.2f);
    ASSERT_GT(target_->getIndicator()->getOpacity(), 0.0f);
    EXPECT_EQ(target_->getSound()->getState(), vantrel::audio::AudioSourceState::playing);

    // reset puts the counts, the clock and the flash start back, and stops the sound.
    target_->reset();
    EXPECT_EQ(target_->getRemaining(), 15);
    EXPECT_EQ(target_->getWrongAllowance(), 12);
    EXPECT_EQ(target_->getClock(), 0.0f);
    EXPECT_EQ(target_->getFlashStart(), -20.0f);
    EXPECT_EQ(target_->getSound()->getState(), vantrel::audio::AudioSourceState::stopped);
    // Reset left the flash start at -20, so the next update shows no flash.
    target_->update(kStep);
    EXPECT_EQ(target_->getIndicator()->getOpacity(), 0.0f);
}

TEST_F(ObjectTargetTest, AWantedParticlePlaysTheSoundUnlessItIsPlaying) {
    auto sound = vantrel::audio::AudioSystem::instance().createSource("audio/sfx/target.wav", false,
                                                                      0.5f, {});
    target_->setSound(sound);
    // The position where the sound should play.
    target_->getSprite()->setPosition(2.0f, 3.0f);
    // A gas particle is the wrong state for this target, so it does not start the sound.
    target_->receiveParticle(state_gas, kBlue, 0.0f);
    EXPECT_EQ(sound->getState(), vantrel::audio::AudioSourceState::created);
    // A wanted particle plays the sound at the target sprite's position, (2, 3).
    target_->receiveParticle(state_liquid, kBlue, 0.0f);
    EXPECT_EQ(sound->getState(), vantrel::audio::AudioSourceState::playing);
    EXPECT_EQ(sound->getPosition().x, 2.0f);
    EXPECT_EQ(sound->getPosition().y, 3.0f);
    const double started = sound->getStartTime();
    // A second wanted particle while the sound is playing leaves its start time alone.
    target_->receiveParticle(state_liquid, kBlue, 0.5f);
    EXPECT_EQ(sound->getStartTime(), started) << "not restarted";
}

TEST_F(ObjectTargetTest, ItsBodyIsAllSensorsThatNameIt) {
    b2BodyDef bodyDef;
    b2Body* body = level_->getWorld().CreateBody(&bodyDef);
    // bindBody gives the empty body the target's fixtures.
    target_->bindBody(body);
    ASSERT_GT(body->GetFixtureCount(), 0);
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        EXPECT_TRUE(fixture->IsSensor());
        // Each fixture's user data is a FixtureUserData that is also a TargetUserData naming this
        // target.
        const auto* record = static_cast<const TargetUserData*>(
            static_cast<FixtureUserData*>(fixture->GetUserData()));
        EXPECT_EQ(record->tag, UDTargetTag);
        EXPECT_EQ(record->target, target_.get());
    }

    // Body and indicator follow the node.
    target_->getSprite()->setPosition(1.0f, -2.0f);
    // update copies the node's pose onto the body: 90 degrees becomes pi / 2, about 1.5707964
    // radians. The indicator takes the node's position and its angle in degrees.
    target_->getSprite()->setAngle(90.0f);
    target_->update(kStep);
    EXPECT_FLOAT_EQ(body->GetPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(body->GetPosition().y, -2.0f);
    EXPECT_NEAR(body->GetAngle(), 1.5707964f, 1e-6f);
    EXPECT_EQ(target_->getIndicator()->getPosition(), (vantrel::engine::Point{1.0f, -2.0f}));
    EXPECT_EQ(target_->getIndicator()->getAngle(), 90.0f);
}

TEST_F(ObjectTargetTest, AStateWithoutAnImageStops) {
    // A state value with no indicator image stops on an assertion while the target is built.
    EXPECT_DEATH(makeTarget(*level_, static_cast<ParticleState>(3), 4), "px != 0");
}

}  // namespace
}  // namespace quillmere::test
