#pragma once

#include "actors/fluid_source.h"

// Fluid particles that flow as a liquid. A particle's glow level (the low byte of its record's
// flag word, raised by apparatus) fades its body and grows its halo.
class LiquidSource : public FluidSource {
  public:
    LiquidSource(float interval, b2World& world, RemovalSet& removals, const ParticleArt& art);

    void drawSelf() override;

  private:
    b2Vec2 creationPoint(const b2Vec2& position) const override;
    b2Vec2 reusePoint(const b2Vec2& position) const override;
};
