// Times b2World::Step alone on the scenes of physics_scenes (the game's particle sources on a
// static test level, a well of liquid, a pyramid of boxes, falling circles). Prints one table
// row per scenario, B1 to B6.
// Columns: step time (median, 95th percentile, maximum; the thread's CPU time, so that on a
// shared machine the time spent waiting for a core is left out); the 95th percentile and the
// maximum over the median, which show how even the steps are; per-step means of live contacts,
// new broad-phase pairs, islands, time-of-impact events and listener calls; heap calls during the
// measured steps; non-finite bodies; particles that left the level; a hash of the final poses
// (the tests pin the short pass's).
// The full run then prints the stacking table: resting scenes stepped for 60 s, with the top
// box's height against its rest height (every contact at the solver's target: the two skins of
// 0.01 less the linear slop of 0.005), the top's tilt and sideways shift, and the largest rise of
// the scene's energy (kinetic plus potential) above its value after the first second.
// Then the pour table: liquid from the game's liquid sources poured into a container until the
// pour ends, then 20 s more (P1-P3: 200, 1,000 and 2,800 particles, two a step; W1: a tap's 200
// into a narrow well), with particles that left the container, the peak speed while pouring,
// the largest speed afterwards, the rms speed at the end, when the rms speed last fell below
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
// pour lost a particle, ran faster than 5 m/s after the pour ended or did not come to rest.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2World.h"
#include "actors/make_source.h"
#include "actors/particle_art.h"
#include "actors/removal_set.h"
#include "actors/source.h"
#include "common/ned_pool.h"
#include "math/random.h"
#include "physics_scenes/counting_listener.h"
#include "physics_scenes/physics_scene.h"
#include "physics_scenes/scene_geometry.h"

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

// With trace set, prints one line per measured step: its time, live contacts, new pairs and
// time-of-impact events.
Result Measure(const Scenario& scenario, const Passes& passes, bool trace) {
    SceneRun run(scenario, passes);
    run.Prepare();
    b2World& world = run.World();

    std::vector<double> times;
    times.reserve(passes.measuredSteps);
    Result result;
    result.name = scenario.name;
    const std::uint64_t callsBefore = run.ListenerCalls();
    for (int i = 0; i < passes.measuredSteps; ++i) {
        const std::uint64_t cachedBefore = CachedHeapCalls();
        const std::uint64_t systemBefore = SystemHeapCalls();
        heap_count::counting = true;
        const double start = ThreadMilliseconds();
        run.StepWorld();
        const double end = ThreadMilliseconds();
        heap_count::counting = false;
        result.heapCalls += (CachedHeapCalls() - cachedBefore) + (SystemHeapCalls() - systemBefore);

        times.push_back(end - start);
        const b2StepStatistics& statistics = world.GetStepStatistics();
        result.contacts += world.GetContactCount();
        result.pairs += statistics.pairCount;
        result.islands += statistics.islandCount;
        result.tois += statistics.toiEventCount;
        if (trace) {
            std::printf("%s step %4d %9.3f ms %6d contacts %6d pairs %4d toi\n",
                        scenario.name.c_str(), i, times.back(), world.GetContactCount(),
                        statistics.pairCount, statistics.toiEventCount);
        }
        run.AfterStep();
    }

    const double steps = passes.measuredSteps;
    result.bodies = world.GetBodyCount();
    result.steps = passes.measuredSteps;
    result.medianMs = Percentile(times, 0.5);
    result.p95Ms = Percentile(times, 0.95);
    result.maxMs = *std::max_element(times.begin(), times.end());
    result.contacts /= steps;
    result.pairs /= steps;
    result.islands /= steps;
    result.tois /= steps;
    result.callbacks = static_cast<double>(run.ListenerCalls() - callsBefore) / steps;
    result.nonFinite = run.NonFinite();
    result.lost = run.Lost();
    result.hash = run.Hash();
    return result;
}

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

// Pours: liquid from the game's liquid sources into an open container, then 20 s of settling.
// Each row tells whether the liquid stays in (no particle leaves the container) and comes to rest.
struct Pour {
    std::string name;
    int particles;
    // Particles dropped before every step at random across the width, from as many sources as
    // they fill (a source keeps at most 200); k_tap: one tap's source pours them as it emits.
    int perStep;
    float32 innerWidth;  // the container's inside
    float32 wallHeight;
    float32 width;
    float32 height;  // of the pour above the container floor
};

constexpr int k_tap = 0;

// The fluid must stay below this speed once the pour has ended...
constexpr float32 k_pourSpeedLimit = 5.0f;
// ... and its rms speed must fall below this within the settling time.
constexpr float32 k_restSpeed = 0.05f;
constexpr int k_settleSteps = 1200;  // 20 s

std::vector<Pour> Pours(const Passes& passes) {
    // P1-P3: two particles a step across 0.3 m into a container 3 m high, from 1.2 m above the
    // floor, so a particle falls at most 4.9 m/s. 1,000 particles at rest stand 1.8 m high in a
    // container 1 m wide, so the 2,800 of a basin get one 2 m wide.
    // W1: a tap (one particle every 17 steps) over a well 0.4 m wide.
    std::vector<Pour> pours = {
        {"P1", 200, 2, 1.0f, 3.0f, 0.3f, 1.2f},
        {"P2", 1000, 2, 1.0f, 3.0f, 0.3f, 1.2f},
        {"P3", 2800, 2, 2.0f, 3.0f, 0.3f, 1.2f},
        {"W1", 200, k_tap, 0.4f, 1.5f, 0.0f, 1.2f},
    };
    if (&passes == &k_shortPass) {
        pours = {{"P1", 20, 2, 1.0f, 3.0f, 0.3f, 1.2f}};
    } else if (&passes == &k_profilePass) {
        pours.clear();
    }
    return pours;
}

struct PourResult {
    std::string name;
    int particles = 0;
    float32 pourSeconds = 0.0f;  // from the first particle to the last
    int lost = 0;
    int nonFinite = 0;
    float32 peakSpeed = 0.0f;      // while pouring
    float32 maxSpeedAfter = 0.0f;  // after the pour ended
    float32 finalRms = 0.0f;       // at the end of the settling time
    float32 restSeconds = -1.0f;   // after the pour ended, until the rms speed stays low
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
        vantrel::math::srand(k_randomSeed);
        world_.SetAutoClearForces(true);
        world_.SetContactListener(&listener_);
        listener_.drain = AddEnclosure(world_);
        const float32 wall = 0.03f;
        const float32 half = 0.5f * pour.innerWidth;
        left_ = k_centre - half;
        right_ = k_centre + half;
        AddBox(world_, b2Vec2(left_ - wall, 0.5f * pour.wallHeight), wall, 0.5f * pour.wallHeight);
        AddBox(world_, b2Vec2(right_ + wall, 0.5f * pour.wallHeight), wall, 0.5f * pour.wallHeight);
        if (pour.perStep == k_tap) {
            addSource().setPosition(k_centre, pour.height);
            sources_.back()->openAsTap();
        }
    }

    PourResult run() {
        PourResult result;
        result.name = pour_.name;
        result.particles = pour_.particles;
        std::vector<double> times;
        int step = 0;
        int firstStep = -1;
        for (; poured() < pour_.particles; ++step) {
            dropParticles();
            times.push_back(timedStep());
            for (const std::unique_ptr<Source>& source : sources_) {
                source->update(k_dt);
            }
            if (firstStep < 0 && poured() > 0) {
                firstStep = step;
            }
            result.peakSpeed = std::max(result.peakSpeed, check(nullptr));
        }
        result.pourSeconds = (step - firstStep) * k_dt;
        // From here on the sources are left alone: a tap would go on recycling its oldest
        // particles, and every source would take out those that reach their 75 s.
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

    Source& addSource() {
        sources_.push_back(makeSource(state_liquid, color_red, world_, removals_, art_));
        return *sources_.back();
    }

    int poured() const {
        int count = 0;
        for (const std::unique_ptr<Source>& source : sources_) {
            count += static_cast<int>(source->getParticleCount());
        }
        return count;
    }

    void dropParticles() {
        for (int i = 0; i < pour_.perStep && poured() < pour_.particles; ++i) {
            if (sources_.empty() || sources_.back()->getParticleCount() == Source::kMaxParticles) {
                addSource();
            }
            const float32 dx = (RandomFraction() - 0.5f) * pour_.width;
            sources_.back()->emit(b2Vec2(k_centre + dx, pour_.height));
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
    RemovalSet removals_;
    // Never loaded: the sources draw nothing.
    ParticleArt art_;
    std::vector<std::unique_ptr<Source>> sources_;
    float32 left_ = 0.0f;
    float32 right_ = 0.0f;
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
            results.push_back(Measure(scenario, *passes, trace));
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
