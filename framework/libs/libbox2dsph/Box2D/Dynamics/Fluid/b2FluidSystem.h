#pragma once

#include <vector>

#include "Box2D/Collision/b2Filter.h"
#include "Box2D/Common/b2HeapAllocator.h"
#include "Box2D/Common/b2Math.h"
#include "Box2D/Dynamics/Fluid/b2FluidContact.h"

class b2Body;
class b2ContactFilter;
class b2ContactListener;
class b2Fixture;
struct b2SphData;
struct b2TimeStep;

// The fixture through which a fluid particle meets other particles: the first fixture of a
// b2_sphBody, a circle and not a sensor. Two such fixtures never get a b2Contact; the fluid
// system pairs them instead.
bool b2IsFluidFixture(const b2Fixture* fixture);

// The smoothed-particle fluid of one world. Particle pairs stay out of the contact graph: each
// step the active particles are gathered into packed arrays and paired over a uniform grid of
// the smoothing length; the pairs within it gather density, are reported to the contact listener
// as contacts would be, and exchange pressure and viscosity forces. Arrays keep their capacity
// from step to step, so a steady world allocates nothing.
class b2FluidSystem {
  public:
    b2FluidSystem() = default;
    b2FluidSystem(const b2FluidSystem&) = delete;
    b2FluidSystem& operator=(const b2FluidSystem&) = delete;

    // The contact update of the particles: finds the touching pairs, adds their density terms
    // to the particles' fixture densities, and tells the listener (may be null) which pairs
    // began or ended touching and that every touching pair is about to be solved.
    void Collide(b2Body* bodyList, b2ContactFilter* filter, b2ContactListener* listener);

    // Applies the step's pressure and viscosity forces to the particles, after their pressures
    // were set from the density Collide gathered. Where the fluid is too stiff for one explicit
    // update of the step, the update runs in sub-steps (see the source).
    void Solve(const b2TimeStep& step, const b2Vec2& gravity);

    // After the islands: moves the sub-stepped particles on to where the sub-steps took them.
    void FinishSolve();

    // The body loses its fluid proxy (destroyed or deactivated): its touching pairs end now,
    // each reported to the listener.
    void RemoveParticle(const b2Body* body, b2ContactListener* listener);

    // Touching particle pairs of the last Collide, and the updates of the last Solve.
    int32 GetPairCount() const { return static_cast<int32>(m_touching.size()); }
    int32 GetSubStepCount() const { return m_subStepCount; }

  private:
    struct Particle {
        b2Body* body;
        b2Fixture* fixture;
        const b2SphData* data;
        int32 id;  // the fluid proxy: names the particle from step to step
        float32 mass;
        float32 invMass;
        float32 restDensity;
        bool moves;  // awake: it takes part in the step
        b2Vec2 position;
        b2Vec2 start;
        b2Vec2 velocity;
        b2Vec2 acceleration;  // gravity and the forces applied before the step
        b2Vec2 force;         // of the current update
        float32 density;
        float32 pressure;
        float32 stiffness;  // of the pressure around it, for the sub-step count
        float32 drag;       // share of its relative velocity one update of the step removes
        // Directions into the static bodies it touches, which hold it in the sub-steps.
        b2Vec2 walls[2];
        int32 wallCount;
    };

    struct Pair {
        uint64 key;  // the two ids
        int32 a;     // particle indices, the smaller id first
        int32 b;
        bool enabled;
    };

    // A touching pair of the last Collide, by fixtures.
    struct Touching {
        uint64 key;
        b2Fixture* fixtureA;
        b2Fixture* fixtureB;
    };

    struct GridEntry {
        uint64 cell;
        b2Vec2 position;
        int32 x;  // the cell's column and row
        int32 y;
        int32 index;
        b2Filter filter;
    };

    template <typename T>
    using Array = std::vector<T, b2HeapAllocator<T>>;

    void Gather(b2Body* bodyList);
    // Every pair of particles within the smoothing length that the filters let meet.
    void FindPairs(Array<Pair>* pairs);
    // Sorts pairs by their keys.
    void SortByKey(Array<Pair>* pairs);
    void AddDensities(const Array<Pair>& pairs);
    void Report(b2ContactListener* listener);
    // The number of updates that keeps the stiffest particle stable.
    int32 SubStepCount(float32 dt);
    void ComputeForces(const Array<Pair>& pairs);
    void FindWalls(Particle* particle);
    // One sub-step of a moving particle: its velocity, stopped at the walls, then its position.
    static void Advance(Particle* particle, float32 h);

    Array<Particle> m_particles;
    Array<GridEntry> m_grid;
    Array<GridEntry> m_gridScratch;
    Array<int32> m_inReach;  // the entries one grid entry reaches, while pairs are found
    Array<Pair> m_pairs;     // of the contact update, sorted by ids
    Array<Pair> m_subPairs;  // of a later sub-step
    Array<Pair> m_pairScratch;
    Array<Touching> m_touching;
    Array<Touching> m_touchingBefore;
    // Keys of the pairs the listener disabled for this step, in order.
    Array<uint64> m_disabled;
    b2ContactFilter* m_filter = nullptr;
    b2FluidContact m_contact;
    int32 m_subStepCount = 0;
    float32 m_dt = 0.0f;
};
