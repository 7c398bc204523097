/*
 * Runs a sweep in forked child processes and merges what they print. sweepInShards holds back the
 * stop signals and starts each shard through calls.start. It then polls the signal descriptor and
 * every pipe, passing bytes to ShardOutput, which prints a win's lines together and keeps the
 * shard's tally line aside. Once every pipe has ended, it reaps the children, sums their tallies
 * and prints one line; it returns 2 on failure, 1 with wins and 0 otherwise. The tally line a
 * child prints must be in the format parseShardLine reads back.
 */
#include "workbench/sweep_shards.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "workbench/stop_signals.h"

namespace quillmere::workbench {

namespace {

// The only tail that parseShardLine accepts after a tally line, marking a search that did not
// finish.
constexpr std::string_view kStopped = ", stopped by the budget";

// One win prints "win" and any other count "wins", which is why parseShardLine matches only up to
// "easier win". A longer text is cut at 512 bytes.
std::string winsText(const SweepTally& tally) {
    char text[512];
    std::snprintf(text, sizeof text, "%s: %zu easier win%s in %zu tries, %.0f s of play",
                  tally.level.c_str(), tally.wins, tally.wins == 1 ? "" : "s", tally.tries,
                  tally.played);
    return text;
}

// One child's output as it comes: whole lines, a win's comment and solution kept together.
struct ShardOutput {
    int pipe = -1;
    pid_t child = -1;
    std::string partial;
    std::string win;
    std::optional<SweepTally> tally;

    // Splits the bytes into lines; a piece with no newline yet waits in partial. A tally line
    // replaces the last one and is not printed. Other lines gather in win until a "</solution>"
    // line prints them all at once, so output from different shards does not interleave inside a
    // solution.
    void take(std::string_view bytes) {
        partial += bytes;
        for (std::size_t end; (end = partial.find('\n')) != std::string::npos;) {
            const std::string line = partial.substr(0, end);
            partial.erase(0, end + 1);
            if (std::optional<SweepTally> last = parseShardLine(line)) {
                tally = std::move(last);
                continue;
            }
            win += line + '\n';
            if (line == "</solution>") {
                print(win);
            }
        }
    }

    // What is left when the shard has ended.
    void finish() {
        // Prints a last line with no newline, and any win text that no "</solution>" closed.
        win += partial;
        partial.clear();
        print(win);
    }

    void print(std::string& text) {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
        text.clear();
    }
};

// Runs the shard with its standard output into the pipe, and never returns.
[[noreturn]] void runChild(int pipe, const SweepShard& shard, const ShardWork& sweepShard) {
    // Stays 2 when dup2 fails or the work throws.
    int status = 2;
    if (dup2(pipe, STDOUT_FILENO) >= 0) {
        close(pipe);
        try {
            status = sweepShard(shard);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "quillmere_workbench: shard %zu: %s\n", shard.index + 1,
                         error.what());
        }
    }
    std::fflush(stdout);
    // _Exit skips the stdio flush, hence the fflush above. Never returning also keeps the child
    // out of the parent's stack: a copied Shards destructor would kill its siblings.
    std::_Exit(status);
}

// The child's status once it has ended; none when it cannot be waited for.
std::optional<int> reap(pid_t child) {
    int status = 0;
    pid_t waited = 0;
    // Retries a wait cut short by a signal. Any other error gives none.
    while ((waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    return waited == child ? std::optional<int>(status) : std::nullopt;
}

// Every shard's output. A shard still running when they go is stopped, so that a search that
// fails leaves no child playing unread.
struct Shards {
    explicit Shards(std::size_t count) : outputs(count) {}
    Shards(const Shards&) = delete;
    Shards& operator=(const Shards&) = delete;
    // The kill is followed by a reap, so no child is left a zombie. Reaped children have child set
    // to -1 and are skipped.
    ~Shards() {
        for (ShardOutput& output : outputs) {
            if (output.pipe >= 0) {
                close(output.pipe);
            }
            if (output.child > 0) {
                kill(output.child, SIGKILL);
                reap(output.child);
            }
        }
    }

    std::vector<ShardOutput> outputs;
};

void sayFailed(const std::string& what, const std::system_error& error) {
    std::fprintf(stderr, "quillmere_workbench: %s: %s\n", what.c_str(), error.what());
}

}  // namespace

SweepTally tallyOf(const std::string& level, const SweepReport& report) {
    return {level,         report.wins.size(), report.tries,
            report.played, report.replayed,    report.complete};
}

std::string tallyLine(const SweepTally& tally, const SweepShard& shard) {
    std::string line = winsText(tally);
    // parseShardLine needs this shard part, so a tally line is read back only when count is above
    // 1.
    if (shard.count > 1) {
        char text[96];
        std::snprintf(text, sizeof text, ", shard %zu/%zu (%.0f s replayed)", shard.index + 1,
                      shard.count, tally.replayed);
        line += text;
    }
    return line + (tally.complete ? "" : std::string(kStopped));
}

// For example, "lv: 1 easier win in 40 tries, 12 s of play, shard 2/3 (5 s replayed)" gives level
// "lv", 1 win, 40 tries, 12 s played and 5 s replayed, and counts as complete. The level ends at
// the first ':'.
std::optional<SweepTally> parseShardLine(std::string_view line) {
    const std::string text(line);
    char level[256];
    SweepTally tally;
    // "win" or "wins": the rest is read from " in ".
    const std::size_t in = text.find(" in ");
    std::size_t shard = 0;
    std::size_t count = 0;
    // %n stores the characters consumed but is not counted in sscanf's result, hence 5. The shard
    // and count read here are dropped.
    int end = 0;
    if (in == std::string::npos ||
        std::sscanf(text.c_str(), "%255[^:]: %zu easier win", level, &tally.wins) != 2 ||
        std::sscanf(text.c_str() + in,
                    " in %zu tries, %lf s of play, shard %zu/%zu (%lf s replayed)%n", &tally.tries,
                    &tally.played, &shard, &count, &tally.replayed, &end) != 5) {
        return std::nullopt;
    }
    const std::string_view rest = std::string_view(text).substr(in + static_cast<std::size_t>(end));
    if (!rest.empty() && rest != kStopped) {
        return std::nullopt;
    }
    tally.level = level;
    tally.complete = rest.empty();
    return tally;
}

ShardProcess startShard(const SweepShard& shard, const ShardWork& work,
                        std::span<const int> inherited) {
    int ends[2];
    if (pipe(ends) != 0) {
        throw std::system_error(errno, std::generic_category(), "pipe");
    }
    // Taken before the fork so that the child can tell whether its parent has changed.
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(ends[0]);
        close(ends[1]);
        throw std::system_error(error, std::generic_category(), "fork");
    }
    if (child == 0) {
        // A search killed without a word cannot stop its shards: the kernel does. One that died
        // before the shard asked it to has left the shard to another parent already.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) {
            std::_Exit(2);
        }
        // The child inherits the mask blocked by StopSignals.
        releaseStopSignals();
        close(ends[0]);
        // Drops the signal descriptor and the earlier shards' read ends, so the child keeps only
        // its own write end.
        for (const int earlier : inherited) {
            close(earlier);
        }
        runChild(ends[1], shard, work);
    }
    // Without closing this write end in the parent, read would never return 0 after the child
    // exits, and open would never reach 0.
    close(ends[1]);
    return {child, ends[0]};
}

int sweepInShards(std::size_t count, const ShardWork& sweepShard, const ShardCalls& calls) {
    // Made before the shards, so that it lets a stop signal through only once they are reaped.
    std::optional<StopSignals> signals;
    try {
        signals.emplace();
    } catch (const std::system_error& error) {
        sayFailed("cannot hold back the stop signals", error);
        return 2;
    }
    Shards shards(count);
    std::vector<ShardOutput>& outputs = shards.outputs;
    // The descriptors each later child must close; each new pipe is added after its shard starts.
    std::vector<int> inherited{signals->fd()};
    // What the children inherit of this process's buffer would be printed twice.
    std::fflush(stdout);
    for (std::size_t index = 0; index < count; ++index) {
        try {
            const ShardProcess started = calls.start({index, count}, sweepShard, inherited);
            outputs[index].child = started.child;
            outputs[index].pipe = started.pipe;
            inherited.push_back(started.pipe);
        } catch (const std::system_error& error) {
            sayFailed(
                "cannot start shard " + std::to_string(index + 1) + " of " + std::to_string(count),
                error);
            // Shards that already started are killed and reaped by the Shards destructor.
            return 2;
        }
    }
    for (std::size_t open = count; open > 0;) {
        // Rebuilt on each pass. An ended pipe's fd is -1, which poll ignores and leaves with
        // revents 0.
        std::vector<pollfd> waiting{{signals->fd(), POLLIN, 0}};
        for (const ShardOutput& output : outputs) {
            waiting.push_back({output.pipe, POLLIN, 0});
        }
        if (calls.poll(waiting.data(), waiting.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            sayFailed("cannot wait for the shards' output",
                      std::system_error(errno, std::generic_category(), "poll"));
            return 2;
        }
        if (waiting[0].revents != 0) {
            // Left pending: it ends the process once the shards are stopped on the way out.
            return 2;
        }
        for (std::size_t i = 0; i < count; ++i) {
            const pollfd& shard = waiting[i + 1];
            if (shard.fd < 0 || shard.revents == 0) {
                continue;
            }
            char bytes[4096];
            // 0 means end of file. An error also ends this shard's output.
            const ssize_t read = ::read(outputs[i].pipe, bytes, sizeof bytes);
            if (read > 0) {
                outputs[i].take({bytes, static_cast<std::size_t>(read)});
            } else {
                close(outputs[i].pipe);
                outputs[i].pipe = -1;
                outputs[i].finish();
                --open;
            }
        }
    }
    SweepTally sum;
    bool failed = false;
    for (ShardOutput& output : outputs) {
        const std::optional<int> status = reap(output.child);
        output.child = -1;
        // Failure means the wait failed, the child ended by a signal, its status was above 1 (1
        // only means it found wins), or it printed no tally line.
        failed =
            failed || !status || !WIFEXITED(*status) || WEXITSTATUS(*status) > 1 || !output.tally;
        if (output.tally) {
            sum.level = output.tally->level;
            sum.wins += output.tally->wins;
            sum.tries += output.tally->tries;
            sum.played += output.tally->played;
            sum.replayed += output.tally->replayed;
        }
    }
    // Complete only when every shard's tally says it was complete.
    sum.complete = std::all_of(outputs.begin(), outputs.end(), [](const ShardOutput& output) {
        return output.tally && output.tally->complete;
    });
    const std::string_view end = failed ? ", a shard failed" : (sum.complete ? "" : kStopped);
    std::printf("%s in %zu shards (%.0f s of it replayed)%s\n", winsText(sum).c_str(), count,
                sum.replayed, std::string(end).c_str());
    // Failure wins over finding wins, so a failed search with wins still returns 2.
    return failed ? 2 : (sum.wins > 0 ? 1 : 0);
}

}  // namespace quillmere::workbench
