#pragma once

#include <cstdint>

#include "Box2D/Dynamics/b2WorldCallbacks.h"

class b2Fixture;

// Counts the world's listener calls, as the level's listener receives them; a contact with the
// drain counts a particle lost.
class CountingListener : public b2ContactListener {
  public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact*) override { ++ends; }
    void PreSolve(b2Contact*, const b2Manifold*) override { ++preSolves; }
    void PostSolve(b2Contact*, const b2ContactImpulse*) override { ++postSolves; }

    std::uint64_t calls() const { return begins + ends + preSolves + postSolves; }

    const b2Fixture* drain = nullptr;
    std::uint64_t begins = 0;
    std::uint64_t ends = 0;
    std::uint64_t preSolves = 0;
    std::uint64_t postSolves = 0;
    std::uint64_t drained = 0;
};
