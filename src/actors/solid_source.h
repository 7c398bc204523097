#pragma once

#include "Box2D/Dynamics/Fluid/b2SphData.h"
#include "actors/source.h"

// Small dynamic boxes. Each body carries the source's record, laid out as a fluid record, so
// that a solid's source is found the way a fluid's is. Each is drawn with a light spot that
// pulses once a second.
class SolidSource : public Source {
  public:
    static constexpr float kHalfSize = 0.01f;

    SolidSource(float interval, b2World& world, RemovalSet& removals, const ParticleArt& art);

    void drawSelf() override;

  private:
    b2Body* createParticle(const b2Vec2& position) override;
    void reuseParticle(b2Body* body, const b2Vec2& position) override;

    b2SphData record_;
};
