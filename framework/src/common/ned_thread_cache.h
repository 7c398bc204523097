#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <thread>

#include "common/ned_config.h"

namespace vantrel::memory {

// One thread's cache of freed blocks of the general allocator, in bins by power of two from 16
// to 8,192 bytes. It takes no lock: only its owner thread uses it. When it holds too many free
// bytes it gives its oldest blocks back to the system.
class ThreadCache {
  public:
    explicit ThreadCache(std::thread::id owner) : owner_(owner) {}
    ThreadCache(const ThreadCache&) = delete;
    ThreadCache& operator=(const ThreadCache&) = delete;

    std::thread::id owner() const { return owner_; }

    // The power of two (at least 16) that a request of at most 8,192 bytes is raised to.
    static std::size_t roundedRequest(std::size_t size);

    // A cached block for a rounded request, from its bin or the next larger one, or null.
    void* take(std::size_t roundedSize);

    // Caches a block of at most 8,200 usable bytes; aborts on a block that heads its bin
    // already, which is a double free.
    void put(void* block, std::size_t usableSize);

    std::size_t freeBytes() const { return freeBytes_; }
    std::uint32_t mallocs() const { return mallocs_; }
    std::uint32_t frees() const { return frees_; }
    std::uint32_t hits() const { return hits_; }

  private:
    // Written into the cached block itself.
    struct CachedBlock {
        std::uint32_t lastUsed;  // the free counter when the block was cached
        std::uint32_t size;      // a power of two, the bin's size
        CachedBlock* next;
        CachedBlock* prev;
    };

    struct Bin {
        CachedBlock* head = nullptr;  // newest
        CachedBlock* tail = nullptr;  // oldest
    };

    static std::size_t binIndex(std::size_t powerOfTwo);
    static void unlink(Bin& bin, CachedBlock* block);
    void clean();
    void releaseOlderThan(std::uint32_t age);

    std::thread::id owner_;
    std::array<Bin, kThreadCacheBins> bins_{};
    std::uint32_t mallocs_ = 0;
    std::uint32_t frees_ = 0;
    std::uint32_t hits_ = 0;
    std::size_t freeBytes_ = 0;
};

}  // namespace vantrel::memory
