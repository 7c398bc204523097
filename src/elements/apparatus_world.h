#pragma once

#include <cstdint>
#include <memory>

#include "actors/particle_kind.h"

class b2Body;
class GameObject;
class ObjectLoader;
class Source;

// What an apparatus asks of the level it works in. The level implements it; the apparatus sit
// beneath the level and reach it only through this.
class ApparatusWorld {
  public:
    // The level's source of the pair, made on first use.
    virtual Source* getSource(ParticleColor color, ParticleState state) = 0;
    // The particle goes after the step; called from inside the step.
    virtual void removeParticle(b2Body* body) = 0;
    virtual bool isPendingRemoval(b2Body* body) const = 0;
    virtual float getClock() const = 0;
    // A gem was taken: its points go to the score.
    virtual void addGemBonus(std::int32_t value) = 0;
    // Where a generator's objects come from.
    virtual ObjectLoader& getObjectLoader() = 0;
    // A generator's object enters the level, which owns it from now on.
    virtual GameObject* addObject(std::unique_ptr<GameObject> object) = 0;
    // A generator's object leaves the level, back to the caller; null for one the level keeps.
    virtual std::unique_ptr<GameObject> removeObjects(GameObject* object) = 0;

  protected:
    ~ApparatusWorld() = default;
};
