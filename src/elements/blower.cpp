/*
 * Gives the blower its kind on the prototype and on every clone. Each step pushes every body in
 * the stream along the blower's world facing, with a force that weakens with distance. The input
 * hooks fill the stream and removeBody empties it.
 */
#include "elements/blower.h"

#include <cmath>

#include "Box2D/Dynamics/b2Body.h"
#include "elements/units.h"
#include "engine/scene_graph/node.h"

Blower::Blower() {
    setKind(GameObjectKind::blower);
}

Blower::Blower(const Blower& prototype) : BlowerAlembic(prototype) {
    setKind(GameObjectKind::blower);
}

std::unique_ptr<Alembic> Blower::clone() const {
    return std::unique_ptr<Alembic>(new Blower(*this));
}

// Only particles reach the stream (input sensors ignore everything else), so nothing heavier
// is ever pushed here.
void Blower::step() {
    // The sprite's angle is multiplied by radiansPerDegree before cos and sin, which take radians.
    const float angle = getSprite()->getWorldAngle() * radiansPerDegree;
    const b2Vec2 direction(std::cos(angle), std::sin(angle));
    const vantrel::engine::Point origin = getSprite()->getWorldPosition();
    for (b2Body* body : stream_) {
        const b2Vec2 d = body->GetWorldCenter() - b2Vec2(origin.x, origin.y);
        // The push falls off as exp of minus the squared distance: full pushAtCentre at the
        // origin, about 0.37 of it at a squared distance of 1, and about 0.02 at 4.
        const float strength = std::exp(-(d.x * d.x + d.y * d.y)) * pushAtCentre;
        body->ApplyForce(strength * direction, body->GetWorldCenter());
    }
}
