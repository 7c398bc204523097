#include "Box2D/Dynamics/Fluid/b2FluidSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Collision/b2BroadPhase.h"
#include "Box2D/Common/b2RadixSort.h"
#include "Box2D/Dynamics/Contacts/b2Contact.h"
#include "Box2D/Dynamics/Fluid/b2Sph.h"
#include "Box2D/Dynamics/Fluid/b2SphData.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2TimeStep.h"
#include "Box2D/Dynamics/b2WorldCallbacks.h"

// Why sub-steps: pressure and viscosity are explicit forces. Where particles crowd (a basin
// being filled at 1/60 s), one update per step overshoots: a pair pushed apart comes back closer
// than it was, and the fluid gains energy each step until it sprays out of its container. So
// Solve estimates, from the pairs of the contact update, how fast the stiffest particle would
// oscillate and how much of its relative velocity the viscosity would take away, and splits the
// step into as many updates as keep both small. The sub-steps move the particles in scratch
// arrays with gravity and the forces applied before the step; the bodies receive the mean force
// (so the islands reach the sub-stepped velocity), and FinishSolve adds the rest of the
// sub-stepped path to their positions. A calm fluid, and two particles alone, take one update:
// exactly the single pass of old.
namespace {
constexpr int32 k_maxSubSteps = 8;
// (omega x update time) squared of the stiffest particle: well inside the explicit limit of 4.
constexpr float32 k_stiffnessBound = 1.0f;
// Share of its velocity relative to its neighbours that one update may take from a particle.
constexpr float32 k_dragBound = 0.5f;

// A little wider than the smoothing length, so that no pair within it is two cells apart
// through the rounding of the cell coordinates.
constexpr float32 k_inverseCellSize = 1.0f / 0.101f;
constexpr float32 k_maxCellCoordinate = 1073741824.0f;  // 2^30: neighbours stay in range

int32 CellCoordinate(float32 x) {
    return static_cast<int32>(
        b2Clamp(std::floor(x * k_inverseCellSize), -k_maxCellCoordinate, k_maxCellCoordinate));
}

// Cells order by row, then by column.
uint64 CellKey(int32 x, int32 y) {
    const uint64 row = static_cast<uint32>(y) ^ 0x80000000u;
    const uint64 column = static_cast<uint32>(x) ^ 0x80000000u;
    return (row << 32) | column;
}

uint64 PairKey(int32 idA, int32 idB) {
    return (static_cast<uint64>(static_cast<uint32>(idA)) << 32) | static_cast<uint32>(idB);
}
}  // namespace

bool b2IsFluidFixture(const b2Fixture* fixture) {
    const b2Body* body = fixture->GetBody();
    return body->GetType() == b2_sphBody && body->GetFixtureList() == fixture &&
           fixture->GetType() == b2Shape::e_circle && !fixture->IsSensor();
}

void b2FluidSystem::Collide(b2Body* bodyList, b2ContactFilter* filter,
                            b2ContactListener* listener) {
    m_filter = filter;
    m_disabled.clear();
    Gather(bodyList);
    FindPairs(&m_pairs);
    SortByKey(&m_pairs);
    AddDensities(m_pairs);
    for (Particle& particle : m_particles) {
        particle.fixture->m_density = particle.density;
    }
    Report(listener);
}

void b2FluidSystem::Gather(b2Body* bodyList) {
    m_particles.clear();
    for (b2Body* body = bodyList; body; body = body->m_next) {
        b2Fixture* fixture = body->m_fixtureList;
        if (!body->IsActive() || fixture == nullptr || !b2IsFluidFixture(fixture)) {
            continue;
        }
        const auto* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
        Particle particle{};
        particle.body = body;
        particle.fixture = fixture;
        particle.data = body->GetSphData();
        particle.id = fixture->GetProxyId();
        particle.mass = body->m_mass;
        particle.invMass = body->m_invMass;
        particle.position = b2Mul(body->m_xf, circle->m_p);
        particle.density = fixture->GetDensity();
        m_particles.push_back(particle);
    }
}

// The pairs' keys are unique, so the stable sort orders them as any sort would.
void b2FluidSystem::SortByKey(Array<Pair>* pairs) {
    // Both ids of a key fit in the bits of the larger ids.
    uint64 ids = 0;
    for (const Pair& pair : *pairs) {
        ids |= (pair.key >> 32) | (pair.key & 0xffffffffu);
    }
    const int idBits = std::bit_width(ids);
    b2RadixSort(pairs, &m_pairScratch, 2 * idBits, [idBits](const Pair& pair) {
        return ((pair.key >> 32) << idBits) | (pair.key & 0xffffffffu);
    });
}

void b2FluidSystem::FindPairs(Array<Pair>* pairs) {
    const int32 count = static_cast<int32>(m_particles.size());
    m_grid.clear();
    pairs->clear();
    if (count == 0) {
        return;
    }
    int32 minX = std::numeric_limits<int32>::max();
    int32 minY = std::numeric_limits<int32>::max();
    int32 maxX = std::numeric_limits<int32>::lowest();
    int32 maxY = std::numeric_limits<int32>::lowest();
    for (int32 i = 0; i < count; ++i) {
        const b2Vec2& p = m_particles[i].position;
        const int32 x = CellCoordinate(p.x);
        const int32 y = CellCoordinate(p.y);
        m_grid.push_back({CellKey(x, y), p, x, y, i, m_particles[i].fixture->GetFilterData()});
        minX = b2Min(minX, x);
        maxX = b2Max(maxX, x);
        minY = b2Min(minY, y);
        maxY = b2Max(maxY, y);
    }
    // By row, then column, then index: the entries come in index order, and the sort keeps the
    // order of equal cells. Cells count from the lowest occupied row and column, so that the key
    // needs only the bits the particles' spread takes.
    const auto span = [](int32 low, int32 high) {
        return static_cast<uint64>(static_cast<int64>(high) - low);
    };
    const int columnBits = std::bit_width(span(minX, maxX));
    const int rowBits = std::bit_width(span(minY, maxY));
    b2RadixSort(&m_grid, &m_gridScratch, rowBits + columnBits, [=](const GridEntry& e) {
        return (span(minY, e.y) << columnBits) | span(minX, e.x);
    });

    const auto tryPair = [this, pairs](const GridEntry& e1, const GridEntry& e2) {
        // Particles of different kinds mostly never meet; as in the broad phase, their filters
        // say so before anything else is read.
        if (!b2ShouldCollide(e1.filter, e2.filter)) {
            return;
        }
        int32 i = e1.index;
        int32 j = e2.index;
        if (m_particles[j].id < m_particles[i].id) {
            std::swap(i, j);
        }
        const Particle& a = m_particles[i];
        const Particle& b = m_particles[j];
        if (!b.body->ShouldCollide(a.body) ||
            (m_filter != nullptr && !m_filter->ShouldCollide(a.fixture, b.fixture))) {
            return;
        }
        const uint64 key = PairKey(a.id, b.id);
        const bool enabled =
            m_disabled.empty() || !std::binary_search(m_disabled.begin(), m_disabled.end(), key);
        pairs->push_back({key, i, j, enabled});
    };

    // Each pair is met once: within a row from its left particle, across rows from below. The
    // entries within reach are gathered first, without a branch on the distance: in a crowded
    // fluid about half of the neighbours are in reach, at random.
    m_inReach.resize(count);
    // Positions sit in the grid entries, so the distance test reads neighbouring memory.
    const auto gather = [this](const GridEntry& e, int32 next, int32* inReach) {
        const b2Vec2 d = m_grid[next].position - e.position;
        m_inReach[*inReach] = next;
        *inReach += !(d.x * d.x + d.y * d.y > b2_sphSmoothingLengthSquared);
    };
    int32 above = 0;
    for (int32 entry = 0; entry < count; ++entry) {
        const GridEntry& e = m_grid[entry];
        int32 inReach = 0;

        const uint64 rowEnd = CellKey(e.x + 1, e.y);
        for (int32 next = entry + 1; next < count && m_grid[next].cell <= rowEnd; ++next) {
            gather(e, next, &inReach);
        }

        const uint64 aboveBegin = CellKey(e.x - 1, e.y + 1);
        const uint64 aboveEnd = CellKey(e.x + 1, e.y + 1);
        while (above < count && m_grid[above].cell < aboveBegin) {
            ++above;
        }
        for (int32 next = above; next < count && m_grid[next].cell <= aboveEnd; ++next) {
            gather(e, next, &inReach);
        }

        for (int32 near = 0; near < inReach; ++near) {
            tryPair(e, m_grid[m_inReach[near]]);
        }
    }
}

void b2FluidSystem::AddDensities(const Array<Pair>& pairs) {
    for (const Pair& pair : pairs) {
        Particle& a = m_particles[pair.a];
        Particle& b = m_particles[pair.b];
        const b2Vec2 d = b.position - a.position;
        const float32 w = b2SphDensityKernel(d.x * d.x + d.y * d.y);
        a.density += b.mass * w;
        b.density += a.mass * w;
    }
}

void b2FluidSystem::Report(b2ContactListener* listener) {
    m_touchingBefore.swap(m_touching);
    m_touching.clear();
    for (const Pair& pair : m_pairs) {
        const Particle& a = m_particles[pair.a];
        const Particle& b = m_particles[pair.b];
        m_touching.push_back({pair.key, a.fixture, b.fixture});
    }

    const auto wake = [](const Touching& touching) {
        touching.fixtureA->GetBody()->Wake();
        touching.fixtureB->GetBody()->Wake();
    };
    const b2Manifold noPoints;

    // Both lists run in key order: a key only before is a pair that ended, one only now a pair
    // that began.
    auto before = m_touchingBefore.begin();
    for (size_t now = 0; now < m_touching.size(); ++now) {
        const Touching& touching = m_touching[now];
        for (; before != m_touchingBefore.end() && before->key < touching.key; ++before) {
            wake(*before);
            if (listener != nullptr) {
                m_contact.Set(before->fixtureA, before->fixtureB, false);
                listener->EndContact(&m_contact);
            }
        }
        const bool began = before == m_touchingBefore.end() || before->key != touching.key;
        if (!began) {
            ++before;
        } else {
            wake(touching);
        }
        if (listener == nullptr) {
            continue;
        }
        m_contact.Set(touching.fixtureA, touching.fixtureB, true);
        if (began) {
            listener->BeginContact(&m_contact);
        }
        // The particle manifold of a pair that touched before was the same one.
        listener->PreSolve(&m_contact, began ? &noPoints : m_contact.GetManifold());
        if (!m_contact.IsEnabled()) {
            m_pairs[now].enabled = false;
            m_disabled.push_back(touching.key);
        }
    }
    for (; before != m_touchingBefore.end(); ++before) {
        wake(*before);
        if (listener != nullptr) {
            m_contact.Set(before->fixtureA, before->fixtureB, false);
            listener->EndContact(&m_contact);
        }
    }
}

void b2FluidSystem::RemoveParticle(const b2Body* body, b2ContactListener* listener) {
    if ((body->m_flags & b2Body::e_sphRecordFlag) == 0) {
        return;
    }
    const auto ends = [&](const Touching& touching) {
        if (touching.fixtureA->GetBody() != body && touching.fixtureB->GetBody() != body) {
            return false;
        }
        touching.fixtureA->GetBody()->Wake();
        touching.fixtureB->GetBody()->Wake();
        if (listener != nullptr) {
            m_contact.Set(touching.fixtureA, touching.fixtureB, true);
            listener->EndContact(&m_contact);
        }
        return true;
    };
    m_touching.erase(std::remove_if(m_touching.begin(), m_touching.end(), ends), m_touching.end());
}

void b2FluidSystem::Solve(const b2TimeStep& step, const b2Vec2& gravity) {
    m_dt = step.dt;
    m_subStepCount = 0;
    if (m_particles.empty()) {
        return;
    }

    for (Particle& particle : m_particles) {
        const b2Body* body = particle.body;
        particle.restDensity = particle.data->restDensity;
        particle.pressure = particle.data->pressure;
        particle.velocity = body->m_linearVelocity;
        particle.acceleration = gravity + particle.invMass * body->m_force;
        particle.moves = body->IsAwake();
        particle.start = particle.position;
    }
    // A pair's forces wake a sleeping particle, as any applied force does.
    for (const Pair& pair : m_pairs) {
        const Particle& a = m_particles[pair.a];
        const Particle& b = m_particles[pair.b];
        if (pair.enabled && a.moves != b.moves) {
            (a.moves ? b : a).body->Wake();
        }
    }
    for (Particle& particle : m_particles) {
        particle.moves = particle.body->IsAwake();
    }

    m_subStepCount = SubStepCount(step.dt);
    if (m_subStepCount == 1) {
        ComputeForces(m_pairs);
        for (Particle& particle : m_particles) {
            if (particle.moves) {
                particle.body->GatherForce(particle.force, particle.body->GetWorldCenter());
            }
        }
        return;
    }

    for (Particle& particle : m_particles) {
        FindWalls(&particle);
    }
    const float32 h = step.dt / static_cast<float32>(m_subStepCount);
    for (int32 subStep = 0; subStep < m_subStepCount; ++subStep) {
        if (subStep > 0) {
            FindPairs(&m_subPairs);
            for (Particle& particle : m_particles) {
                particle.density = particle.restDensity;
            }
            AddDensities(m_subPairs);
            for (Particle& particle : m_particles) {
                particle.pressure =
                    (particle.density - particle.restDensity) * particle.data->stiffness;
            }
        }
        ComputeForces(subStep == 0 ? m_pairs : m_subPairs);
        for (Particle& particle : m_particles) {
            if (particle.moves) {
                Advance(&particle, h);
            }
        }
    }
    // The islands add gravity and the applied forces again, and so reach the sub-stepped
    // velocity; their contact solver finds nothing left to stop at the walls.
    for (Particle& particle : m_particles) {
        if (particle.moves) {
            particle.body->m_linearVelocity = particle.velocity - step.dt * particle.acceleration;
        }
    }
}

void b2FluidSystem::Advance(Particle* particle, float32 h) {
    particle->velocity += h * (particle->acceleration + particle->invMass * particle->force);
    for (int32 i = 0; i < particle->wallCount; ++i) {
        const float32 into = b2Dot(particle->velocity, particle->walls[i]);
        if (into > 0.0f) {
            particle->velocity -= into * particle->walls[i];
        }
    }
    particle->position += h * particle->velocity;
}

int32 b2FluidSystem::SubStepCount(float32 dt) {
    for (Particle& particle : m_particles) {
        particle.stiffness = 0.0f;
        particle.drag = 0.0f;
    }
    for (const Pair& pair : m_pairs) {
        Particle& a = m_particles[pair.a];
        Particle& b = m_particles[pair.b];
        const float32 r = (a.position - b.position).Length();
        const float32 reach = b2Max(b2_sphSmoothingLength - r, 0.0f);
        const float32 q = b2Max(b2_sphSmoothingLengthSquared - r * r, 0.0f);
        // How fast the pair force changes with the distance: through the kernel gradient at the
        // mean pressure, and through both pressures, which rise as the pair closes in.
        const float32 gradient = -b2_sphPressureCoefficient * reach * reach * r;
        const float32 gradientSlope =
            -b2_sphPressureCoefficient * reach * b2Abs(b2_sphSmoothingLength - 3.0f * r);
        const float32 densitySlope = b2_sphDensityCoefficient * 6.0f * q * q * r;
        const float32 pressureSlope =
            0.5f * (a.data->stiffness * b.mass + b.data->stiffness * a.mass) * densitySlope;
        const float32 meanPressure = b2Abs(a.pressure + b.pressure) * b2_sphPressureMeanFactor;
        const float32 slope = gradient * pressureSlope + meanPressure * gradientSlope;
        const float32 laplacian = b2SphViscosityLaplacian(r);
        a.stiffness += (b.mass / b.density) * slope;
        b.stiffness += (a.mass / a.density) * slope;
        a.drag += a.data->viscosity * laplacian * (b.mass / b.density);
        b.drag += b.data->viscosity * laplacian * (a.mass / a.density);
    }

    float32 stiffness = 0.0f;
    float32 drag = 0.0f;
    for (const Particle& particle : m_particles) {
        if (particle.moves) {
            stiffness = b2Max(stiffness, dt * dt * particle.invMass * particle.stiffness);
            drag = b2Max(drag, dt * particle.invMass * particle.drag);
        }
    }
    const float32 count =
        b2Max(std::ceil(b2Sqrt(stiffness / k_stiffnessBound)), std::ceil(drag / k_dragBound));
    return static_cast<int32>(b2Clamp(count, 1.0f, static_cast<float32>(k_maxSubSteps)));
}

void b2FluidSystem::ComputeForces(const Array<Pair>& pairs) {
    for (Particle& particle : m_particles) {
        particle.force.SetZero();
    }
    for (const Pair& pair : pairs) {
        Particle& a = m_particles[pair.a];
        Particle& b = m_particles[pair.b];
        if (!pair.enabled || !(a.moves || b.moves)) {
            continue;
        }
        const b2SphPairForce force = b2SphComputeForces(
            {a.position, a.velocity, a.mass, a.density, a.pressure, a.data->viscosity},
            {b.position, b.velocity, b.mass, b.density, b.pressure, b.data->viscosity});
        a.force += force.forceOnA;
        b.force += force.forceOnB;
    }
}

void b2FluidSystem::FindWalls(Particle* particle) {
    particle->wallCount = 0;
    for (b2ContactEdge* edge = particle->body->m_contactList; edge && particle->wallCount < 2;
         edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (edge->other->GetType() != b2_staticBody || !contact->IsTouching() ||
            !contact->IsEnabled() || contact->GetFixtureA()->IsSensor() ||
            contact->GetFixtureB()->IsSensor()) {
            continue;
        }
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        // The normal points from fixture A to fixture B.
        const bool isA = contact->GetFixtureA()->GetBody() == particle->body;
        particle->walls[particle->wallCount++] = isA ? manifold.normal : -manifold.normal;
    }
}

void b2FluidSystem::FinishSolve() {
    if (m_subStepCount <= 1) {
        return;
    }
    for (const Particle& particle : m_particles) {
        b2Body* body = particle.body;
        if (!particle.moves || (body->m_flags & b2Body::e_islandFlag) == 0) {
            continue;
        }
        // The islands moved it by dt times its final velocity; the sub-steps took it along a
        // path of changing velocities.
        body->m_sweep.c += (particle.position - particle.start) - m_dt * particle.velocity;
        body->SynchronizeTransform(body->m_sweep.a);
    }
}
