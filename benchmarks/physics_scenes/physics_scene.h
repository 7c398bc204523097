#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Box2D/Dynamics/b2World.h"
#include "actors/particle_art.h"
#include "actors/particle_kind.h"
#include "actors/removal_set.h"
#include "physics_scenes/counting_listener.h"

class Source;

// The physics benchmark's scenes. The particles are the game's own: each (state, colour) has the
// source a level makes for it, a tap's source emits as a tap's does, and every step is followed
// by the sources' updates as the level does them (emission, then the gas lift).
//   B1  one liquid tap, 200 particles
//   B2  a busy level: 3 liquid, 2 gas and 1 solid colour, 1,200 bodies in overlapping streams
//   B3  the ceiling: all 21 (state, colour) pairs, 4,200 bodies
//   B4  200 liquid particles settled in a narrow well: the fluid passes alone
//   B5  a pyramid of 820 boxes of 1 m, 40 rows, built at rest on the ground: the rigid solver
//       alone, measured from its first step
//   B6  1,000 circles of 0.1 m radius dropped into a box 4 m wide, measured from the drop: the
//       rigid pipeline under a burst of new contacts and impacts

// The game's step: 1/60 s at 3 velocity and 3 position iterations, gravity (0, -9.81).
inline constexpr float32 k_dt = 1.0f / 60.0f;
inline constexpr int32 k_velocityIterations = 3;
inline constexpr int32 k_positionIterations = 3;
inline const b2Vec2 k_gravity(0.0f, -9.81f);

// Every run starts the game's random generator of its thread from this seed.
inline constexpr std::uint32_t k_randomSeed = 12345u;
// A draw of the game's random generator, as a fraction from 0 to 1.
float32 RandomFraction();

// The body's pose and velocities are finite.
bool Finite(const b2Body* body);

enum class Scene {
    level,    // the test level, filled by its taps
    well,     // a settled well of liquid
    pyramid,  // a pyramid of boxes at rest
    circles,  // circles dropped into a box
};

struct TapPlacement {
    ParticleState state;
    ParticleColor colour;
    b2Vec2 position;
};

struct Scenario {
    std::string name;
    std::vector<TapPlacement> taps;
    // What stands in the world instead of the test level and its taps.
    Scene scene = Scene::level;
};

// B1 to B6, in order.
std::vector<Scenario> Scenarios();

struct Passes {
    int wellParticles;
    // The particles every tap's source holds before the settling steps begin; with the most a
    // source keeps (200) the streams then recycle their oldest particles.
    int particlesPerKind;
    // Steps before the measured ones once the taps hold their particles, so that the streams
    // and the engine's buffers reach their steady state. The boxes and circles have none.
    int settleSteps;
    int measuredSteps;
};

inline constexpr Passes k_fullPass{200, 200, 1200, 600};
inline constexpr Passes k_shortPass{200, 10, 60, 30};
inline constexpr Passes k_profilePass{200, 60, 120, 60};

// One scenario's world. Built, it has not stepped; Prepare steps it up to its measured steps,
// each of which is StepWorld (the world step alone) and AfterStep. The game's random generator
// of the calling thread is seeded afresh, so a scenario's results never depend on the runs
// before it.
class SceneRun {
  public:
    SceneRun(const Scenario& scenario, const Passes& passes);
    ~SceneRun();
    SceneRun(const SceneRun&) = delete;
    SceneRun& operator=(const SceneRun&) = delete;

    // Steps until every tap's source holds the pass's particles, then the settling steps.
    void Prepare();
    void StepWorld();
    // What the level does after a step: every source's update; then the checks.
    void AfterStep();
    void Step() {
        StepWorld();
        AfterStep();
    }

    b2World& World() { return world_; }
    std::uint64_t ListenerCalls() const { return listener_.calls(); }
    // Bodies seen with a non-finite pose or velocity, once per step each.
    int NonFinite() const { return nonFinite_; }
    // Bodies that left the scene's enclosure.
    int Lost() const;
    // A hash of every body's position and angle, in the world's body order.
    std::uint64_t Hash();

  private:
    void BuildWell();
    bool TapsHoldTheirParticles() const;

    const Scenario& scenario_;
    const Passes& passes_;
    b2World world_;
    CountingListener listener_;
    RemovalSet removals_;
    // Never loaded: the sources draw nothing.
    ParticleArt art_;
    // In the level's order of (state, colour), as the level updates them.
    std::vector<std::unique_ptr<Source>> sources_;
    int nonFinite_ = 0;
    std::set<const b2Body*> lost_;
};
