#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>

#include "common/replacement_allocator.h"
#include "engine/runtime/invocation.h"

namespace vantrel::engine {

// The engine's scheduled calls: entries ordered by due time, equal due times in the order they
// were scheduled. Stepped once per frame on the engine thread; it has no lock of its own.
class InvocationTimer {
  public:
    // Adds an entry due at now + delay and records that time in the invocation. An invocation
    // may be scheduled again while scheduled: each schedule is an entry of its own.
    void schedule(std::shared_ptr<Invocation> invocation, double delay, double now);

    // Removes the entry of this invocation at the time it was last scheduled for; nothing when
    // there is none. Other invocations due at the same time stay.
    void cancel(const std::shared_ptr<Invocation>& invocation);

    // Runs and removes, earliest first, every entry due strictly before now that was scheduled
    // before this call. An invoke may schedule or cancel anything, itself included.
    void fireDue(double now);

    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        double due;
        std::uint64_t order;
        std::shared_ptr<Invocation> invocation;
    };
    struct EarlierFirst {
        using is_transparent = void;
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        }
        bool operator()(const Entry& a, double due) const { return a.due < due; }
        bool operator()(double due, const Entry& b) const { return due < b.due; }
    };

    std::set<Entry, EarlierFirst, ReplacementAllocator<Entry>> entries_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace vantrel::engine
