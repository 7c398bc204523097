/*
 * Does position correction around a time-of-impact body. Initialize copies each touching contact's
 * manifold into position constraints held on the stack allocator. Each Solve pass then pushes only
 * the TOI body out of its contacts.
 */
#include "Box2D/Dynamics/Contacts/b2TOISolver.h"

#include <new>

#include "Box2D/Common/b2StackAllocator.h"
#include "Box2D/Dynamics/Contacts/b2Contact.h"
#include "Box2D/Dynamics/b2Body.h"

b2TOISolver::~b2TOISolver() {
    Clear();
}

void b2TOISolver::Clear() {
    if (m_constraints != nullptr) {
        m_allocator->Free(m_constraints);
        m_constraints = nullptr;
    }
    m_count = 0;
}

void b2TOISolver::Initialize(b2Contact** contacts, int32 count, b2Body* toiBody) {
    // Clearing first frees any block from an earlier Initialize before a new one is taken.
    Clear();
    m_toiBody = toiBody;
    m_count = count;
    m_constraints = static_cast<b2PositionConstraint*>(
        m_allocator->Allocate(m_count * sizeof(b2PositionConstraint)));

    for (int32 i = 0; i < m_count; ++i) {
        const b2Manifold* manifold = contacts[i]->GetManifold();
        b2Assert(manifold->pointCount > 0);
        new (m_constraints + i) b2PositionConstraint;
        m_constraints[i].Initialize(contacts[i]);
    }
}

bool b2TOISolver::Solve(float32 baumgarte) {
    float32 minSeparation = 0.0f;
    for (int32 i = 0; i < m_count; ++i) {
        const b2PositionConstraint& c = m_constraints[i];
        // The other body keeps its place.
        const float32 massA = c.bodyA == m_toiBody ? c.bodyA->m_mass : 0.0f;
        // When bodyA is not the TOI body, bodyB is taken to be it. A mass factor of 0 holds the
        // other body still.
        const float32 massB = c.bodyA == m_toiBody ? 0.0f : c.bodyB->m_mass;
        // minSeparation starts at 0, so it only ever records penetration.
        minSeparation = b2Min(minSeparation, c.Solve(baumgarte, massA, massB));
    }
    return minSeparation >= b2_positionSolvedSeparation;
}
