#pragma once

#include "Box2D/Dynamics/b2WorldCallbacks.h"

class Alembic;
class b2Body;

// One overlap test of an apparatus body against what the world's broad phase reports: a hit is
// solid matter of something else, a fixture that is no sensor on a body that is no particle,
// carries no record and belongs to no layer of the apparatus, whose shape touches one of the
// body's own solid shapes. The first hit ends the query.
class QueryCallback : public b2QueryCallback {
  public:
    QueryCallback(const b2Body& body, const Alembic& alembic) : body_(body), alembic_(alembic) {}

    bool ReportFixture(b2Fixture* fixture) override;

    bool hasHit() const { return hit_; }

  private:
    const b2Body& body_;
    const Alembic& alembic_;
    bool hit_ = false;
};
