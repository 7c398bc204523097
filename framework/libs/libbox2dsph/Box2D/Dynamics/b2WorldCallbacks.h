#pragma once

#include "Box2D/Common/b2Settings.h"

class b2Contact;
class b2Fixture;
struct b2Manifold;

// Decides whether two fixtures may collide. The default compares their filters. Asked while the
// world is locked: a change of the world from here is refused, DestroyBodyAfterStep aside.
class b2ContactFilter {
  public:
    virtual ~b2ContactFilter() = default;
    virtual bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB);
};

// The impulses the solver applied at each point of a contact in the last step.
struct b2ContactImpulse {
    float32 normalImpulses[b2_maxManifoldPoints] = {};
    float32 tangentImpulses[b2_maxManifoldPoints] = {};
};

// Told about contacts while the world is locked, during the step and as DestroyBody or
// SetActive(false) end contacts: a change of the world from here is refused. A contact may be
// disabled in PreSolve, and DestroyBodyAfterStep removes a body as the locking call ends, where
// its touching contacts end through EndContact (from which, as from any destroyed body's, no body
// can be queued). Every operation of the base does nothing.
class b2ContactListener {
  public:
    virtual ~b2ContactListener() = default;
    // Two fixtures began to touch (or a sensor began to overlap).
    virtual void BeginContact(b2Contact*) {}
    // Two fixtures stopped touching.
    virtual void EndContact(b2Contact*) {}
    // A touching, non-sensor contact is about to be solved; oldManifold is the one of the last
    // update. The contact may be disabled for this step.
    virtual void PreSolve(b2Contact*, const b2Manifold*) {}
    // A contact was solved in an island.
    virtual void PostSolve(b2Contact*, const b2ContactImpulse*) {}
};

// Receives the fixtures that a box query finds. Called while the world is locked: a change of
// the world from here is refused, DestroyBodyAfterStep aside.
class b2QueryCallback {
  public:
    virtual ~b2QueryCallback() = default;
    // False ends the query.
    virtual bool ReportFixture(b2Fixture* fixture) = 0;
};
