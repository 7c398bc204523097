/*
 * Tests an allocator that keeps each thread's freed blocks in a cache of size bins. Later requests
 * are served from the same or the next larger bin, blocks above a size limit are not cached, and
 * the cache is trimmed when its free bytes grow too large. Once the fixed cache slots are used up,
 * threads work without a cache. Scenarios run on fresh threads to start from an empty cache and
 * read its counters through NedPool. The death tests check the aborts on a double free, a null
 * pointer and an address the allocator did not hand out.
 */
#include "common/ned_malloc.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "common/ned_block.h"
#include "common/ned_config.h"
#include "common/ned_pool.h"
#include "hand_off_stress.h"

namespace vantrel::memory {
namespace {

// Each scenario runs on a thread of its own, so it starts with an empty cache.
template <class Body>
void onNewThread(Body body) {
    // Joining before returning keeps scenarios from overlapping and keeps captured locals valid
    // while the body runs.
    std::thread(body).join();
}

const ThreadCache& callerCache() {
    // Looks up the calling thread's cache without creating one; null means the thread has none.
    const ThreadCache* cache = NedPool::instance().existingCacheOfCaller();
    EXPECT_NE(cache, nullptr);
    return *cache;
}

TEST(NedMallocTest, TinyRequestGetsAtLeastSixteenUsableBytes) {
    for (std::size_t size : {std::size_t{0}, std::size_t{1}}) {
        void* block = nedmalloc(size);
        ASSERT_NE(block, nullptr);
        // Both 0 and 1 must give at least kSmallestRequest usable bytes, which the memset then
        // writes.
        EXPECT_GE(blockUsableSize(block), kSmallestRequest);
        std::memset(block, 0x5A, kSmallestRequest);
        nedfree(block);
    }
}

TEST(NedMallocTest, BlocksAreAlignedForAnyType) {
    std::vector<void*> blocks;
    for (std::size_t size : {1, 24, 100, 5000, 9000, 300000}) {
        blocks.push_back(nedmalloc(size));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back()) % alignof(std::max_align_t), 0u);
    }
    for (void* block : blocks) {
        nedfree(block);
    }
}

TEST(NedMallocTest, FreedBlockIsReusedFromTheCache) {
    onNewThread([] {
        void* block = nedmalloc(100);
        nedfree(block);
        // A 100-byte request rounds up to the 128-byte bin, so freeing it leaves 128 free bytes
        // cached.
        EXPECT_EQ(callerCache().freeBytes(), 128u);
        const std::uint32_t hits = callerCache().hits();
        EXPECT_EQ(nedmalloc(100), block);
        EXPECT_EQ(callerCache().hits(), hits + 1);
        EXPECT_EQ(callerCache().freeBytes(), 0u);
        nedfree(block);
    });
}

TEST(NedMallocTest, EmptyBinIsServedFromTheNextLargerOne) {
    onNewThread([] {
        void* block = nedmalloc(200);  // bin of 256
        nedfree(block);
        EXPECT_EQ(nedmalloc(100), block);  // bin of 128 is empty
        nedfree(block);
        void* large = nedmalloc(1000);  // bin of 1,024: two steps above 128
        nedfree(large);
        // Both the 256 and the 1,024 bin now hold a block; the request takes the nearer one, from
        // 256.
        void* other = nedmalloc(100);
        EXPECT_NE(other, large);
        EXPECT_EQ(other, block);
        nedfree(other);
    });
}

TEST(NedMallocTest, BlocksAboveTheCacheLimitGoStraightBack) {
    onNewThread([] {
        void* huge = nedmalloc(300 * 1024);
        ASSERT_NE(huge, nullptr);
        std::memset(huge, 1, 300 * 1024);
        void* medium = nedmalloc(kLargestCachedRequest + 1000);
        nedfree(huge);
        nedfree(medium);
        // Neither block went into the cache, since both exceed kLargestCachedRequest.
        EXPECT_EQ(callerCache().freeBytes(), 0u);
    });
}

TEST(NedMallocTest, CacheGivesBackItsOldestBlocksWhenItHoldsTooMuch) {
    onNewThread([] {
        constexpr std::size_t kBlocks = 600;  // 600 KB of 1 KB blocks
        std::vector<void*> blocks;
        for (std::size_t i = 0; i < kBlocks; ++i) {
            blocks.push_back(nedmalloc(1024));
        }
        for (void* block : blocks) {
            nedfree(block);
            // Trimming happens inside nedfree, so after every call the free byte count stays below
            // the limit.
            EXPECT_LT(callerCache().freeBytes(), kThreadCacheMaxFreeBytes);
        }
        // The 512th free cleaned everything freed 64 or more frees earlier; 88 came after.
        EXPECT_EQ(callerCache().freeBytes(), (64u + 88u) * 1024u);
        // The newest blocks stay cached, newest first.
        EXPECT_EQ(nedmalloc(1024), blocks.back());
        nedfree(blocks.back());
    });
}

TEST(NedMallocTest, CallocZeroesAReusedBlock) {
    onNewThread([] {
        void* dirty = nedmalloc(4000);
        std::memset(dirty, 0xAB, 4000);
        nedfree(dirty);
        // 4 x 1,000 is the same 4,000 bytes, so calloc gets the dirty block back from the cache
        // and must zero it.
        auto* block = static_cast<unsigned char*>(nedcalloc(4, 1000));
        ASSERT_EQ(block, dirty);
        EXPECT_TRUE(std::all_of(block, block + 4000, [](unsigned char c) { return c == 0; }));
        nedfree(block);
    });
}

TEST(NedMallocTest, CallocRefusesAProductThatOverflows) {
    constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
    // Each product exceeds the size_t range and gives null; a zero count makes the product 0,
    // which is no overflow and gets a real block.
    EXPECT_EQ(nedcalloc(kMax / 2 + 1, 2), nullptr);
    EXPECT_EQ(nedcalloc(std::size_t{1} << 33, std::size_t{1} << 33), nullptr);
    EXPECT_EQ(nedcalloc(2, kMax), nullptr);
    void* empty = nedcalloc(0, kMax);
    ASSERT_NE(empty, nullptr);
    nedfree(empty);
}

TEST(NedMallocTest, RequestTooLargeForAHeaderIsRefused) {
    // The largest size_t leaves no room to add a block header, so null comes back.
    EXPECT_EQ(nedmalloc(std::numeric_limits<std::size_t>::max()), nullptr);
}

TEST(NedMallocTest, BlockFreedOnAnotherThreadIsReusedThere) {
    void* fromLoader = nullptr;
    std::thread([&] { fromLoader = nedmalloc(500); }).join();
    onNewThread([&] {
        // The loader thread has ended; freeing its block here puts it into this thread's cache,
        // where the next 500-byte request finds it.
        nedfree(fromLoader);
        EXPECT_EQ(nedmalloc(500), fromLoader);
        nedfree(fromLoader);
    });
}

TEST(NedMallocTest, ManyThreadsAllocateAndFreeEachOthersBlocks) {
    test::HandOffStress stress;
    stress.largestSize = 12000;
    stress.seed = 1234;
    // Zero means no block's fill changed between being written and being freed on whichever thread
    // picked it up.
    EXPECT_EQ(test::runHandOffStress(stress, nedmalloc, nedfree), 0);
}

// The child prints the block's address first, so the message can be matched against it.
bool namesThePrintedBlock(const std::string& output) {
    const std::string lead = "block at ";
    const std::size_t start = output.find(lead);
    if (start == std::string::npos) {
        return false;
    }
    // The address runs from just after the lead to the end of that line.
    const std::size_t end = output.find('\n', start);
    const std::string address = output.substr(start + lead.size(), end - start - lead.size());
    return output.find("Attempt to free already freed memory block " + address +
                       " - aborting!\n") != std::string::npos;
}

TEST(NedMallocDeathTest, FreeingTheSameBlockTwiceInARowAborts) {
    EXPECT_DEATH(
        {
            void* block = nedmalloc(64);
            std::fprintf(stderr, "block at %p\n", block);
            nedfree(block);
            nedfree(block);
        },
        testing::Truly(namesThePrintedBlock));
}

// Slots are never given back, so every new thread takes one until none is left. Returns
// whether a thread after that gets and frees memory without a cache.
bool lateThreadWorksWithoutACache() {
    bool hadCache = true;
    // At most kThreadCacheSlots + 1 threads run, stopping early once one ends without a cache.
    for (std::size_t i = 0; i <= kThreadCacheSlots && hadCache; ++i) {
        std::thread([&] {
            nedfree(nedmalloc(64));
            hadCache = NedPool::instance().existingCacheOfCaller() != nullptr;
        }).join();
    }
    // The check counts only if the slots really ran out.
    bool worked = !hadCache;
    onNewThread([&] {
        void* small = nedmalloc(64);
        void* large = nedcalloc(100, 100);
        worked = worked && small != nullptr && large != nullptr;
        std::memset(small, 7, 64);
        nedfree(small);
        nedfree(large);
        // Using memory must not have given this thread a cache either.
        worked = worked && NedPool::instance().existingCacheOfCaller() == nullptr;
    });
    return worked;
}

// In a child process, so that the slots stay free for the other tests.
TEST(NedMallocDeathTest, ThreadsBeyondTheCacheSlotsWorkWithoutACache) {
    EXPECT_EXIT(std::exit(lateThreadWorksWithoutACache() ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST(NedMallocDeathTest, FreeingNullAborts) {
    EXPECT_DEATH(nedfree(nullptr), "Assertion failed: block != nullptr");
}

TEST(NedMallocDeathTest, FreeingAForeignBlockAborts) {
    alignas(std::max_align_t) static unsigned char foreign[64] = {};
    // A static buffer aligned like a real block, taken from its middle, is not an allocator block.
    EXPECT_DEATH(nedfree(foreign + 32), "Assertion failed: isAllocatorBlock\\(block\\)");
}

}  // namespace
}  // namespace vantrel::memory
