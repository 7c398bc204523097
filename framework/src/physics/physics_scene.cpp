/*
 * Advances the world under lock_, then writes each non-static body's pose onto its mapped node;
 * the destructor releases every mapped body while world_ still exists.
 */
#include "physics/physics_scene.h"

#include <mutex>

#include "logging/assertion.h"

namespace vantrel::physics {

namespace {

constexpr float32 kTimeStep = 1.0f / 60.0f;
constexpr int32 kVelocityIterations = 6;
constexpr int32 kPositionIterations = 2;
// Body angles are radians, node angles degrees.
constexpr float32 kDegreesPerRadian = 57.29578f;

}  // namespace

PhysicsScene::~PhysicsScene() {
    if (world_ != nullptr) {
        // Runs in the destructor body, before members are destroyed, so world_ is still alive
        // here.
        for (const auto& [node, body] : bodies_) {
            world_->DestroyBody(body);
        }
    }
}

void PhysicsScene::update(double dt) {
    {
        std::lock_guard lock(lock_);
        VANTREL_ASSERT(world_ != nullptr);
        if (!paused_) {
            world_->Step(kTimeStep, kVelocityIterations, kPositionIterations);
            afterStep();
        }
        // Copied even while paused, so a body repositioned in the world shows on its node.
        copyBodyPoses();
    }
    afterUpdate(dt);
}

void PhysicsScene::copyBodyPoses() {
    for (const auto& [node, body] : bodies_) {
        if (body->GetType() == b2_staticBody) {
            continue;
        }
        // The setters flag the node's matrix only when a value changes.
        const b2Vec2& position = body->GetTransform().position;
        node->setPosition(position.x, position.y);
        // A body at pi/2 radians gives a node angle of 90 degrees.
        node->setAngle(body->GetAngle() * kDegreesPerRadian);
    }
}

}  // namespace vantrel::physics
