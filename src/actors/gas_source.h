#pragma once

#include "actors/fluid_source.h"

// Fluid particles that rise: in every update each is given buoyancy (lift and drag).
class GasSource : public FluidSource {
  public:
    GasSource(float interval, b2World& world, RemovalSet& removals, const ParticleArt& art);

    void drawSelf() override;

  private:
    b2Vec2 creationPoint(const b2Vec2& position) const override;
    b2Vec2 reusePoint(const b2Vec2& position) const override;
    void applyForces() override;
};
