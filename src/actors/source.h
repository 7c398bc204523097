#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "Box2D/Common/b2Math.h"
#include "actors/fixture_user_data.h"
#include "common/replacement_allocator.h"
#include "engine/scene_graph/node.h"

namespace vantrel::graphics {
class Texture;
}  // namespace vantrel::graphics

class b2Body;
class b2World;
class RemovalSet;
struct ParticleArt;

// Makes and owns the particles of one (state, colour) pair of a level; the level keeps one per
// pair, shared by its taps and by every apparatus that lets such particles out. Its node stands
// at the tap and draws the particles. A source emits by itself only while endless (a tap) or
// while it has particles left to give; otherwise only when asked. Particles are kept oldest
// first: at most 200 (the oldest is then reused for the next one) and none older than 75 s.
class Source : public vantrel::engine::Node {
  public:
    static constexpr std::uint32_t kMaxParticles = 200;
    static constexpr float kLifetime = 75.0f;
    // A tap's first particle is due one emission interval past this, on its source's clock.
    static constexpr float kTapFirstEmission = 3.0f;

    ~Source() override;

    // After every physics step, outside it: expiry, then emission when due, then the kind's
    // own forces; the age clock advances by dt.
    void update(float dt);
    // One particle at the position: a new body, or with 200 already the oldest one moved there.
    b2Body* emit(const b2Vec2& position);

    // Destroys the particles that have reached 75 s of age.
    void removeExpiredParticles();
    // Destroys every particle.
    void destroyAllParticles();
    // Forgets the body's entry (the level is about to destroy the body); false when the source
    // does not hold it.
    bool forgetParticle(b2Body* body);

    ParticleState getState() const { return userData_.state; }
    ParticleColor getColor() const { return userData_.colour; }
    void setColor(ParticleColor colour) { userData_.colour = colour; }

    bool isEndless() const { return endless_; }
    void setEndless(bool endless) { endless_ = endless; }
    // Makes it a tap's source: endless, its first particle due one interval past
    // kTapFirstEmission.
    void openAsTap() {
        endless_ = true;
        lastEmission_ = kTapFirstEmission;
    }
    std::uint32_t getRemaining() const { return remaining_; }
    void setRemaining(std::uint32_t remaining) { remaining_ = remaining; }
    float getLastEmission() const { return lastEmission_; }
    void setLastEmission(float time) { lastEmission_ = time; }
    float getInterval() const { return interval_; }
    // Seconds since the source was made, counted by its updates.
    float getAge() const { return age_; }

    std::uint32_t getParticleCount() const { return static_cast<std::uint32_t>(particles_.size()); }
    // Oldest first.
    template <class Visit>
    void forEachParticle(Visit visit) const {
        for (const Particle& particle : particles_) {
            visit(particle.body, particle.birth);
        }
    }

  protected:
    // A particle: its body and its birth on the age clock (renewed when it is reused).
    struct Particle {
        b2Body* body;
        float birth;
    };

    // Removal: particles the level has consumed and will destroy after the step. The art is
    // drawn from once the level has loaded it.
    Source(ParticleState state, float interval, b2World& world, RemovalSet& removals,
           const ParticleArt& art);

    // A new particle body at the position.
    virtual b2Body* createParticle(const b2Vec2& position) = 0;
    // Turns an old particle into a new one at the position.
    virtual void reuseParticle(b2Body* body, const b2Vec2& position) = 0;
    // Forces of the kind on its particles, in every update.
    virtual void applyForces() {}

    // What every particle fixture of the source carries as its user data.
    FixtureUserData* fixtureUserData() { return &userData_; }
    // The particle's position in the node's frame, for drawing through the node's matrix.
    b2Vec2 localPosition(const b2Body& body) const;
    std::uint32_t drawnColor() const;
    // A square image of the given side centred on a point of the node's frame, turned by angle
    // radians, through the node's matrix.
    void drawSquare(const std::shared_ptr<vantrel::graphics::Texture>& texture,
                    std::uint32_t colour, const b2Vec2& centre, float side,
                    float angle = 0.0f) const;

    b2World& world_;
    const ParticleArt& art_;

  private:
    using ParticleList = std::list<Particle, ReplacementAllocator<Particle>>;

    void destroyParticle(b2Body* body);

    std::uint32_t remaining_ = 0;
    bool endless_ = false;
    float lastEmission_ = 0.0f;
    float emissionClock_ = 0.0f;
    ParticleList particles_;
    RemovalSet& removals_;
    float age_ = 0.0f;
    ParticleUserData userData_;
    float interval_;
};

// The source that emitted a particle, from the record its body carries.
Source* sourceOfParticle(const b2Body& body);
