/*
 * Runs the gas generator apparatus. After creation or reset it places a balloon above itself, held
 * inactive and drawn behind it. Each update first pulls particles towards the attractors. Until
 * the generator is full, the body just follows the sprite. Once full, the base update runs until
 * the first layer reaches its last frame, and from then on the balloon's body is activated so it
 * can rise away. Step, empty state and emission follow in every case.
 */
#include "elements/aerostat_base.h"

#include "Box2D/Dynamics/b2Body.h"
#include "elements/catalog/apparatus_objects.h"
#include "engine/scene_graph/node.h"

namespace {

constexpr CounterLabelStyle labelStyle{"Times new roman", 0xFFFFFFFFu, 3, -0.0625f, 0.03125f};
// The balloon's place from the generator's position, metres: right of the box's left edge,
// and up by the box's width plus a margin.
constexpr float balloonInsetX = 0.187f;
constexpr float balloonRise = 0.47f;

}  // namespace

AerostatBase::AerostatBase() : AerostatBaseGenerator(GameObjectKind::gasGenerator) {}

AerostatBase::AerostatBase(const AerostatBase& prototype)
    : AerostatBaseGenerator(prototype, GameObjectKind::gasGenerator, labelStyle) {}

std::unique_ptr<Alembic> AerostatBase::clone() const {
    return std::unique_ptr<Alembic>(new AerostatBase(*this));
}

void AerostatBase::reset() {
    AerostatBaseGenerator::reset();
    launch_ = true;
}

void AerostatBase::update(float dt) {
    // Only an apparatus with registered attractor sensors pulls particles.
    if (getAttractorCount() != 0) {
        attractParticles();
    }
    // launch_ starts true and reset sets it again, so the balloon is placed at the first update
    // after either.
    if (launch_) {
        launch_ = false;
        placeBalloon();
    }
    if (!isFull()) {
        followBody();
    } else if (firstLayerAtLastFrame()) {
        FallingObstacle* balloon = getObject();
        if (balloon != nullptr && balloon->getBody() != nullptr) {
            balloon->getBody()->SetActive(true);
        }
    } else {
        Alembic::update(dt);
    }
    step();
    updateEmptyState();
    emitOutputs();
}

void AerostatBase::placeBalloon() {
    FallingObstacle* balloon =
        takeObject(apparatus_objects::releasedObject(ApparatusBehaviour::gasGenerator));
    // When there is no balloon to take, nothing is placed and the generator runs without one.
    if (balloon == nullptr) {
        return;
    }
    vantrel::engine::Node& sprite = *getSprite();
    const vantrel::math::Rect box = sprite.getBoundingBox(1.0f);
    const vantrel::engine::Point origin = sprite.getWorldPosition();
    // For example, with origin (1, 1), box.x = -0.2 and box.width = 0.4, the balloon goes to
    // (0.987, 1.87).
    balloon->getSprite()->setPosition(origin.x + box.x + balloonInsetX,
                                      origin.y + box.width + balloonRise);
    putObject();
    if (b2Body* body = balloon->getBody()) {
        // Inactive, the balloon neither falls nor collides until it is let go.
        body->SetActive(false);
    }
    balloon->getSprite()->setZ(-1.0f);
}
