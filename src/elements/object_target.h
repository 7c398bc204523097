#pragma once

#include <cstdint>
#include <memory>

#include "actors/fixture_user_data.h"
#include "actors/particle_kind.h"
#include "elements/object_obstacle.h"

namespace vantrel::audio {
class AudioSource;
}  // namespace vantrel::audio

namespace vantrel::engine {
class ResourceManager;
class Sprite;
}  // namespace vantrel::engine

// A vessel that wants particles of one state and colour. Every particle that touches it is
// counted and taken away: a wanted one brings it a step nearer to full, any other uses up one of
// its allowance of wrong particles; either makes its indicator flash in the particle's colour.
// Five seconds after the last particle it starts giving back one wanted particle a second.
class ObjectTarget : public ObjectObstacle {
  public:
    static constexpr std::uint16_t kWantedParticles = 15;
    static constexpr std::uint16_t kWrongParticlesAllowed = 12;

    // A copy of the prototype that wants the pair, every layer at the frame of the colour
    // (colour 1 first), with its indicator image for the state. A state outside 0..2 stops in
    // the assertion "px != 0".
    ObjectTarget(const ObjectObstacle& prototype, ParticleState state, ParticleColor colour,
                 const vantrel::engine::ResourceManager& resources);
    ~ObjectTarget() override;

    // Counts and allowance full again, the sound stopped, the clocks back to the start.
    void reset() override;
    // The flash, the return of wanted particles once nothing has come for 5 s, and the body and
    // indicator following the node.
    void update(float dt) override;
    // Every fixture of the body becomes a sensor that names this target.
    void bindBody(b2Body* body) override;

    // A particle of the pair touched the target at `now`, the level's clock in seconds.
    void receiveParticle(ParticleState state, ParticleColor colour, float now);

    // Wanted particles and wrong ones allowed, now and after every reset; the level builder
    // gives every target 15 and 12.
    void setStartCounts(std::uint16_t wanted, std::uint16_t wrongAllowed);
    // Played for each wanted particle while not already playing; may be empty.
    void setSound(std::shared_ptr<vantrel::audio::AudioSource> sound);

    ParticleState getState() const { return state_; }
    ParticleColor getColor() const { return colour_; }
    std::uint16_t getRemaining() const { return remaining_; }
    std::uint16_t getRemainingAtStart() const { return remainingAtStart_; }
    std::uint16_t getWrongAllowance() const { return wrongAllowance_; }
    std::uint16_t getWrongAllowanceAtStart() const { return wrongAllowanceAtStart_; }
    float getFlashStart() const { return flashStart_; }
    float getClock() const { return clock_; }
    // The image that flashes; the level shows it beside the target's node.
    vantrel::engine::Sprite* getIndicator() const { return indicator_.get(); }
    const std::shared_ptr<vantrel::audio::AudioSource>& getSound() const { return sound_; }

  private:
    // No flash yet.
    static constexpr float kNoFlash = -20.0f;

    ParticleColor colour_;
    ParticleState state_;
    std::unique_ptr<vantrel::engine::Sprite> indicator_;
    float flashStart_ = kNoFlash;
    float clock_ = 0.0f;
    std::uint16_t remaining_ = kWantedParticles;
    std::uint16_t remainingAtStart_ = kWantedParticles;
    std::uint16_t wrongAllowance_ = kWrongParticlesAllowed;
    std::uint16_t wrongAllowanceAtStart_ = kWrongParticlesAllowed;
    TargetUserData sensorUserData_;
    std::shared_ptr<vantrel::audio::AudioSource> sound_;
};
