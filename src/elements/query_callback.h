#pragma once

#include "Box2D/Dynamics/b2WorldCallbacks.h"

class b2Body;
class ObjectObstacle;

// Whether an object being placed overlaps anything solid: given to a box query of the world
// around one of the object's bodies, it stops at the first fixture that really touches one of
// that body's solid fixtures. Particles, the object's own bodies, bodies that carry a game record
// (solid particles, balloons, cubes) and sensors never count.
class QueryCallback : public b2QueryCallback {
  public:
    QueryCallback(b2Body& body, const ObjectObstacle& object) : body_(body), object_(object) {}

    bool ReportFixture(b2Fixture* fixture) override;

    bool isHit() const { return hit_; }

  private:
    b2Body& body_;
    const ObjectObstacle& object_;
    bool hit_ = false;
};
