#include "physics_scenes/physics_scene.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>

// Names the scenario a failing case ran.
void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

namespace {

// Each scene's final poses after the benchmark's short pass, as `physics_benchmark --short`
// prints them in its hash column. They hold the step's results bit for bit: a change to the
// engine or to the game's particle sources that moves any body by one bit fails here.
const std::map<std::string, std::uint64_t> kPinnedHashes = {
    {"B1", 0x3434d8551c4e5e05}, {"B2", 0xfccb545bd59aea0e}, {"B3", 0xc1ed2d2cf638102e},
    {"B4", 0x065deb1850a07fc3}, {"B5", 0x4de900b686f20e2f}, {"B6", 0xd4d29a0955cb5d96},
};

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

class PhysicsScenePinTest : public testing::TestWithParam<Scenario> {};

TEST_P(PhysicsScenePinTest, TheShortPassEndsOnThePinnedPoses) {
    const Scenario& scenario = GetParam();
    SceneRun run(scenario, k_shortPass);
    run.Prepare();
    for (int i = 0; i < k_shortPass.measuredSteps; ++i) {
        run.Step();
    }
    EXPECT_EQ(run.NonFinite(), 0);
    EXPECT_EQ(run.Lost(), 0);

    const auto pin = kPinnedHashes.find(scenario.name);
    ASSERT_NE(pin, kPinnedHashes.end()) << scenario.name << " has no pinned hash";
    EXPECT_EQ(Hex(run.Hash()), Hex(pin->second))
        << scenario.name << " no longer ends on its pinned poses. If the change means to alter "
        << "the step's results, pin the new hash (the Release build's `physics_benchmark "
        << "--short` prints it) and say in the commit why the results moved; if not, the change "
        << "altered results it should have kept.";
}

INSTANTIATE_TEST_SUITE_P(Benchmark, PhysicsScenePinTest, testing::ValuesIn(Scenarios()),
                         [](const testing::TestParamInfo<Scenario>& info) {
                             return info.param.name;
                         });

}  // namespace
