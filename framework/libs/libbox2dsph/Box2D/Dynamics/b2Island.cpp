/*
 * Solves one island's bodies, contacts and joints together. The world calls Clear and then adds
 * members into arrays sized at construction from the stack allocator. Solve then integrates
 * velocities and reorders the contacts. It runs velocity iterations over joints and contacts,
 * stores the impulses, and integrates positions under per-step limits. Position correction repeats
 * until the contacts and every joint report done. Finally each contact's impulses are handed to
 * the listener.
 */
#include "Box2D/Dynamics/b2Island.h"

#include <utility>

#include "Box2D/Common/b2StackAllocator.h"
#include "Box2D/Dynamics/Contacts/b2Contact.h"
#include "Box2D/Dynamics/Contacts/b2ContactSolver.h"
#include "Box2D/Dynamics/Joints/b2Joint.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2TimeStep.h"
#include "Box2D/Dynamics/b2WorldCallbacks.h"

b2Island::b2Island(int32 bodyCapacity, int32 contactCapacity, int32 jointCapacity,
                   b2StackAllocator* allocator, b2ContactListener* listener, bool clearForces)
    : m_allocator(allocator),
      m_listener(listener),
      m_bodyCapacity(bodyCapacity),
      m_contactCapacity(contactCapacity),
      m_jointCapacity(jointCapacity),
      m_clearForces(clearForces) {
    m_bodies = static_cast<b2Body**>(m_allocator->Allocate(bodyCapacity * sizeof(b2Body*)));
    m_contacts =
        static_cast<b2Contact**>(m_allocator->Allocate(contactCapacity * sizeof(b2Contact*)));
    m_joints = static_cast<b2Joint**>(m_allocator->Allocate(jointCapacity * sizeof(b2Joint*)));
}

b2Island::~b2Island() {
    // The arrays are freed in reverse order of allocation, as the stack allocator releases its
    // most recent block first.
    m_allocator->Free(m_joints);
    m_allocator->Free(m_contacts);
    m_allocator->Free(m_bodies);
}

void b2Island::Clear() {
    // Only the counts reset; the arrays and their capacities are reused for the next island.
    m_bodyCount = 0;
    m_contactCount = 0;
    m_jointCount = 0;
}

void b2Island::Add(b2Body* body) {
    b2Assert(m_bodyCount < m_bodyCapacity);
    body->m_islandIndex = m_bodyCount;
    m_bodies[m_bodyCount++] = body;
}

void b2Island::Add(b2Contact* contact) {
    b2Assert(m_contactCount < m_contactCapacity);
    m_contacts[m_contactCount++] = contact;
}

void b2Island::Add(b2Joint* joint) {
    b2Assert(m_jointCount < m_jointCapacity);
    m_joints[m_jointCount++] = joint;
}

void b2Island::Solve(const b2TimeStep& step, const b2Vec2& gravity) {
    IntegrateVelocities(step, gravity);
    // This runs before the contact solver is built, so the solver's constraints follow the
    // reordered array; Report relies on constraints[i] matching m_contacts[i].
    PartitionContacts();

    // dtRatio is dt times the previous step's inverse dt, so a 1/60 s step after a 1/30 s step
    // gives 0.5.
    b2ContactSolver contactSolver(m_contacts, m_contactCount, m_allocator, step.dtRatio);
    contactSolver.WarmStart();
    for (int32 i = 0; i < m_jointCount; ++i) {
        m_joints[i]->InitVelocityConstraints(step);
    }

    for (int32 iteration = 0; iteration < step.velocityIterations; ++iteration) {
        for (int32 j = 0; j < m_jointCount; ++j) {
            m_joints[j]->SolveVelocityConstraints(step);
        }
        contactSolver.SolveVelocityConstraints();
    }

    // Warm starts the next step.
    contactSolver.StoreImpulses();

    IntegratePositions(step);

    for (int32 iteration = 0; iteration < step.positionIterations; ++iteration) {
        const bool contactsOkay = contactSolver.SolvePositionConstraints(b2_contactBaumgarte);
        bool jointsOkay = true;
        for (int32 j = 0; j < m_jointCount; ++j) {
            // Each joint is solved before the result is combined, so one failing joint never skips
            // the joints after it.
            const bool jointOkay = m_joints[j]->SolvePositionConstraints(b2_contactBaumgarte);
            jointsOkay = jointsOkay && jointOkay;
        }
        if (contactsOkay && jointsOkay) {
            break;
        }
    }

    Report(contactSolver);
}

void b2Island::IntegrateVelocities(const b2TimeStep& step, const b2Vec2& gravity) {
    for (int32 i = 0; i < m_bodyCount; ++i) {
        b2Body* b = m_bodies[i];
        if (!b->IsMovedByForces()) {
            continue;
        }

        // Gravity is added as an acceleration, not scaled by mass. With dt 0.02, gravity (0, -10)
        // and no force, the y velocity changes by -0.2.
        b->m_linearVelocity += step.dt * (gravity + b->m_invMass * b->m_force);
        b->m_angularVelocity += step.dt * b->m_invI * b->m_torque;

        if (m_clearForces) {
            b->m_force.SetZero();
            b->m_torque = 0.0f;
        }

        // Damping of 1/dt or more stops the body; it never reverses a velocity.
        b->m_linearVelocity *= b2Clamp(1.0f - step.dt * b->m_linearDamping, 0.0f, 1.0f);
        // With dt 0.02, a damping of 5 gives a factor of 0.9; a damping of 60 gives -0.2, which is
        // clamped to 0.
        b->m_angularVelocity *= b2Clamp(1.0f - step.dt * b->m_angularDamping, 0.0f, 1.0f);
    }
}

void b2Island::PartitionContacts() {
    // front is the first slot not yet holding a contact between two non-static bodies. [S, D, S,
    // D] becomes [D, S, S, D] at i = 1 and [D, D, S, S] at i = 3.
    int32 front = 0;
    for (int32 i = 0; i < m_contactCount; ++i) {
        const b2Contact* c = m_contacts[i];
        const bool nonStatic = c->GetFixtureA()->GetBody()->GetType() != b2_staticBody &&
                               c->GetFixtureB()->GetBody()->GetType() != b2_staticBody;
        if (nonStatic) {
            std::swap(m_contacts[front], m_contacts[i]);
            ++front;
        }
    }
}

void b2Island::IntegratePositions(const b2TimeStep& step) {
    for (int32 i = 0; i < m_bodyCount; ++i) {
        b2Body* b = m_bodies[i];
        if (b->GetType() == b2_staticBody) {
            continue;
        }

        // Bound the motion of one step, which keeps the solvers stable.
        const b2Vec2 translation = step.dt * b->m_linearVelocity;
        // Squared lengths avoid a square root. The scale makes this step's translation exactly
        // b2_maxTranslation, and because the velocity itself is cut, the cut lasts beyond the
        // step.
        if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
            b->m_linearVelocity *= b2_maxTranslation / translation.Length();
        }
        const float32 rotation = step.dt * b->m_angularVelocity;
        if (rotation * rotation > b2_maxRotationSquared) {
            // Dividing by the absolute value keeps the direction of spin.
            b->m_angularVelocity *= b2_maxRotation / b2Abs(rotation);
        }

        // The start of the sweep is kept for the time-of-impact pass.
        b->m_sweep.c0 = b->m_sweep.c;
        b->m_sweep.a0 = b->m_sweep.a;
        b->m_sweep.c += step.dt * b->m_linearVelocity;
        // The centre is advanced first; the new angle goes to SynchronizeTransform rather than
        // being stored here.
        b->SynchronizeTransform(b->m_sweep.a + step.dt * b->m_angularVelocity);
    }
}

void b2Island::Report(const b2ContactSolver& solver) {
    if (m_listener == nullptr) {
        return;
    }
    const b2ContactConstraint* constraints = solver.GetConstraints();
    for (int32 i = 0; i < m_contactCount; ++i) {
        const b2ContactConstraint& cc = constraints[i];
        // Only the first pointCount entries are filled; the rest keep b2ContactImpulse's defaults.
        b2ContactImpulse impulse;
        for (int32 j = 0; j < cc.pointCount; ++j) {
            impulse.normalImpulses[j] = cc.points[j].normalImpulse;
            impulse.tangentImpulses[j] = cc.points[j].tangentImpulse;
        }
        m_listener->PostSolve(m_contacts[i], &impulse);
    }
}
