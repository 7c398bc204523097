/*
 * Keeps freed blocks in per-size lists with the newest at the head: take pops the head of the
 * request's bin or the next one up, put pushes onto the bin its usable size rounds down to, and
 * once the free bytes reach the limit clean drops blocks from the tails by age.
 */
#include "common/ned_thread_cache.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "common/ned_block.h"

namespace vantrel::memory {

std::size_t ThreadCache::roundedRequest(std::size_t size) {
    return std::bit_ceil(std::max(size, kSmallestRequest));
}

std::size_t ThreadCache::binIndex(std::size_t powerOfTwo) {
    // The bin of a power of two: 16 gives 0, 32 gives 1, 8,192 gives 9.
    return std::bit_width(powerOfTwo) - std::bit_width(kSmallestRequest);
}

void* ThreadCache::take(std::size_t roundedSize) {
    ++mallocs_;
    const std::size_t index = binIndex(roundedSize);
    const std::size_t last = std::min(index + 1, kThreadCacheBins - 1);
    // Every block of a bin is at least the bin's size, so any head fits.
    for (std::size_t i = index; i <= last; ++i) {
        Bin& bin = bins_[i];
        if (bin.head != nullptr) {
            CachedBlock* block = bin.head;
            unlink(bin, block);
            freeBytes_ -= block->size;
            ++hits_;
            return block;
        }
    }
    return nullptr;
}

void ThreadCache::unlink(Bin& bin, CachedBlock* block) {
    (block->prev != nullptr ? block->prev->next : bin.head) = block->next;
    (block->next != nullptr ? block->next->prev : bin.tail) = block->prev;
}

void ThreadCache::put(void* block, std::size_t usableSize) {
    static_assert(sizeof(CachedBlock) <= kSmallestBlockBody);
    // Rounds down, so every block of a bin holds at least the bin's size: 40 usable bytes go to
    // the 32-byte bin.
    const std::size_t size = std::bit_floor(std::min(usableSize, kLargestCachedRequest));
    Bin& bin = bins_[binIndex(size)];
    if (bin.head == block) {
        std::fprintf(stderr, "Attempt to free already freed memory block %p - aborting!\n", block);
        std::abort();
    }
    ++frees_;
    auto* cached =
        new (block) CachedBlock{frees_, static_cast<std::uint32_t>(size), bin.head, nullptr};
    if (bin.head != nullptr) {
        bin.head->prev = cached;
    } else {
        bin.tail = cached;
    }
    bin.head = cached;
    freeBytes_ += size;
    if (freeBytes_ >= kThreadCacheMaxFreeBytes) {
        clean();
    }
}

void ThreadCache::clean() {
    // Ages 64, 32 and so on down to 1, each round only while the cache is still over its limit; at
    // age 1 only the block cached last stays.
    for (std::uint32_t age = kThreadCacheFirstAge;
         age > 0 && freeBytes_ >= kThreadCacheMaxFreeBytes; age >>= 1) {
        releaseOlderThan(age);
    }
}

// Every bin gives back, oldest first, the blocks cached at least `age` frees ago.
void ThreadCache::releaseOlderThan(std::uint32_t age) {
    for (Bin& bin : bins_) {
        // Subtracting the unsigned counters gives the age even after frees_ wraps; a bin stops at
        // its first young tail, since ages fall towards the head.
        while (bin.tail != nullptr && frees_ - bin.tail->lastUsed >= age) {
            CachedBlock* block = bin.tail;
            unlink(bin, block);
            freeBytes_ -= block->size;
            releaseBlock(block);
        }
    }
}

}  // namespace vantrel::memory
