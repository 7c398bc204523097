#pragma once

#include <poll.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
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

// What one shard plays: it prints its wins and its tally line, and returns its exit status.
using ShardWork = std::function<int(const SweepShard&)>;

// A shard playing in a child process, its standard output the read end `pipe`.
struct ShardProcess {
    pid_t child = -1;
    int pipe = -1;
};

// Forks a child that plays the shard and never returns; in the child, `inherited` (descriptors
// of this process, such as the pipes of the shards started before) are closed, the stop signals
// are let through, and the kernel kills the child when the calling thread ends (so when this
// process dies, however it dies). Throws std::system_error naming the call that failed.
ShardProcess startShard(const SweepShard& shard, const ShardWork& work,
                        std::span<const int> inherited);

// The calls that start a shard and wait for the shards' output, passed in so that a test can
// make them fail.
struct ShardCalls {
    std::function<ShardProcess(const SweepShard&, const ShardWork&, std::span<const int>)> start =
        startShard;
    std::function<int(pollfd*, nfds_t, int)> poll = ::poll;
};

// Plays a search in `count` child processes, shard i in the i-th, each through `sweepShard`,
// so that they play at once. Their wins are copied here whole, each as soon as it is printed;
// then comes the shards' sum. The exit status: 2 when a shard failed, else 1 when a win was
// found, else 0. When a shard cannot be started or their output cannot be waited for, the
// shards already started are stopped, a line on standard error names the call that failed, and
// the status is 2. On INT, TERM or HUP the shards are stopped and reaped, then the signal is
// let through to end this process as it asks (the status is 2 should the process live on).
int sweepInShards(std::size_t count, const ShardWork& sweepShard, const ShardCalls& calls = {});

}  // namespace quillmere::workbench
