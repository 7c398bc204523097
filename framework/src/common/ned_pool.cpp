/*
 * Gives each thread its own ThreadCache through a thread-local slot number: it is filled under the
 * lock on the thread's first call, then picks the cache out of the shared array without the lock
 * on every later call.
 */
#include "common/ned_pool.h"

#include "logging/assertion.h"

namespace vantrel::memory {
namespace {

// 0: no cache yet; n > 0: the thread's cache is slot n - 1; -1: the thread has no cache.
thread_local int callerSlot = 0;
constexpr int kNoCache = -1;

}  // namespace

NedPool& NedPool::instance() {
    static NedPool* const pool = new NedPool();
    return *pool;
}

ThreadCache* NedPool::cacheOfCaller() {
    if (callerSlot == 0) {
        const std::lock_guard guard(lock_);
        // Set before the search, so a thread that finds every slot taken stays at -1 and never
        // searches again.
        callerSlot = kNoCache;
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i] == nullptr) {
                slots_[i] = std::make_unique<ThreadCache>(std::this_thread::get_id());
                callerSlot = static_cast<int>(i) + 1;
                break;
            }
        }
    }
    return checkedCache(callerSlot);
}

const ThreadCache* NedPool::existingCacheOfCaller() const {
    return checkedCache(callerSlot);
}

ThreadCache* NedPool::checkedCache(int slotValue) const {
    if (slotValue <= 0) {
        return nullptr;
    }
    ThreadCache* cache = slots_[static_cast<std::size_t>(slotValue) - 1].get();
    VANTREL_ASSERT(cache->owner() == std::this_thread::get_id());
    return cache;
}

}  // namespace vantrel::memory
