// Times b2World::Step alone on the game's own load: a static test level, particle taps that
// emit and recycle the way the game's sources do, gravity (0, -9.81), forces cleared by the
// islands, Step(1/60, 3, 3). Prints one table row per scenario:
//   B1  one liquid tap, 200 particles
//   B2  a busy level: 3 liquid, 2 gas and 1 solid colour, 1,200 bodies in overlapping streams
//   B3  the ceiling: all 21 (state, colour) pairs, 4,200 bodies
//   B4  200 liquid particles settled in a narrow well: the fluid passes alone
//   B5  a pyramid of 820 boxes of 1 m, 40 rows, built at rest on the ground: the rigid solver
//       alone, measured over its first 600 steps
//   B6  1,000 circles of 0.1 m radius dropped into a box 4 m wide, measured from the drop until
//       they rest: the rigid pipeline under a burst of new contacts and impacts
// Columns: step time (median, 95th percentile, maximum; the thread's CPU time, so that on a
// shared machine the time spent waiting for a core is left out); the 95th percentile and the
// maximum over the median, which show how even the steps are; per-step means of live contacts,
// new broad-phase pairs, islands, time-of-impact events and listener calls; heap calls during the
// measured steps; non-finite bodies; particles that left the level; a hash of the final poses.
// The full run then prints the stacking table: resting scenes stepped for 60 s, with the top
// box's height against its rest height (every contact at the solver's target: the two skins of
// 0.01 less the linear slop of 0.005), the top's tilt and sideways shift, and the largest rise of
// the scene's energy (kinetic plus potential) above its value after the first second.
// Then the pour table: liquid poured into a container until the tap stops, then 20 s more
// (P1-P3: 200, 1,000 and 2,800 particles, two a step; W1: 200 at the game's tap rate into a
// narrow well), with particles that left the container, the peak speed while pouring, the
// largest speed afterwards, the rms speed at the end, when the rms speed last fell below
// 0.05 m/s for good (-1: never) and the step times.
//
//   physics_benchmark           the full run (a Release build gives the figures that count)
//   physics_benchmark --short   one short pass, as a smoke check of the test suite
//   physics_benchmark --profile a mid-sized pass that an instruction-counting profiler
//                               finishes in minutes
//   ... --only B3               one scenario alone (after either option or none)
//   ... --trace                 also a line per measured step of every scenario run
//
// Exits with 1 when a step produced a non-finite value or a particle left the level, or when a
// pour lost a particle, ran faster than 5 m/s after the tap stopped or did not come to rest.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "Box2D/Collision/Shapes/b2CircleShape.h"
#include "Box2D/Collision/Shapes/b2FluidShape.h"
#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "Box2D/Dynamics/Contacts/b2Contact.h"
#include "Box2D/Dynamics/Fluid/b2SphData.h"
#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2World.h"
#include "common/ned_pool.h"

// Heap calls during the measured steps. The engine's heap is the general allocator: requests it
// serves from the thread cache are counted there, every other one reaches the C library's
// malloc, which this program wraps. Under the address sanitizer the sanitizer owns malloc, so
// only the cached requests are counted.
namespace heap_count {
std::atomic<bool> counting{false};
std::atomic<std::uint64_t> systemCalls{0};
}  // namespace heap_count

#if !defined(__SANITIZE_ADDRESS__)
#define PHYSICS_BENCHMARK_WRAPS_MALLOC 1
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);

void* malloc(std::size_t size) {
    if (heap_count::counting.load(std::memory_order_relaxed)) {
        heap_count::systemCalls.fetch_add(1, std::memory_order_relaxed);
    }
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    if (heap_count::counting.load(std::memory_order_relaxed)) {
        heap_count::systemCalls.fetch_add(1, std::memory_order_relaxed);
    }
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) {
    if (heap_count::counting.load(std::memory_order_relaxed)) {
        heap_count::systemCalls.fetch_add(1, std::memory_order_relaxed);
    }
    return __libc_realloc(block, size);
}
}
#endif

namespace {

constexpr float32 k_dt = 1.0f / 60.0f;
constexpr int32 k_velocityIterations = 3;
constexpr int32 k_positionIterations = 3;
const b2Vec2 k_gravity(0.0f, -9.81f);

// A tap emits one particle every this many steps (the game's 0.26 s plus one update).
constexpr int k_emissionPeriod = 17;
constexpr int k_particlesPerKind = 200;

// The level's inside: a closed box of one screen, 6.4 m by 4.8 m.
constexpr float32 k_levelWidth = 6.4f;
constexpr float32 k_levelHeight = 4.8f;

// The game's rand(): 15 bits of a linear congruential generator, with a fixed seed here.
class Rand15 {
  public:
    int next() {
        seed_ = seed_ * 214013u + 2531011u;
        return static_cast<int>((seed_ >> 16) & 0x7FFF);
    }

  private:
    std::uint32_t seed_ = 12345u;
};

enum class State { liquid = 0, gas = 1, solid = 2 };

struct Kind {
    State state;
    int colour;  // 1..7
};

// One category bit per (state, colour); bit 0 and bits 22-31 are all other matter.
b2Filter ParticleFilter(const Kind& kind) {
    b2Filter filter;
    filter.categoryBits = 1u << (7 * static_cast<int>(kind.state) + kind.colour);
    filter.maskBits = 0xFFC00001u | filter.categoryBits;
    return filter;
}

// The fixture record every particle of one source points at.
struct ParticleUserData {
    std::uint32_t tag = 2;
    std::uint8_t state = 0;
    std::uint8_t colour = 0;
};

struct FluidMaterial {
    float32 radius;
    float32 restDensity;
    float32 stiffness;
    float32 viscosity;
    float32 restitution;
};

constexpr FluidMaterial k_liquid{0.01f, 1000.0f, 0.05f, 0.01f, 0.05f};
constexpr FluidMaterial k_gas{0.01f, 0.598f, 0.05f, 1.2e-5f, 0.1f};
constexpr float32 k_solidHalfSize = 0.01f;

// A tap and the particle queue of its (state, colour), oldest first.
class Tap {
  public:
    Tap(const Kind& kind, const b2Vec2& position, int capacity)
        : kind_(kind), position_(position), capacity_(capacity) {
        userData_.state = static_cast<std::uint8_t>(kind.state);
        userData_.colour = static_cast<std::uint8_t>(kind.colour);
        record_.emitterData = this;
        record_.source = this;
    }
    Tap(const Tap&) = delete;
    Tap& operator=(const Tap&) = delete;

    bool full() const { return static_cast<int>(particles_.size()) >= capacity_; }

    // Makes a particle, or moves the oldest back to the tap once the queue is full.
    void emit(b2World& world, Rand15& rand) {
        if (full()) {
            recycleOldest(rand);
        } else {
            placeAt(world, rand, emissionPoint(rand));
        }
    }

    // Makes a particle at a given place.
    void placeAt(b2World& world, Rand15& rand, const b2Vec2& position) {
        particles_.push_back(create(world, rand, position));
    }

    // The gas source's lift against gravity and drag towards an upward drift of 0.05 m/s.
    void applyGasLift(const b2World& world) {
        if (kind_.state != State::gas) {
            return;
        }
        const float32 area = b2_pi * k_gas.radius * k_gas.radius;
        for (b2Body* body : particles_) {
            const b2Vec2 lift = -1.04f * area * world.GetGravity();
            body->ApplyForce(lift, body->GetWorldCenter());
            const b2Vec2 drag = area * (b2Vec2(0.0f, 0.05f) - body->GetLinearVelocity());
            body->ApplyForce(drag, body->GetWorldCenter());
        }
    }

  private:
    const FluidMaterial& material() const { return kind_.state == State::gas ? k_gas : k_liquid; }

    b2Vec2 emissionPoint(Rand15& rand) const {
        switch (kind_.state) {
            case State::liquid:
                return position_ + b2Vec2((rand.next() / 32767.0f - 0.5f) * 0.001f, 0.0f);
            case State::gas: {
                const float32 dx = (rand.next() / 32767.0f - 0.5f) * 0.05f;
                const float32 dy = (rand.next() / 32767.0f - 0.5f) * 0.05f;
                return position_ + b2Vec2(dx, dy);
            }
            case State::solid:
                break;
        }
        return position_;
    }

    b2Body* create(b2World& world, Rand15& rand, const b2Vec2& position) {
        b2BodyDef def;
        def.position = position;
        if (kind_.state == State::solid) {
            def.type = b2_dynamicBody;
            def.angle = static_cast<float32>(rand.next() % 360) * 0.017453292f;
            def.userData = &record_;
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(k_solidHalfSize, k_solidHalfSize);
            b2FixtureDef fixtureDef;
            fixtureDef.shape = &box;
            fixtureDef.friction = 0.2f;
            fixtureDef.density = 1500.0f;
            b2Fixture* fixture = body->CreateFixture(&fixtureDef);
            fixture->SetFriction(0.02f);
            fixture->SetRestitution(0.15f);
            fixture->SetUserData(&userData_);
            fixture->SetFilterData(ParticleFilter(kind_));
            body->ResetMassData();
            return body;
        }

        const FluidMaterial& m = material();
        def.type = b2_sphBody;
        def.allowSleep = kind_.state == State::gas;
        b2Body* body = world.CreateBody(&def);
        b2FluidShape shape;
        shape.m_radius = m.radius;
        b2FixtureDef fixtureDef;
        fixtureDef.shape = &shape;
        fixtureDef.friction = 0.2f;
        fixtureDef.density = m.restDensity;
        b2Fixture* fixture = body->CreateFixture(&fixtureDef);
        fixture->SetRestitution(m.restitution);
        fixture->SetUserData(&userData_);
        fixture->SetFilterData(ParticleFilter(kind_));
        b2SphData data;
        data.restDensity = m.restDensity;
        data.stiffness = m.stiffness;
        data.viscosity = m.viscosity;
        data.emitterData = this;
        data.source = this;
        body->SetSphData(data);
        body->ResetMassData();
        return body;
    }

    void recycleOldest(Rand15& rand) {
        b2Body* body = particles_.front();
        particles_.pop_front();
        particles_.push_back(body);

        const float32 angle = kind_.state == State::solid
                                  ? static_cast<float32>(rand.next() % 360) * 0.017453292f
                                  : 0.0f;
        const b2Vec2 position = kind_.state == State::liquid ? emissionPoint(rand) : position_;
        const b2BodyType type = body->GetType();
        body->SetTransform(position, angle);
        body->SetType(b2_staticBody);
        body->SetActive(false);
        body->SetType(type);
        body->SetActive(true);
        if (type == b2_sphBody) {
            body->GetFixtureList()->SetDensity(material().restDensity);
            b2SphData data = *body->GetSphData();
            data.pressure = 0.0f;
            data.flags = 0;
            body->SetSphData(data);
        }
    }

    Kind kind_;
    b2Vec2 position_;
    int capacity_;
    std::deque<b2Body*> particles_;
    ParticleUserData userData_;
    // The solids' per-body record, laid out like a fluid record.
    b2SphData record_;
};

// Counts the listener calls; a particle that touches the drain below the floor is lost.
class CountingListener : public b2ContactListener {
  public:
    void BeginContact(b2Contact* contact) override {
        ++begins;
        if (contact->GetFixtureA() == drain || contact->GetFixtureB() == drain) {
            ++drained;
        }
    }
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

b2Fixture* AddBox(b2World& world, const b2Vec2& center, float32 hx, float32 hy,
                  float32 angle = 0.0f, bool sensor = false) {
    b2BodyDef def;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, center, angle);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.isSensor = sensor;
    return body->CreateFixture(&fixture);
}

void AddPeg(b2World& world, const b2Vec2& center) {
    b2BodyDef def;
    def.position = center;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = 0.04f;
    body->CreateFixture(&shape, 0.0f);
}

// Floor, walls and ceiling around one screen; the drain lies under the floor.
b2Fixture* AddEnclosure(b2World& world) {
    const float32 w = k_levelWidth;
    const float32 h = k_levelHeight;
    AddBox(world, b2Vec2(0.5f * w, -0.05f), 0.5f * w + 0.1f, 0.05f);     // floor
    AddBox(world, b2Vec2(0.5f * w, h + 0.05f), 0.5f * w + 0.1f, 0.05f);  // ceiling
    AddBox(world, b2Vec2(-0.05f, 0.5f * h), 0.05f, 0.5f * h + 0.1f);     // walls
    AddBox(world, b2Vec2(w + 0.05f, 0.5f * h), 0.05f, 0.5f * h + 0.1f);
    return AddBox(world, b2Vec2(0.5f * w, -0.5f), 0.5f * w + 0.5f, 0.3f, 0.0f, true);
}

// The test level: tilted shelves that lead the streams down, pegs that split them, a basin that
// collects them, an input sensor on the way and a target sensor in the basin.
b2Fixture* BuildTestLevel(b2World& world) {
    b2Fixture* drain = AddEnclosure(world);
    AddBox(world, b2Vec2(1.6f, 3.3f), 1.1f, 0.03f, -0.25f);
    AddBox(world, b2Vec2(3.9f, 2.5f), 1.1f, 0.03f, 0.25f);
    AddBox(world, b2Vec2(4.9f, 3.6f), 0.8f, 0.03f, -0.2f);
    AddBox(world, b2Vec2(2.2f, 0.35f), 0.03f, 0.35f);  // basin sides
    AddBox(world, b2Vec2(4.2f, 0.35f), 0.03f, 0.35f);
    AddBox(world, b2Vec2(3.2f, 0.1f), 0.97f, 0.03f);  // basin bottom, above the floor
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 6; ++column) {
            AddPeg(world, b2Vec2(0.6f + 0.9f * column + 0.45f * (row % 2), 1.2f + 0.3f * row));
        }
    }
    AddBox(world, b2Vec2(1.0f, 2.2f), 0.4f, 0.2f, 0.0f, true);  // input sensor
    AddBox(world, b2Vec2(3.2f, 0.4f), 0.6f, 0.2f, 0.0f, true);  // target sensor
    return drain;
}

// A well 0.3 m wide on the floor.
b2Fixture* BuildWell(b2World& world) {
    b2Fixture* drain = AddEnclosure(world);
    AddBox(world, b2Vec2(1.0f, 0.75f), 0.03f, 0.75f);
    AddBox(world, b2Vec2(1.36f, 0.75f), 0.03f, 0.75f);
    return drain;
}

struct TapPlacement {
    Kind kind;
    b2Vec2 position;
};

enum class Scene {
    level,    // the test level, filled by its taps
    well,     // a settled well of liquid
    pyramid,  // a pyramid of boxes at rest
    circles,  // circles dropped into a box
};

// Scenes whose load is their settling: measured from their first step on.
bool MeasuredFromStart(Scene scene) {
    return scene == Scene::pyramid || scene == Scene::circles;
}

struct Scenario {
    std::string name;
    std::vector<TapPlacement> taps;
    // What stands in the world instead of the test level and its taps.
    Scene scene = Scene::level;
};

// The gap the solver leaves between resting boxes: both skins less the linear slop.
constexpr float32 k_restGap = 2.0f * b2_polygonRadius - b2_linearSlop;

b2Body* AddDynamicBox(b2World& world, const b2Vec2& center, float32 halfSize) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = center;
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(halfSize, halfSize);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1.0f;
    fixture.friction = 0.6f;
    body->CreateFixture(&fixture);
    return body;
}

// A wide static ground whose top is y = 0.
void AddGround(b2World& world) {
    AddBox(world, b2Vec2(0.0f, -1.0f), 40.0f, 1.0f);
}

// Rows of boxes of the given size, each row one box shorter than the one below and centred on
// it, every box at its rest height. Returns the boxes, the top one last.
std::vector<b2Body*> BuildPyramid(b2World& world, int rows, float32 size) {
    AddGround(world);
    std::vector<b2Body*> boxes;
    for (int row = 0; row < rows; ++row) {
        const int count = rows - row;
        for (int i = 0; i < count; ++i) {
            const float32 x =
                (static_cast<float32>(i) - 0.5f * static_cast<float32>(count - 1)) * size;
            const float32 y =
                0.5f * size + k_restGap + static_cast<float32>(row) * (size + k_restGap);
            boxes.push_back(AddDynamicBox(world, b2Vec2(x, y), 0.5f * size));
        }
    }
    return boxes;
}

constexpr float32 k_circleBoxHalfWidth = 2.0f;

// A box 4 m wide inside, its floor's top at y = 0, with walls high enough for the whole pile.
// Above it, 1,000 circles of 0.1 m radius in rows of 16, 0.25 m apart, each shifted sideways a
// little at random so that the columns do not stack straight.
void BuildFallingCircles(b2World& world, Rand15& rand) {
    constexpr float32 k_wallHeight = 20.0f;
    constexpr float32 k_wallHalfThickness = 0.25f;
    AddGround(world);
    for (const float32 side : {-1.0f, 1.0f}) {
        AddBox(world,
               b2Vec2(side * (k_circleBoxHalfWidth + k_wallHalfThickness), 0.5f * k_wallHeight),
               k_wallHalfThickness, 0.5f * k_wallHeight);
    }

    constexpr int k_circles = 1000;
    constexpr int k_perRow = 16;
    constexpr float32 k_spacing = 0.25f;
    b2CircleShape shape;
    shape.m_radius = 0.1f;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1.0f;
    fixture.friction = 0.6f;
    for (int i = 0; i < k_circles; ++i) {
        const float32 jitter = (rand.next() / 32767.0f - 0.5f) * 0.04f;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(-k_circleBoxHalfWidth +
                             k_spacing * (static_cast<float32>(i % k_perRow) + 0.5f) + jitter,
                         0.5f + k_spacing * static_cast<float32>(i / k_perRow));
        world.CreateBody(&def)->CreateFixture(&fixture);
    }
}

// Liquid and solid taps pour onto the first shelf; gas taps sit low on the right. Taps of one
// state stand a few centimetres apart, so their streams overlap.
b2Vec2 TapPosition(const Kind& kind) {
    const float32 offset = 0.04f * static_cast<float32>(kind.colour - 1);
    switch (kind.state) {
        case State::liquid:
            return b2Vec2(0.9f + offset, 4.4f);
        case State::gas:
            return b2Vec2(5.3f + offset, 0.6f);
        case State::solid:
            return b2Vec2(1.5f + offset, 4.4f);
    }
    return b2Vec2();
}

std::vector<Scenario> Scenarios() {
    const auto taps = [](const std::vector<Kind>& kinds) {
        std::vector<TapPlacement> result;
        for (const Kind& kind : kinds) {
            result.push_back({kind, TapPosition(kind)});
        }
        return result;
    };
    std::vector<Kind> everyKind;
    for (State state : {State::liquid, State::gas, State::solid}) {
        for (int colour = 1; colour <= 7; ++colour) {
            everyKind.push_back({state, colour});
        }
    }
    const std::vector<Kind> busy = {{State::liquid, 1}, {State::liquid, 2}, {State::liquid, 4},
                                    {State::gas, 3},    {State::gas, 6},    {State::solid, 5}};
    return {
        {"B1", taps({{State::liquid, 1}})},
        {"B2", taps(busy)},
        {"B3", taps(everyKind)},
        {"B4", {}, Scene::well},
        {"B5", {}, Scene::pyramid},
        {"B6", {}, Scene::circles},
    };
}

struct Passes {
    int wellParticles;
    int particlesPerKind;
    // Steps before the measurement once the queues are full (or the well is filled), so that
    // the streams and the engine's buffers reach their steady state.
    int settleSteps;
    int measuredSteps;
};

constexpr Passes k_fullPass{200, k_particlesPerKind, 1200, 600};
constexpr Passes k_shortPass{200, 10, 60, 30};
constexpr Passes k_profilePass{200, 60, 120, 60};

struct Result {
    std::string name;
    int bodies = 0;
    int steps = 0;
    double medianMs = 0.0;
    double p95Ms = 0.0;
    double maxMs = 0.0;
    double contacts = 0.0;
    double pairs = 0.0;
    double islands = 0.0;
    double tois = 0.0;
    double callbacks = 0.0;
    std::uint64_t heapCalls = 0;
    int nonFinite = 0;
    int lost = 0;
    std::uint64_t hash = 0;
};

bool Finite(const b2Body* body) {
    return body->GetPosition().IsValid() && b2IsValid(body->GetAngle()) &&
           body->GetLinearVelocity().IsValid() && b2IsValid(body->GetAngularVelocity());
}

// A body that left the scene's enclosure: the level's screen, or the circles' box. The pyramid
// has no walls.
bool Escaped(Scene scene, const b2Body* body) {
    const b2Vec2 p = body->GetPosition();
    switch (scene) {
        case Scene::level:
        case Scene::well:
            return p.x < 0.0f || p.x > k_levelWidth || p.y < 0.0f || p.y > k_levelHeight;
        case Scene::circles:
            return std::abs(p.x) > k_circleBoxHalfWidth || p.y < 0.0f;
        case Scene::pyramid:
            break;
    }
    return false;
}

std::uint64_t HashPositions(b2World& world) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        for (float32 value : {b->GetPosition().x, b->GetPosition().y, b->GetAngle()}) {
            std::uint32_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            hash = (hash ^ bits) * 1099511628211ull;
        }
    }
    return hash;
}

// The CPU time of this thread so far.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// Requests of this thread that the general allocator served from its cache; the others reach
// malloc.
std::uint64_t CachedHeapCalls() {
    const vantrel::memory::ThreadCache* cache =
        vantrel::memory::NedPool::instance().existingCacheOfCaller();
    return cache != nullptr ? cache->hits() : 0;
}

std::uint64_t SystemHeapCalls() {
    return heap_count::systemCalls.load();
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * values.size()));
    return values[std::min(values.size() - 1, rank > 0 ? rank - 1 : 0)];
}

class ScenarioRun {
  public:
    ScenarioRun(const Scenario& scenario, const Passes& passes)
        : scenario_(scenario), passes_(passes), world_(k_gravity) {
        world_.SetAutoClearForces(true);
        world_.SetContactListener(&listener_);
        switch (scenario.scene) {
            case Scene::level:
                listener_.drain = BuildTestLevel(world_);
                for (const TapPlacement& placement : scenario.taps) {
                    taps_.emplace_back(placement.kind, placement.position, passes.particlesPerKind);
                }
                break;
            case Scene::well:
                listener_.drain = BuildWell(world_);
                fillWell();
                break;
            case Scene::pyramid:
                BuildPyramid(world_, 40, 1.0f);
                break;
            case Scene::circles:
                BuildFallingCircles(world_, rand_);
                break;
        }
    }

    // With trace set, prints one line per measured step: its time, live contacts, new pairs and
    // time-of-impact events.
    Result run(bool trace) {
        while (!allTapsFull()) {
            beforeStep();
            world_.Step(k_dt, k_velocityIterations, k_positionIterations);
            afterStep();
        }
        const int settleSteps = MeasuredFromStart(scenario_.scene) ? 0 : passes_.settleSteps;
        for (int i = 0; i < settleSteps; ++i) {
            beforeStep();
            world_.Step(k_dt, k_velocityIterations, k_positionIterations);
            afterStep();
        }

        std::vector<double> times;
        times.reserve(passes_.measuredSteps);
        Result result;
        result.name = scenario_.name;
        const std::uint64_t callsBefore = listener_.calls();
        for (int i = 0; i < passes_.measuredSteps; ++i) {
            beforeStep();

            const std::uint64_t cachedBefore = CachedHeapCalls();
            const std::uint64_t systemBefore = SystemHeapCalls();
            heap_count::counting = true;
            const double start = ThreadMilliseconds();
            world_.Step(k_dt, k_velocityIterations, k_positionIterations);
            const double end = ThreadMilliseconds();
            heap_count::counting = false;
            result.heapCalls +=
                (CachedHeapCalls() - cachedBefore) + (SystemHeapCalls() - systemBefore);

            times.push_back(end - start);
            const b2StepStatistics& statistics = world_.GetStepStatistics();
            result.contacts += world_.GetContactCount();
            result.pairs += statistics.pairCount;
            result.islands += statistics.islandCount;
            result.tois += statistics.toiEventCount;
            if (trace) {
                std::printf("%s step %4d %9.3f ms %6d contacts %6d pairs %4d toi\n",
                            scenario_.name.c_str(), i, times.back(), world_.GetContactCount(),
                            statistics.pairCount, statistics.toiEventCount);
            }
            afterStep();
        }

        const double steps = passes_.measuredSteps;
        result.bodies = world_.GetBodyCount();
        result.steps = passes_.measuredSteps;
        result.medianMs = Percentile(times, 0.5);
        result.p95Ms = Percentile(times, 0.95);
        result.maxMs = *std::max_element(times.begin(), times.end());
        result.contacts /= steps;
        result.pairs /= steps;
        result.islands /= steps;
        result.tois /= steps;
        result.callbacks = static_cast<double>(listener_.calls() - callsBefore) / steps;
        result.nonFinite = nonFinite_;
        result.lost = static_cast<int>(std::max<std::uint64_t>(lost_.size(), listener_.drained));
        result.hash = HashPositions(world_);
        return result;
    }

  private:
    // A block of liquid 10 particles wide dropped into the well.
    void fillWell() {
        taps_.emplace_back(Kind{State::liquid, 1}, b2Vec2(), passes_.wellParticles);
        Tap& well = taps_.back();
        for (int i = 0; i < passes_.wellParticles; ++i) {
            well.placeAt(world_, rand_,
                         b2Vec2(1.06f + 0.026f * (i % 10), 0.03f + 0.026f * (i / 10)));
        }
    }

    bool allTapsFull() const {
        return std::all_of(taps_.begin(), taps_.end(), [](const Tap& tap) { return tap.full(); });
    }

    // What the level does before a step: the taps emit.
    void beforeStep() {
        if (scenario_.scene == Scene::well || step_ % k_emissionPeriod != 0) {
            return;
        }
        for (Tap& tap : taps_) {
            tap.emit(world_, rand_);
        }
    }

    // What the level does after a step: the gas lift, and here the checks.
    void afterStep() {
        for (Tap& tap : taps_) {
            tap.applyGasLift(world_);
        }
        for (const b2Body* body = world_.GetBodyList(); body; body = body->GetNext()) {
            if (body->GetType() == b2_staticBody) {
                continue;
            }
            if (!Finite(body)) {
                ++nonFinite_;
            } else if (Escaped(scenario_.scene, body)) {
                lost_.insert(body);
            }
        }
        ++step_;
    }

    const Scenario& scenario_;
    const Passes& passes_;
    b2World world_;
    CountingListener listener_;
    Rand15 rand_;
    std::deque<Tap> taps_;
    int step_ = 0;
    int nonFinite_ = 0;
    std::set<const b2Body*> lost_;
};

void PrintTable(const std::vector<Result>& results) {
    std::printf("%-4s %6s %5s %9s %9s %9s %7s %7s %9s %8s %8s %6s %9s %6s %6s %5s %16s\n", "run",
                "bodies", "steps", "median_ms", "p95_ms", "max_ms", "p95/med", "max/med",
                "contacts", "bp_pairs", "islands", "toi", "callbacks", "heap", "nonfin", "lost",
                "hash");
    for (const Result& r : results) {
#if PHYSICS_BENCHMARK_WRAPS_MALLOC
        const std::string heap = std::to_string(r.heapCalls);
#else
        const std::string heap = "-";
#endif
        std::printf(
            "%-4s %6d %5d %9.3f %9.3f %9.3f %7.2f %7.2f %9.1f %8.1f %8.1f %6.2f %9.1f %6s "
            "%6d %5d %016llx\n",
            r.name.c_str(), r.bodies, r.steps, r.medianMs, r.p95Ms, r.maxMs, r.p95Ms / r.medianMs,
            r.maxMs / r.medianMs, r.contacts, r.pairs, r.islands, r.tois, r.callbacks, heap.c_str(),
            r.nonFinite, r.lost, static_cast<unsigned long long>(r.hash));
    }
}

// Pours: liquid from a tap into an open container, then 20 s of settling. Each row tells whether
// the liquid stays in (no particle leaves the container) and comes to rest.
struct Pour {
    std::string name;
    int particles;
    int perEmission;     // particles a tap emission makes
    int period;          // steps between emissions
    float32 innerWidth;  // the container's inside
    float32 wallHeight;
    float32 tapWidth;   // particles leave at random across it
    float32 tapHeight;  // above the container floor
};

// The fluid must stay below this speed once the tap has stopped...
constexpr float32 k_pourSpeedLimit = 5.0f;
// ... and its rms speed must fall below this within the settling time.
constexpr float32 k_restSpeed = 0.05f;
constexpr int k_settleSteps = 1200;  // 20 s

std::vector<Pour> Pours(const Passes& passes) {
    // P1-P3: a tap 0.3 m wide, two particles a step, into a container 3 m high. The tap stands
    // 1.2 m above the floor, so a particle falls at most 4.9 m/s. 1,000 particles at rest stand
    // 1.8 m high in a container 1 m wide, so the 2,800 of a basin get one 2 m wide.
    // W1: the game's tap (one particle every 17 steps) over a well 0.4 m wide.
    std::vector<Pour> pours = {
        {"P1", 200, 2, 1, 1.0f, 3.0f, 0.3f, 1.2f},
        {"P2", 1000, 2, 1, 1.0f, 3.0f, 0.3f, 1.2f},
        {"P3", 2800, 2, 1, 2.0f, 3.0f, 0.3f, 1.2f},
        {"W1", 200, 1, k_emissionPeriod, 0.4f, 1.5f, 0.001f, 1.2f},
    };
    if (&passes == &k_shortPass) {
        pours = {{"P1", 20, 2, 1, 1.0f, 3.0f, 0.3f, 1.2f}};
    } else if (&passes == &k_profilePass) {
        pours.clear();
    }
    return pours;
}

struct PourResult {
    std::string name;
    int particles = 0;
    float32 pourSeconds = 0.0f;
    int lost = 0;
    int nonFinite = 0;
    float32 peakSpeed = 0.0f;      // while pouring
    float32 maxSpeedAfter = 0.0f;  // after the tap stopped
    float32 finalRms = 0.0f;       // at the end of the settling time
    float32 restSeconds = -1.0f;   // after the tap stopped, until the rms speed stays low
    double medianMs = 0.0;
    double p95Ms = 0.0;
    double maxMs = 0.0;

    bool sound() const {
        return lost == 0 && nonFinite == 0 && maxSpeedAfter < k_pourSpeedLimit &&
               finalRms < k_restSpeed;
    }
};

class PourRun {
  public:
    PourRun(const Pour& pour, int settleSteps)
        : pour_(pour), settleSteps_(settleSteps), world_(k_gravity) {
        world_.SetAutoClearForces(true);
        world_.SetContactListener(&listener_);
        listener_.drain = AddEnclosure(world_);
        const float32 wall = 0.03f;
        const float32 half = 0.5f * pour.innerWidth;
        left_ = k_centre - half;
        right_ = k_centre + half;
        AddBox(world_, b2Vec2(left_ - wall, 0.5f * pour.wallHeight), wall, 0.5f * pour.wallHeight);
        AddBox(world_, b2Vec2(right_ + wall, 0.5f * pour.wallHeight), wall, 0.5f * pour.wallHeight);
        tap_.emplace_back(Kind{State::liquid, 1}, b2Vec2(k_centre, pour.tapHeight), pour.particles);
    }

    PourResult run() {
        PourResult result;
        result.name = pour_.name;
        result.particles = pour_.particles;
        std::vector<double> times;
        int step = 0;
        for (; emitted_ < pour_.particles; ++step) {
            if (step % pour_.period == 0) {
                emit();
            }
            times.push_back(timedStep());
            result.peakSpeed = std::max(result.peakSpeed, check(nullptr));
        }
        result.pourSeconds = step * k_dt;
        for (int i = 0; i < settleSteps_; ++i) {
            times.push_back(timedStep());
            float32 rms = 0.0f;
            result.maxSpeedAfter = std::max(result.maxSpeedAfter, check(&rms));
            if (rms >= k_restSpeed) {
                result.restSeconds = -1.0f;
            } else if (result.restSeconds < 0.0f) {
                result.restSeconds = i * k_dt;
            }
            result.finalRms = rms;
        }
        result.lost = static_cast<int>(lost_.size());
        result.nonFinite = nonFinite_;
        result.medianMs = Percentile(times, 0.5);
        result.p95Ms = Percentile(times, 0.95);
        result.maxMs = *std::max_element(times.begin(), times.end());
        return result;
    }

  private:
    static constexpr float32 k_centre = 0.5f * k_levelWidth;

    void emit() {
        Tap& tap = tap_.front();
        for (int i = 0; i < pour_.perEmission && emitted_ < pour_.particles; ++i, ++emitted_) {
            const float32 dx = (rand_.next() / 32767.0f - 0.5f) * pour_.tapWidth;
            tap.placeAt(world_, rand_, b2Vec2(k_centre + dx, pour_.tapHeight));
        }
    }

    double timedStep() {
        const double start = ThreadMilliseconds();
        world_.Step(k_dt, k_velocityIterations, k_positionIterations);
        return ThreadMilliseconds() - start;
    }

    // Marks particles that left the container; returns the largest speed, and the rms speed.
    float32 check(float32* rms) {
        float32 maxSpeed = 0.0f;
        float32 sumSquares = 0.0f;
        int count = 0;
        for (const b2Body* body = world_.GetBodyList(); body; body = body->GetNext()) {
            if (body->GetType() != b2_sphBody) {
                continue;
            }
            if (!Finite(body)) {
                ++nonFinite_;
                continue;
            }
            const b2Vec2 p = body->GetPosition();
            if (p.x < left_ || p.x > right_ || p.y < 0.0f) {
                lost_.insert(body);
            }
            const float32 speedSquared = body->GetLinearVelocity().LengthSquared();
            maxSpeed = std::max(maxSpeed, std::sqrt(speedSquared));
            sumSquares += speedSquared;
            ++count;
        }
        if (rms != nullptr) {
            *rms = count > 0 ? std::sqrt(sumSquares / count) : 0.0f;
        }
        return maxSpeed;
    }

    const Pour& pour_;
    int settleSteps_;
    b2World world_;
    CountingListener listener_;
    Rand15 rand_;
    std::deque<Tap> tap_;
    float32 left_ = 0.0f;
    float32 right_ = 0.0f;
    int emitted_ = 0;
    int nonFinite_ = 0;
    std::set<const b2Body*> lost_;
};

void PrintPourTable(const std::vector<PourResult>& results) {
    std::printf("\npours, then 20 s of settling\n");
    std::printf("%-4s %9s %7s %5s %6s %8s %11s %9s %7s %9s %9s %9s %7s %7s\n", "pour", "particles",
                "pour_s", "lost", "nonfin", "peak_v", "max_v_after", "final_rms", "rest_s",
                "median_ms", "p95_ms", "max_ms", "p95/med", "max/med");
    for (const PourResult& r : results) {
        std::printf(
            "%-4s %9d %7.2f %5d %6d %8.3f %11.3f %9.4f %7.2f %9.3f %9.3f %9.3f %7.2f %7.2f\n",
            r.name.c_str(), r.particles, r.pourSeconds, r.lost, r.nonFinite, r.peakSpeed,
            r.maxSpeedAfter, r.finalRms, r.restSeconds, r.medianMs, r.p95Ms, r.maxMs,
            r.p95Ms / r.medianMs, r.maxMs / r.medianMs);
    }
}

struct StackingCase {
    const char* name;
    int velocityIterations;
    int positionIterations;
    // A pyramid of rows, or a single column of rows boxes.
    bool pyramid;
    int rows;
    float32 size;
};

struct StackingResult {
    float32 restTop = 0.0f;
    float32 lowestTop = 0.0f;
    float32 highestTop = 0.0f;
    float32 tiltDegrees = 0.0f;  // largest tilt of the top box
    float32 shift = 0.0f;        // largest sideways shift of the top box
    double energyRise = 0.0;     // largest rise of the energy above its value after 1 s
    bool standing = true;        // the top box stayed within half its size of its place
};

double Energy(const std::vector<b2Body*>& boxes) {
    double energy = 0.0;
    for (const b2Body* b : boxes) {
        const double w = b->GetAngularVelocity();
        energy += 0.5 * b->GetMass() * b->GetLinearVelocity().LengthSquared() +
                  0.5 * b->GetInertia() * w * w -
                  b->GetMass() * k_gravity.y * b->GetWorldCenter().y;
    }
    return energy;
}

StackingResult RunStacking(const StackingCase& c, float32 seconds) {
    b2World world(k_gravity);
    world.SetAutoClearForces(true);
    std::vector<b2Body*> boxes;
    if (c.pyramid) {
        boxes = BuildPyramid(world, c.rows, c.size);
    } else {
        AddGround(world);
        for (int i = 0; i < c.rows; ++i) {
            boxes.push_back(AddDynamicBox(
                world, b2Vec2(0.0f, 0.5f * c.size + k_restGap + i * (c.size + k_restGap)),
                0.5f * c.size));
        }
    }
    const b2Body* top = boxes.back();
    StackingResult result;
    result.restTop = top->GetPosition().y;
    result.lowestTop = result.highestTop = result.restTop;
    const float32 x0 = top->GetPosition().x;

    const int steps = static_cast<int>(std::lround(seconds / k_dt));
    const int settled = static_cast<int>(std::lround(1.0f / k_dt));
    double settledEnergy = 0.0;
    for (int i = 1; i <= steps; ++i) {
        world.Step(k_dt, c.velocityIterations, c.positionIterations);
        const float32 y = top->GetPosition().y;
        result.lowestTop = std::min(result.lowestTop, y);
        result.highestTop = std::max(result.highestTop, y);
        result.tiltDegrees = std::max(result.tiltDegrees, std::abs(top->GetAngle()) * 57.29578f);
        result.shift = std::max(result.shift, std::abs(top->GetPosition().x - x0));
        if (i == settled) {
            settledEnergy = Energy(boxes);
        } else if (i > settled) {
            result.energyRise = std::max(result.energyRise, Energy(boxes) - settledEnergy);
        }
    }
    result.standing = std::abs(top->GetPosition().x - x0) < 0.5f * c.size &&
                      std::abs(top->GetPosition().y - result.restTop) < 0.5f * c.size;
    return result;
}

void PrintStackingTable() {
    constexpr float32 k_seconds = 60.0f;
    const StackingCase cases[] = {
        {"P40", 8, 3, true, 40, 1.0f},  {"P40", 3, 3, true, 40, 1.0f},
        {"S10", 3, 3, false, 10, 0.5f}, {"S15", 8, 3, false, 15, 0.5f},
        {"S15", 3, 3, false, 15, 0.5f},
    };
    std::printf("\nstacking, %.0f s each: the top box against its rest height\n", k_seconds);
    std::printf("%-4s %5s %8s %8s %8s %9s %9s %9s %12s %8s\n", "run", "iters", "rest_m", "low_m",
                "high_m", "drift_m", "tilt_deg", "shift_m", "energy_up_J", "standing");
    for (const StackingCase& c : cases) {
        const StackingResult r = RunStacking(c, k_seconds);
        const float32 drift = std::max(r.highestTop - r.restTop, r.restTop - r.lowestTop);
        std::printf("%-4s %2d/%-2d %8.3f %8.3f %8.3f %9.3f %9.3f %9.3f %12.4f %8s\n", c.name,
                    c.velocityIterations, c.positionIterations, r.restTop, r.lowestTop,
                    r.highestTop, drift, r.tiltDegrees, r.shift, r.energyRise,
                    r.standing ? "yes" : "no");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Passes* passes = &k_fullPass;
    const char* only = nullptr;
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0) {
            passes = &k_shortPass;
        } else if (std::strcmp(argv[i], "--profile") == 0) {
            passes = &k_profilePass;
        } else if (std::strcmp(argv[i], "--trace") == 0) {
            trace = true;
        } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
            only = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: physics_benchmark [--short | --profile] [--trace] "
                         "[--only B1..B6 | P1..P3 | W1]\n");
            return 2;
        }
    }

    std::vector<Result> results;
    for (const Scenario& scenario : Scenarios()) {
        if (only == nullptr || scenario.name == only) {
            results.push_back(ScenarioRun(scenario, *passes).run(trace));
        }
    }
    PrintTable(results);
    if (passes == &k_fullPass && only == nullptr) {
        std::printf("targets: B2 median %.3f ms (< 1.5 ms), B3 p95 %.3f ms (< 8 ms)\n",
                    results[1].medianMs, results[2].p95Ms);
        PrintStackingTable();
    }

    std::vector<PourResult> pours;
    for (const Pour& pour : Pours(*passes)) {
        if (only == nullptr || pour.name == only) {
            pours.push_back(PourRun(pour, passes == &k_shortPass ? 60 : k_settleSteps).run());
        }
    }
    if (!pours.empty()) {
        PrintPourTable(pours);
    }

    const bool sound = std::all_of(results.begin(), results.end(),
                                   [](const Result& r) { return r.nonFinite == 0 && r.lost == 0; });
    // A short pour has no time to settle: there only the lost and non-finite counts matter.
    const bool poursSound = std::all_of(pours.begin(), pours.end(), [&](const PourResult& r) {
        return passes == &k_shortPass ? r.lost == 0 && r.nonFinite == 0 : r.sound();
    });
    return sound && poursSound ? 0 : 1;
}
