#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <random>
#include <thread>
#include <utility>
#include <vector>

namespace vantrel::test {

struct HandOffStress {
    int threads = 4;
    int rounds = 2000;
    std::size_t smallestSize = 1;
    std::size_t largestSize = 1000;
    // Blocks waiting in the shared list before each new one sends a random one on to be freed.
    std::size_t waiting = 16;
    unsigned seed = 1;
};

// Threads allocate blocks of random sizes, fill each with a byte of its size and pass them
// through a shared hand-off list, so most blocks are checked and freed by a thread other than
// the one that made them. Returns the number of blocks whose fill had changed by then.
template <class Allocate, class Free>
int runHandOffStress(const HandOffStress& stress, Allocate allocate, Free free) {
    std::mutex handOffLock;
    std::vector<std::pair<unsigned char*, std::size_t>> handOff;
    std::atomic<int> corrupt{0};
    auto checkAndFree = [&](const std::pair<unsigned char*, std::size_t>& entry) {
        const auto [block, size] = entry;
        const auto fill = static_cast<unsigned char>(size & 0xFF);
        if (!std::all_of(block, block + size, [fill](unsigned char c) { return c == fill; })) {
            ++corrupt;
        }
        free(block);
    };
    auto worker = [&](unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<std::size_t> sizes(stress.smallestSize, stress.largestSize);
        for (int round = 0; round < stress.rounds; ++round) {
            const std::size_t size = sizes(random);
            auto* block = static_cast<unsigned char*>(allocate(size));
            std::memset(block, static_cast<int>(size & 0xFF), size);
            std::pair<unsigned char*, std::size_t> other{nullptr, 0};
            {
                const std::lock_guard guard(handOffLock);
                handOff.emplace_back(block, size);
                if (handOff.size() > stress.waiting) {
                    const std::size_t pick = random() % handOff.size();
                    other = handOff[pick];
                    handOff[pick] = handOff.back();
                    handOff.pop_back();
                }
            }
            if (other.first != nullptr) {
                checkAndFree(other);
            }
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < stress.threads; ++i) {
        threads.emplace_back(worker, stress.seed + static_cast<unsigned>(i));
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const auto& entry : handOff) {
        checkAndFree(entry);
    }
    return corrupt.load();
}

}  // namespace vantrel::test
