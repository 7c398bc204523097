/*
 * Turns a windmill object into an arm carried by a kinematic body. bindBody moves the nodes of
 * every layer but the last under a new arm node, attaches only those layers to the body, makes the
 * body kinematic at 45 degrees and sets the density of its fixtures. activate asks for a start,
 * which the next update carries out by setting the angular velocity. After that, update turns the
 * arm to follow the body, and reset stops the body at its start angle.
 */
#include "elements/object_windmill.h"

#include <memory>

#include "Box2D/Dynamics/b2Body.h"
#include "elements/units.h"
#include "engine/scene_graph/node.h"
#include "logging/assertion.h"

using vantrel::engine::Node;
using vantrel::engine::Point;

namespace {

// 0.7853982 radians is 45 degrees: the body's angle at bind and after each reset.
constexpr float quarterTurn = 0.7853982f;  // radians
// The arm stands this far ahead of its body.
constexpr float armOffset = 45.0f;  // degrees
// The arm sits just behind the object's own node among its children.
constexpr float armZOffset = 0.1f;
constexpr float turningDensity = 1000.0f;

}  // namespace

ObjectWindmill::ObjectWindmill(const ObjectObstacle& prototype) : ObjectObstacle(prototype) {
    // bindBody and update index the first layerCount layers.
    VANTREL_ASSERT(getLayerCount() >= layerCount);
}

void ObjectWindmill::bindBody(b2Body* body) {
    const b2Body* boundBody = body_;
    VANTREL_ASSERT(boundBody == NULL);
    Node& sprite = *getSprite();
    auto arm = std::make_unique<Node>();
    for (std::size_t i = 0; i < layerCount - 1; ++i) {
        Node* layerSprite = getLayer(i).getSprite();
        // The arm's own z is set below, and the moved layer nodes keep their z relative to the
        // arm.
        layerSprite->removeFromParent();
        arm->addChild(layerSprite);
    }
    arm->setZ(sprite.getZ() - armZOffset);
    arm_ = sprite.addChild(std::move(arm));
    for (std::size_t i = 0; i < layerCount - 1; ++i) {
        getLayer(i).attachToBody(body);
    }
    body->SetType(b2_kinematicBody);
    body->SetAngularVelocity(0.0f);
    const Point position = arm_->getWorldPosition();
    body->SetTransform(b2Vec2(position.x, position.y), quarterTurn);
    // With the body at 45 degrees, the arm is set to 45 + 45 = 90 degrees.
    arm_->setAngle(body->GetAngle() * degreesPerRadian + armOffset);
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr;
         fixture = fixture->GetNext()) {
        fixture->SetDensity(turningDensity);
    }
    // The new densities change the body's mass only through this call.
    body->ResetMassData();
    body_ = body;
}

void ObjectWindmill::activate() {
    // Only a still windmill starts; calling this again while it is starting or turning changes
    // nothing.
    if (turning_ == Turning::still) {
        turning_ = Turning::starting;
    }
}

void ObjectWindmill::update(float dt) {
    for (std::size_t i = 0; i < layerCount; ++i) {
        getLayer(i).update(dt);
    }
    if (body_ == nullptr) {
        return;
    }
    if (spriteMovedSinceSync()) {
        const Point position = getSprite()->getWorldPosition();
        // This is the inverse of turnArmWithBody: an arm at 90 degrees in world space puts the
        // body at 90 − 45 = 45 degrees.
        body_->SetTransform(b2Vec2(position.x, position.y),
                            (arm_->getWorldAngle() - armOffset) * radiansPerDegree);
    }
    if (turning_ == Turning::starting) {
        body_->SetAngularVelocity(turningSpeed);
        body_->SetAwake(true);
        // The velocity is set and the body woken once; the state then moves on so this does not
        // repeat.
        turning_ = Turning::turning;
    } else if (turning_ == Turning::turning) {
        turnArmWithBody();
    }
}

void ObjectWindmill::reset() {
    turning_ = Turning::still;
    if (body_ == nullptr) {
        return;
    }
    body_->SetAngularVelocity(0.0f);
    const Point position = getSprite()->getWorldPosition();
    body_->SetTransform(b2Vec2(position.x, position.y), quarterTurn);
    turnArmWithBody();
}

void ObjectWindmill::turnArmWithBody() {
    // The node's world angle is subtracted because the arm is the node's child. For example, a
    // body at 45 degrees and a node at 30 give the arm 45 + 45 − 30 = 60 degrees locally, which is
    // 90 in world space.
    arm_->setAngle(body_->GetAngle() * degreesPerRadian + armOffset - getSprite()->getWorldAngle());
}
