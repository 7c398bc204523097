// Runs a level headless as the game steps it, one frame of 1/60 s after another: six taps, a
// liquid, a gas and a solid tap pouring into a closed tank and three more into an open bowl from
// which particles spill, so that the 200-particle budgets fill, recycling starts and the drains
// take what leaves the level. The watched particle kind is the spilling solid's. Prints a row
// every 10 simulated seconds: live particles by state, particles outside the level rectangle
// (on their way into a drain), the waste allowance left, and the wall time per frame (mean and
// maximum over the last 10 s).
//
//   level_benchmark           120 simulated seconds (a Release build gives the figures that count)
//   level_benchmark --short   20 simulated seconds, as a check of the test suite
//
// Exits with 1 when a particle's position or velocity is not finite, or a particle has passed
// the drains around the level.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Box2D/Collision/Shapes/b2PolygonShape.h"
#include "Box2D/Dynamics/b2Body.h"
#include "actors/source.h"
#include "audio/audio_system.h"
#include "engine/resources/resource_manager.h"
#include "level/level_scene.h"
#include "platform/linux/display_mode.h"

namespace {

// 12.8 x 9.6 m, centred on the origin.
constexpr float kLevelWidth = 12.8f;
constexpr float kLevelHeight = 9.6f;
// A drain's far edge lies this far outside the level.
constexpr float kDrainReach = 1.1f;

struct Tap {
    ParticleState state;
    int colour;
    b2Vec2 position;
};

constexpr Tap kTaps[] = {
    {state_liquid, 4, {-4.5f, 3.0f}}, {state_gas, 2, {-3.0f, -3.5f}},
    {state_solid, 1, {-1.5f, 3.0f}},  {state_liquid, 1, {2.0f, 3.0f}},
    {state_gas, 6, {3.0f, -1.0f}},    {state_solid, 7, {5.5f, 3.0f}},
};

// Static boxes {centre x, centre y, half width, half height}: a closed tank on the left, an open
// bowl on the right whose right rim is low, so that the solid tap beyond it spills past.
constexpr float kWalls[][4] = {
    {-3.0f, -4.2f, 2.6f, 0.1f}, {-5.6f, 0.0f, 0.1f, 4.2f}, {-0.4f, 0.0f, 0.1f, 4.2f},
    {-3.0f, 4.2f, 2.6f, 0.1f},  {2.5f, -3.0f, 2.0f, 0.1f}, {0.5f, -1.5f, 0.1f, 1.5f},
    {4.5f, -2.5f, 0.1f, 0.5f},
};

void buildLevel(LevelScene& level) {
    b2BodyDef wallsDef;
    b2Body* walls = level.getWorld().CreateBody(&wallsDef);
    for (const auto& wall : kWalls) {
        b2PolygonShape box;
        box.SetAsBox(wall[2], wall[3], b2Vec2(wall[0], wall[1]), 0.0f);
        walls->CreateFixture(&box, 0.0f);
    }
    for (const Tap& tap : kTaps) {
        Source* source =
            level.addSource(tap.state, static_cast<ParticleColor>(tap.colour), tap.position);
        source->setEndless(true);
        source->setLastEmission(3.0f);
    }
    level.setWatchedParticle(state_solid, static_cast<ParticleColor>(7));
}

// The states the level asks for. It has no target, so it ends at its first step; this machine
// carries out the requests as the engine does at the end of each frame and then puts play back
// on top, so that the level keeps pouring.
struct States {
    States() {
        machine.root().addState(&play);
        machine.root().addState(&interface);
        machine.root().addState(&terminate);
        machine.enterRoot();
    }

    void endFrame() {
        machine.processRequests();
        while (machine.root().stackCount() > 1) {
            machine.root().popState();
        }
    }

    GameStateMachine machine;
    vantrel::fsm::GameState play{"game::play"};
    vantrel::fsm::GameState interface { "game::in_game_ui" };
    vantrel::fsm::GameState terminate{"game::terminate_level"};
};

struct Census {
    int live[kParticleStateCount] = {};
    int outside = 0;
    int escaped = 0;
    int nonFinite = 0;
};

bool finite(const b2Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

Census countParticles(LevelScene& level) {
    Census census;
    const vantrel::math::Rect& rect = level.getLevelRect();
    for (int state = 0; state < kParticleStateCount; ++state) {
        for (int colour = 1; colour <= kParticleColorCount; ++colour) {
            const Source* source = level.getSource(static_cast<ParticleColor>(colour),
                                                   static_cast<ParticleState>(state));
            source->forEachParticle([&](const b2Body* body, float) {
                ++census.live[state];
                const b2Vec2 p = body->GetPosition();
                if (!finite(p) || !finite(body->GetLinearVelocity())) {
                    ++census.nonFinite;
                    return;
                }
                const bool inside = p.x >= rect.x && p.x <= rect.x + rect.width && p.y <= rect.y &&
                                    p.y >= rect.y - rect.height;
                const bool withinDrains =
                    p.x >= rect.x - kDrainReach && p.x <= rect.x + rect.width + kDrainReach &&
                    p.y <= rect.y + kDrainReach && p.y >= rect.y - rect.height - kDrainReach;
                census.outside += inside ? 0 : 1;
                census.escaped += withinDrains ? 0 : 1;
            });
        }
    }
    return census;
}

}  // namespace

int main(int argc, char** argv) {
    const bool shortRun = argc > 1 && std::strcmp(argv[1], "--short") == 0;
    const int seconds = shortRun ? 20 : 120;

    auto resources = std::make_shared<vantrel::engine::ResourceManager>();
    vantrel::audio::AudioSystem::createInstance(resources, "no sound device for the benchmark");
    vantrel::platform::currentDisplayMode.width = 1280.0f;
    vantrel::platform::currentDisplayMode.height = 720.0f;

    States states;
    int failures = 0;
    {
        LevelScene level({-kLevelWidth / 2, kLevelHeight / 2, kLevelWidth, kLevelHeight}, resources,
                         states.machine);
        buildLevel(level);
        level.activate();

        std::printf("%6s %7s %7s %7s %8s %6s %10s %10s\n", "time s", "liquid", "gas", "solid",
                    "outside", "waste", "mean ms", "max ms");
        double sum = 0.0;
        double worst = 0.0;
        for (int frame = 1; frame <= seconds * 60; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            level.update(LevelScene::kStep);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            states.endFrame();
            sum += ms;
            worst = std::max(worst, ms);
            const Census census = countParticles(level);
            failures += census.nonFinite + census.escaped;
            if (frame % 600 == 0) {
                std::printf("%6d %7d %7d %7d %8d %6u %10.3f %10.3f\n", frame / 60,
                            census.live[state_liquid], census.live[state_gas],
                            census.live[state_solid], census.outside, level.getWasteAllowance(),
                            sum / 600.0, worst);
                sum = 0.0;
                worst = 0.0;
            }
        }
    }
    vantrel::audio::AudioSystem::destroyInstance();
    if (failures > 0) {
        std::printf("FAILED: %d particle states were not finite or had passed the drains\n",
                    failures);
        return 1;
    }
    return 0;
}
