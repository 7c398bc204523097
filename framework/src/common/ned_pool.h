#pragma once

#include <array>
#include <memory>
#include <mutex>

#include "common/ned_config.h"
#include "common/ned_thread_cache.h"

namespace vantrel::memory {

// The general allocator's default pool: the thread cache slots. Each thread gets the first
// empty slot on its first call; slots are never given back, so once all are taken later
// threads work without a cache. Never destroyed: threads may allocate until the process ends.
class NedPool {
  public:
    static NedPool& instance();

    // The calling thread's cache, made on its first call; null when the thread has none.
    // Aborts if the cache found belongs to another thread.
    ThreadCache* cacheOfCaller();

    // The calling thread's cache if it has one already; makes none.
    const ThreadCache* existingCacheOfCaller() const;

  private:
    NedPool() = default;
    ThreadCache* checkedCache(int slotValue) const;

    std::mutex lock_;  // guards the slots
    std::array<std::unique_ptr<ThreadCache>, kThreadCacheSlots> slots_;
};

}  // namespace vantrel::memory
