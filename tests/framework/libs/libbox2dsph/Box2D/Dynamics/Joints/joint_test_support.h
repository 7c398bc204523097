#pragma once

#include <cmath>

#include "../world_builders.h"
#include "Box2D/Dynamics/Joints/b2Joint.h"
#include "Box2D/Dynamics/b2TimeStep.h"

// Runs one solver phase of a joint at a time, as the island would.
class b2JointInspector {
  public:
    static void InitVelocityConstraints(b2Joint* joint, const b2TimeStep& step) {
        joint->InitVelocityConstraints(step);
    }
    static void SolveVelocityConstraints(b2Joint* joint, const b2TimeStep& step) {
        joint->SolveVelocityConstraints(step);
    }
    static bool SolvePositionConstraints(b2Joint* joint) {
        return joint->SolvePositionConstraints(b2_contactBaumgarte);
    }
    static void SetType(b2Joint* joint, b2JointType type) { joint->m_type = type; }
};

namespace physics_test {

// A step of the game's length, as the world builds it after a step of the same length.
inline b2TimeStep GameStep() {
    b2TimeStep step;
    step.dt = k_dt;
    step.inv_dt = 1.0f / k_dt;
    step.dtRatio = 1.0f;
    step.velocityIterations = 3;
    step.positionIterations = 3;
    step.warmStarting = true;
    return step;
}

// Steps the world as the game does: 1/60 s, 3 velocity and 3 position iterations.
inline void StepGame(b2World& world, int steps) {
    for (int i = 0; i < steps; ++i) {
        world.Step(k_dt, 3, 3);
    }
}

// A body with no fixtures: static ground to hang joints from.
inline b2Body* CreateGround(b2World& world, const b2Vec2& position = b2Vec2()) {
    b2BodyDef def;
    def.position = position;
    return world.CreateBody(&def);
}

template <typename Joint, typename Def>
Joint* Create(b2World& world, const Def& def) {
    return static_cast<Joint*>(world.CreateJoint(&def));
}

}  // namespace physics_test
