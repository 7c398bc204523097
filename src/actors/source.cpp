#include "actors/source.h"

#include "Box2D/Dynamics/Fluid/b2SphData.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2World.h"
#include "actors/particle_filter.h"
#include "actors/removal_set.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "logging/assertion.h"

Source::Source(ParticleState state, float interval, b2World& world, RemovalSet& removals,
               const ParticleArt& art)
    : world_(world), art_(art), removals_(removals), interval_(interval) {
    userData_.tag = UDParticleTag;
    userData_.state = state;
    userData_.colour = color_none;
}

// The bodies belong to the world, which may already be gone: only the entries are released.
Source::~Source() = default;

void Source::update(float dt) {
    removeExpiredParticles();
    if (interval_ <= emissionClock_ - lastEmission_ && (endless_ || remaining_ != 0)) {
        const vantrel::engine::Point at = getWorldPosition();
        emit(b2Vec2(at.x, at.y));
        lastEmission_ = emissionClock_;
        // The clock stands still in an emitting update and steps back by an interval, so an
        // endless source emits once every two intervals plus one update.
        emissionClock_ -= interval_;
        if (!endless_) {
            --remaining_;
        }
    } else {
        emissionClock_ += dt;
    }
    applyForces();
    age_ += dt;
}

b2Body* Source::emit(const b2Vec2& position) {
    if (particles_.size() < kMaxParticles) {
        particles_.push_back({createParticle(position), age_});
        return particles_.back().body;
    }
    // The oldest entry moves to the back and carries the new particle.
    particles_.splice(particles_.end(), particles_, particles_.begin());
    Particle& particle = particles_.back();
    particle.birth = age_;
    if (removals_.contains(particle.body)) {
        // Consumed during the last step: it goes now, and a fresh body takes its place.
        destroyParticle(particle.body);
        particle.body = createParticle(position);
    } else {
        reuseParticle(particle.body, position);
    }
    return particle.body;
}

void Source::removeExpiredParticles() {
    while (!particles_.empty() && age_ - particles_.front().birth >= kLifetime) {
        destroyParticle(particles_.front().body);
        particles_.pop_front();
    }
}

void Source::destroyAllParticles() {
    for (const Particle& particle : particles_) {
        destroyParticle(particle.body);
    }
    particles_.clear();
}

bool Source::forgetParticle(b2Body* body) {
    for (auto particle = particles_.begin(); particle != particles_.end(); ++particle) {
        if (particle->body == body) {
            particles_.erase(particle);
            return true;
        }
    }
    return false;
}

b2Vec2 Source::localPosition(const b2Body& body) const {
    const vantrel::engine::Point origin = getWorldPosition();
    return body.GetPosition() - b2Vec2(origin.x, origin.y);
}

std::uint32_t Source::drawnColor() const {
    return particleColorRGBA(userData_.colour);
}

void Source::drawSquare(const std::shared_ptr<vantrel::graphics::Texture>& texture,
                        std::uint32_t colour, const b2Vec2& centre, float side, float angle) const {
    vantrel::math::Matrix2x3 local;
    local.rotate(angle);
    local.tx = centre.x;
    local.ty = centre.y;
    vantrel::math::Matrix2x3 transform;
    vantrel::math::Matrix2x3::multiply(transform, local, getMatrix());
    const float half = side * 0.5f;
    // The world's y grows upwards: the image's first row goes at the top, as sprites draw it.
    vantrel::graphics::Renderer::instance().drawTexture(
        transform, colour, texture,
        {0.0f, texture->imageHeight, texture->imageWidth, -texture->imageHeight},
        {-half, -half, side, side});
}

void Source::destroyParticle(b2Body* body) {
    removals_.erase(body);
    world_.DestroyBody(body);
}

Source* sourceOfParticle(const b2Body& body) {
    const b2SphData* record = body.GetSphData();
    VANTREL_ASSERT(record != nullptr);
    return static_cast<Source*>(record->source);
}
