#pragma once

#include <mutex>

// A pool shared by threads: each operation holds the pool's recursive lock for its whole length,
// so a check and the take that follows it can never be split by another thread.
template <class Pool>
class LockedPool {
  public:
    void* allocate() {
        return locked([](Pool& pool) { return pool.allocate(); });
    }

    void free(void* item) {
        locked([item](Pool& pool) { pool.free(item); });
    }

  protected:
    // Runs `action` on the pool under the lock and returns what it returns.
    template <class Action>
    decltype(auto) locked(Action action) {
        const std::lock_guard guard(lock_);
        return action(pool_);
    }

  private:
    Pool pool_;
    std::recursive_mutex lock_;
};
