/*
 * Counts particles into a target, flashes its indicator and keeps its sensor body on its node. The
 * constructor copies the prototype, picks each layer's frame from the colour and loads the
 * indicator image for the state. bindBody turns the body's fixtures into sensors that carry
 * sensorUserData_, through which contacts reach receiveParticle. receiveParticle restarts the
 * flash and adjusts the counts; update drives the flash curve from clock_ and flashStart_, gives
 * back wanted particles after a quiet spell, and moves the body and indicator when the node moves.
 * reset restores the counts last given to setStartCounts.
 */
#include "elements/object_target.h"

#include <array>

#include "Box2D/Dynamics/b2Body.h"
#include "actors/particle_art.h"
#include "actors/particle_filter.h"
#include "audio/audio_source.h"
#include "elements/units.h"
#include "engine/scene_graph/sprite.h"
#include "graphics/texture.h"

namespace {

// A flash rises for a quarter of a second and falls for another.
constexpr float kFlashLength = 0.5f;
// Seconds without particles before the target gives one back, and then between two.
constexpr float kPatience = 5.0f;
constexpr float kGiveBackInterval = 1.0f;

const char* indicatorImage(ParticleState state) {
    constexpr std::array<const char*, kParticleStateCount> images{
        "level_images/liquid_final_object.raw", "level_images/gas_final_object.raw",
        "level_images/solid_final_object.raw"};
    // States 0 to 2 pick the liquid, gas and solid images; any other state gives nullptr, which
    // leaves the texture below empty.
    return isParticleState(state) ? images[state] : nullptr;
}

}  // namespace

ObjectTarget::ObjectTarget(const ObjectObstacle& prototype, ParticleState state,
                           ParticleColor colour, const vantrel::engine::ResourceManager& resources)
    : ObjectObstacle(prototype), colour_(colour), state_(state) {
    setKind(GameObjectKind::target);
    sensorUserData_.tag = UDTargetTag;
    sensorUserData_.target = this;
    for (std::size_t i = 0; i < getLayerCount(); ++i) {
        // Colour 1 shows frame 0, colour 2 shows frame 1, and so on.
        getLayer(i).setFrame(static_cast<std::uint16_t>(colour - 1));
    }

    std::shared_ptr<vantrel::graphics::Texture> image;
    if (const char* name = indicatorImage(state)) {
        image = loadLevelMask(resources, name);
    }
    const vantrel::graphics::Texture* px = image.get();
    // Stops on an empty texture before it is dereferenced below.
    VANTREL_ASSERT(px != 0);
    indicator_ = std::make_unique<vantrel::engine::Sprite>(
        image->imageWidth, image->imageHeight, image->imageWidth / objectPixelsPerMetre,
        image->imageHeight / objectPixelsPerMetre, image);
    indicator_->setOpacity(0.0f);
    indicator_->setColor(particleColorRGBA(colour));
    const vantrel::engine::Node* sprite = getSprite();
    // The indicator sits 0.1 below the node's z and copies the node's local position and angle.
    indicator_->setZ(sprite->getZ() - 0.1f);
    indicator_->setPosition(sprite->getX(), sprite->getY());
    indicator_->setAngle(sprite->getAngle());
}

ObjectTarget::~ObjectTarget() = default;

void ObjectTarget::reset() {
    if (sound_) {
        sound_->stop();
    }
    remaining_ = remainingAtStart_;
    wrongAllowance_ = wrongAllowanceAtStart_;
    clock_ = 0.0f;
    // kNoFlash places the last flash 20 s before clock 0, so no flash shows at the start.
    flashStart_ = kNoFlash;
}

void ObjectTarget::update(float dt) {
    clock_ += dt;
    const float sinceFlash = clock_ - flashStart_;
    if (sinceFlash <= kFlashLength) {
        const float fromPeak = sinceFlash - kFlashLength / 2.0f;
        // Opacity is 1 − 16(t − 0.25)²: 0 at t = 0, 1 at t = 0.25 and 0 again at t = 0.5.
        indicator_->setOpacity(1.0f - 16.0f * fromPeak * fromPeak);
    } else {
        indicator_->setOpacity(0.0f);
        // Once 5 s have passed since the flash start, one wanted particle comes back if the count
        // is below its start value, and moving flashStart_ on by 1 s makes the next return due a
        // second later. Starting from kNoFlash, flashStart_ catches up 1 s per frame, and nothing
        // is returned while the count is full.
        if (sinceFlash >= kPatience) {
            if (remaining_ < remainingAtStart_) {
                ++remaining_;
            }
            flashStart_ += kGiveBackInterval;
        }
    }

    vantrel::engine::Node* sprite = getSprite();
    // Here the body follows the node whatever the body's type.
    if (sprite == nullptr || body_ == nullptr || !spriteMovedSinceSync()) {
        return;
    }
    const vantrel::engine::Point position = sprite->getWorldPosition();
    const float angle = sprite->getWorldAngle();
    body_->SetTransform(b2Vec2(position.x, position.y), angle * radiansPerDegree);
    indicator_->setPosition(position.x, position.y);
    indicator_->setAngle(angle);
}

void ObjectTarget::bindBody(b2Body* body) {
    ObjectObstacle::bindBody(body);
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr;
         fixture = fixture->GetNext()) {
        fixture->SetSensor(true);
        // The user data lives inside this target, so it is valid only as long as the target is;
        // destroyBody clears it while the world is locked.
        fixture->SetUserData(static_cast<FixtureUserData*>(&sensorUserData_));
    }
}

void ObjectTarget::receiveParticle(ParticleState state, ParticleColor colour, float now) {
    // A flash under way goes on from where it stands on its rising side.
    flashStart_ = now - indicator_->getOpacity() * 0.25f;
    // The flash takes the colour of whatever particle arrived, wanted or not.
    indicator_->setColor(particleColorRGBA(colour));
    if (state != state_ || colour != colour_) {
        // Both counts stop at 0 rather than wrapping around as unsigned values.
        if (wrongAllowance_ > 0) {
            --wrongAllowance_;
        }
        return;
    }
    if (remaining_ > 0) {
        --remaining_;
    }
    // The sound plays again only once the previous play has ended, placed at the node's world
    // position.
    if (sound_ && sound_->getState() != vantrel::audio::AudioSourceState::playing) {
        sound_->play();
        const vantrel::engine::Point at = getSprite()->getWorldPosition();
        sound_->setPosition({at.x, at.y});
    }
}

void ObjectTarget::setStartCounts(std::uint16_t wanted, std::uint16_t wrongAllowed) {
    // Sets the current value and the value restored on reset together.
    remaining_ = remainingAtStart_ = wanted;
    wrongAllowance_ = wrongAllowanceAtStart_ = wrongAllowed;
}

void ObjectTarget::setSound(std::shared_ptr<vantrel::audio::AudioSource> sound) {
    sound_ = std::move(sound);
}
