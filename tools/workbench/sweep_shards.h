#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "workbench/sweep.h"

namespace quillmere::workbench {

// What a search, or one shard of it, found and played, as its last line tells it.
struct SweepTally {
    std::string level;
    std::size_t wins = 0;
    std::size_t tries = 0;
    double played = 0.0;
    double replayed = 0.0;
    bool complete = false;
};

SweepTally tallyOf(const std::string& level, const SweepReport& report);

// "level_03.level: 1 easier win in 120 tries, 4000 s of play", then for one shard of several
// ", shard 2/4 (80 s replayed)" (counted from 1), then ", stopped by the budget" unless complete.
std::string tallyLine(const SweepTally& tally, const SweepShard& shard);

// The tally of a shard's last line; none for any other line.
std::optional<SweepTally> parseShardLine(std::string_view line);

// Plays a search in `count` child processes, shard i in the i-th, each through `sweepShard`
// (which prints its wins and its tally line, and returns its exit status), so that they play at
// once. Their wins are copied here whole, each as soon as it is printed; then comes the shards'
// sum. The exit status: 2 when a shard failed, else 1 when a win was found, else 0.
int sweepInShards(std::size_t count, const std::function<int(const SweepShard&)>& sweepShard);

}  // namespace quillmere::workbench
