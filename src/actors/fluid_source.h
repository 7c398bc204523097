#pragma once

#include "Box2D/Dynamics/Fluid/b2SphData.h"
#include "actors/source.h"

// A source of fluid particles (liquid or gas): one circle-shaped particle body each, whose
// fluid record comes from the source's template and names the source.
class FluidSource : public Source {
  public:
    // What the particles are made of.
    struct Material {
        float radius;
        float restDensity;
        float stiffness;
        float viscosity;
        float restitution;
        bool allowSleep;
    };

    float getRadius() const { return material_.radius; }

  protected:
    FluidSource(ParticleState state, const Material& material, float interval, b2World& world,
                RemovalSet& removals, const ParticleArt& art);

    // Where a new particle starts and where a reused one goes, given the emission point.
    virtual b2Vec2 creationPoint(const b2Vec2& position) const = 0;
    virtual b2Vec2 reusePoint(const b2Vec2& position) const = 0;

  private:
    b2Body* createParticle(const b2Vec2& position) final;
    void reuseParticle(b2Body* body, const b2Vec2& position) final;

    Material material_;
    b2SphData record_;
};
