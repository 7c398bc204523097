/*
 * Base of every apparatus. It builds one body per layer that has physics data, turns each sensor
 * fixture into an input or attractor record, and aims each attractor at its nearest input. It
 * routes arriving particles by state, pulls attracted particles, and emits particles through the
 * scene's sources with a push away from the sprite. It also pauses and resumes its sound as it
 * empties and fills, fades out in ghost mode, and tests overlap with other matter. Bodies are
 * destroyed only after the step, and the record counts start again from zero on the next
 * addToWorld.
 */
#include "elements/alembic.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2Fixture.h"
#include "Box2D/Dynamics/b2World.h"
#include "actors/source.h"
#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "elements/apparatus_world.h"
#include "elements/object_file.h"
#include "elements/physics_db.h"
#include "elements/query_callback.h"
#include "engine/scene_graph/node.h"
#include "logging/assertion.h"

using vantrel::engine::Point;

namespace {

// Shorter directions are used as they are.
constexpr float directionEpsilon = 1.1920929e-7f;
// The acceleration towards an attractor's pull point, m/s^2.
constexpr float attraction = 60.0f;

// The centre of a sensor's shape in its body's frame.
b2Vec2 shapeCentre(const b2Shape& shape) {
    switch (shape.GetType()) {
        case b2Shape::e_circle:
            // A circle's centre is its m_p; a polygon's is its centroid.
            return static_cast<const b2CircleShape&>(shape).m_p;
        case b2Shape::e_polygon:
            return static_cast<const b2PolygonShape&>(shape).m_centroid;
        default:
            VANTREL_ASSERT(false && "Unknown shape while composing body.");
            return b2Vec2(0.0f, 0.0f);
    }
}

// For example, (3, 4) becomes (0.6, 0.8), while a vector shorter than the epsilon, such as zero,
// is returned unchanged rather than divided by a near-zero length.
b2Vec2 unitOrAsIs(b2Vec2 d) {
    if (d.Length() >= directionEpsilon) {
        d.Normalize();
    }
    return d;
}

}  // namespace

Alembic::Alembic() = default;

// A copy keeps only the prototype's rotatable bit and is always movable.
Alembic::Alembic(const Alembic& prototype)
    : ObjectObstacle(prototype),
      audio_(prototype.audio_),
      flags_(static_cast<std::uint8_t>((prototype.flags_ & rotatableFlag) | movableFlag)),
      stockType_(prototype.stockType_) {
    setKind(GameObjectKind::apparatus);
    for (std::size_t layer = 0; layer < getLayerCount(); ++layer) {
        // Outputs are listed layer by layer. For example, layers with 2 and 1 output points give
        // (0,0), (0,1), (1,0), and getOutputPoint indexes this list.
        for (std::uint16_t point = 0; point < getLayer(layer).getNumberOfOutputs(); ++point) {
            VANTREL_ASSERT(outputCount_ < maxOutputs);
            outputs_[outputCount_++] = {static_cast<std::uint8_t>(layer),
                                        static_cast<std::uint8_t>(point)};
        }
    }
    if (prototype.sound_ != nullptr) {
        // The copy gets its own audio source with the prototype's name, looping and volume, from
        // the audio system copied from the prototype.
        sound_ = audio_->createSource(prototype.sound_->getName(), prototype.sound_->isLooping(),
                                      prototype.sound_->getVolume(), {});
    }
}

Alembic::~Alembic() {
    // The bodies are only destroyed after the step, so their fixtures' user data is cleared first
    // to stop them pointing at this object's input and attractor records once it is gone.
    destroyBodies(true);
    if (sound_ != nullptr) {
        sound_->stop();
    }
}

std::unique_ptr<Alembic> Alembic::clone() const {
    return std::unique_ptr<Alembic>(new Alembic(*this));
}

void Alembic::update(float dt) {
    followBody();
    ObjectObstacle::update(dt);
}

void Alembic::followBody() {
    // Layers resync only when the sprite has moved since the last sync.
    if (getSprite() != nullptr && spriteMovedSinceSync()) {
        for (const auto& layer : getLayers()) {
            layer->syncBody();
        }
    }
}

void Alembic::updateLayers(float dt) {
    for (const auto& layer : getLayers()) {
        layer->update(dt);
    }
}

bool Alembic::firstLayerAtLastFrame() const {
    // An apparatus with no layers, or whose first layer has one frame or none, counts as at its
    // last frame.
    if (getLayerCount() == 0) {
        return true;
    }
    const LayerObject& first = getLayer(0);
    return first.getFrameCount() <= 1 || first.getCurrentFrame() == first.getFrameCount() - 1;
}

void Alembic::addToWorld(b2World& world) {
    for (const auto& layer : getLayers()) {
        // Layers without physics data get no body.
        if (physics_db::find(layer->getName()) == nullptr) {
            continue;
        }
        const b2BodyDef definition;
        // A default definition gives a static body at the origin, which syncBody then moves with
        // the layer.
        b2Body* body = world.CreateBody(&definition);
        layer->attachToBody(body);
        // Sensors are registered right after the layer is attached, from the fixtures the body
        // then has.
        registerSensors(*body);
    }
    for (const auto& layer : getLayers()) {
        layer->setFrame(0);
        layer->syncBody();
    }
    const std::uint16_t availableAttractorData = attractorCount_;
    const std::uint16_t availableInputData = inputCount_;
    VANTREL_ASSERT(availableAttractorData <= availableInputData);
    // Aiming runs only once every layer's sensors are registered, since it needs all the inputs.
    aimAttractors();
}

void Alembic::registerSensors(b2Body& body) {
    for (b2Fixture* fixture = body.GetFixtureList(); fixture != nullptr;
         fixture = fixture->GetNext()) {
        if (!fixture->IsSensor()) {
            continue;
        }
        const b2Vec2 centre = shapeCentre(*fixture->GetShape());
        // A sensor with no user data becomes an input; one with the attractor mark becomes an
        // attractor. Any other user data is left as it is.
        if (fixture->GetUserData() == nullptr) {
            const std::uint16_t availableInputData = inputCount_;
            VANTREL_ASSERT(availableInputData < maxInputs);
            AlembicInputData& input = inputs_[inputCount_++];
            input.alembic = this;
            input.x = centre.x;
            input.y = centre.y;
            fixture->SetUserData(static_cast<FixtureUserData*>(&input));
        } else if (fixture->GetUserData() == attractorSensorMark) {
            const std::uint16_t availableAttractorData = attractorCount_;
            VANTREL_ASSERT(availableAttractorData < maxInputs);
            AlembicAttractorData& attractor = attractors_[attractorCount_++];
            attractor.fixture = fixture;
            attractor.alembic = this;
            attractor.attracted.clear();
            attractor.x = centre.x;
            attractor.y = centre.y;
            fixture->SetUserData(static_cast<FixtureUserData*>(&attractor));
        }
    }
}

void Alembic::aimAttractors() {
    for (std::size_t a = 0; a < attractorCount_; ++a) {
        AlembicAttractorData& attractor = attractors_[a];
        float nearest = std::numeric_limits<float>::max();
        const AlembicInputData* target = nullptr;
        // The attractor's pull point moves from its own sensor centre to the nearest input's
        // centre. Strict < keeps the first of equal distances; for example, from (0, 0) with
        // inputs at (1, 0) and (0, 3) it goes to (1, 0). With no inputs it stays where it is.
        for (std::size_t i = 0; i < inputCount_; ++i) {
            const float distance =
                b2Distance(b2Vec2(attractor.x, attractor.y), b2Vec2(inputs_[i].x, inputs_[i].y));
            if (distance < nearest) {
                nearest = distance;
                target = &inputs_[i];
            }
        }
        if (target != nullptr) {
            attractor.x = target->x;
            attractor.y = target->y;
        }
    }
}

void Alembic::removeFromWorld() {
    // Unlike the destructor, this keeps the fixtures' user data.
    destroyBodies(false);
}

void Alembic::destroyBodies(bool silently) {
    for (const auto& layer : getLayers()) {
        b2Body* body = layer->getBody();
        if (body == nullptr) {
            continue;
        }
        if (silently) {
            for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr;
                 fixture = fixture->GetNext()) {
                fixture->SetUserData(nullptr);
            }
        }
        layer->detachFromBody();
        // Destruction waits for the end of the step, so this may be called while the world steps.
        body->GetWorld()->DestroyBodyAfterStep(body);
    }
    // Every attractor slot is cleared, not only the counted ones.
    for (AlembicAttractorData& attractor : attractors_) {
        attractor.attracted.clear();
        attractor.fixture = nullptr;
    }
    inputCount_ = 0;
    attractorCount_ = 0;
}

void Alembic::input(ParticleState state, b2Body* particle) {
    // A state outside the three values reaches no handler.
    switch (state) {
        case state_liquid:
            inputLiquid(particle);
            break;
        case state_gas:
            inputGas(particle);
            break;
        case state_solid:
            inputSolid(particle);
            break;
    }
}

void Alembic::setGhost() {
    // Ghosting only flips bodies that are in the other state, so calling it twice changes nothing
    // more.
    getSprite()->setOpacity(0.5f);
    for (const auto& layer : getLayers()) {
        if (b2Body* body = layer->getBody(); body != nullptr && body->IsActive()) {
            body->SetActive(false);
        }
    }
}

void Alembic::clearGhost() {
    getSprite()->setOpacity(1.0f);
    for (const auto& layer : getLayers()) {
        if (b2Body* body = layer->getBody(); body != nullptr && !body->IsActive()) {
            body->SetActive(true);
        }
    }
}

bool Alembic::overlapsOthers() const {
    for (const auto& layer : getLayers()) {
        b2Body* body = layer->getBody();
        if (body == nullptr) {
            continue;
        }
        // Each layer's body is tested against what lies in its bounding box, and the first body
        // with a hit ends the test.
        QueryCallback query(*body, *this);
        b2AABB box;
        body->ComputeAABB(&box);
        body->GetWorld()->QueryAABB(&query, box);
        if (query.isHit()) {
            return true;
        }
    }
    return false;
}

void Alembic::attractParticles() {
    if (attractorCount_ == 0) {
        return;
    }
    // Every layer's body lives in the first attractor's world, so its gravity serves for all of
    // them.
    const b2Vec2 gravity = attractors_[0].fixture->GetBody()->GetWorld()->GetGravity();
    for (std::size_t a = 0; a < attractorCount_; ++a) {
        AlembicAttractorData& attractor = attractors_[a];
        const b2Vec2 pull =
            attractor.fixture->GetBody()->GetWorldPoint(b2Vec2(attractor.x, attractor.y));
        for (b2Body* body : attractor.attracted) {
            const b2Vec2 direction = unitOrAsIs(pull - body->GetWorldCenter());
            // No momentum is kept: every step starts from rest.
            body->SetAwake(false);
            body->ApplyForce(body->GetMass() * attraction * direction, body->GetWorldCenter());
            // This force cancels gravity, so the net pull is 60 m/s² towards the pull point. For a
            // 0.6 kg box that is 36 N.
            body->ApplyForce(-body->GetMass() * gravity, body->GetWorldCenter());
        }
    }
}

void Alembic::release(AlembicAttractorData& attractor, b2Body* particle) {
    // Only the first entry is removed, and a particle that is not there is ignored.
    const auto found = std::find(attractor.attracted.begin(), attractor.attracted.end(), particle);
    if (found != attractor.attracted.end()) {
        attractor.attracted.erase(found);
    }
}

void Alembic::setSound(std::shared_ptr<vantrel::audio::AudioSource> sound,
                       vantrel::audio::AudioSystem& audio) {
    sound_ = std::move(sound);
    audio_ = &audio;
}

Point Alembic::getOutputPoint(std::size_t i) const {
    VANTREL_ASSERT(i < outputCount_);
    return getLayer(outputs_[i].layer).getOutputPoint(outputs_[i].point);
}

void Alembic::updateEmptyState() {
    const bool empty = isEmpty();
    // The sound changes only when the empty state flips, but wasEmpty is updated even when there
    // is no sound.
    if (empty == wasEmpty()) {
        return;
    }
    setWasEmpty(empty);
    if (sound_ == nullptr) {
        return;
    }
    if (empty) {
        sound_->pause();
        return;
    }
    sound_->resume();
    const Point at = getSprite()->getWorldPosition();
    // The sound resumes at the sprite's current position, since the apparatus may have moved while
    // it was silent.
    sound_->setPosition({at.x, at.y});
}

b2Body* Alembic::emitParticle(ParticleState state, ParticleColor colour, const Point& at,
                              float push, float scale) {
    Source* source = scene_->getSource(colour, state);
    // With 200 particles already, emit returns the source's oldest body moved here, rather than a
    // new one.
    b2Body* body = source->emit(b2Vec2(at.x, at.y));
    const Point origin = getSprite()->getWorldPosition();
    // The push points from the sprite's origin to the emission point. For example, at (2, 1) from
    // origin (1, 1), a 0.6 kg body with push 10 and scale 1 gets 6 N along (1, 0). A point at the
    // origin gets no push.
    const b2Vec2 direction = unitOrAsIs(b2Vec2(at.x - origin.x, at.y - origin.y));
    body->ApplyForce(body->GetMass() * push * scale * direction, body->GetWorldCenter());
    return body;
}

bool Alembic::isOffered(b2Body* particle) const {
    // A particle already consumed in this step and waiting for removal is not offered again.
    return !scene_->isPendingRemoval(particle);
}

ParticleColor Alembic::colourOf(const b2Body& particle) {
    // The colour is that of the source that emitted the particle.
    return sourceOfParticle(particle)->getColor();
}
