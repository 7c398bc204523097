#include "engine/runtime/invocation_timer.h"

#include <utility>

namespace vantrel::engine {

void InvocationTimer::schedule(std::shared_ptr<Invocation> invocation, double delay, double now) {
    Invocation& target = invocationOf(invocation);
    target.due_ = now + delay;
    // The entry keeps its own due time, so scheduling the invocation again cannot reorder it.
    entries_.insert(Entry{target.due_, nextOrder_++, std::move(invocation)});
}

void InvocationTimer::cancel(const std::shared_ptr<Invocation>& invocation) {
    const double due = invocationOf(invocation).due();
    for (auto it = entries_.lower_bound(due); it != entries_.end() && it->due == due; ++it) {
        if (it->invocation == invocation) {
            entries_.erase(it);
            return;
        }
    }
}

void InvocationTimer::fireDue(double now) {
    const std::uint64_t passStart = nextOrder_;
    while (!entries_.empty()) {
        const auto first = entries_.begin();
        if (!(first->due < now) || first->order >= passStart) {
            return;
        }
        // Taken out before the call, and the loop looks at the set afresh after it, so the call
        // may change the set freely.
        const std::shared_ptr<Invocation> invocation = first->invocation;
        entries_.erase(first);
        invocation->invoke();
    }
}

}  // namespace vantrel::engine
