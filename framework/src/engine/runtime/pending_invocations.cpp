/*
 * A first-in first-out list of invocations, drained front to back.
 */
#include "engine/runtime/pending_invocations.h"

#include <utility>

namespace vantrel::engine {

void PendingInvocations::add(std::shared_ptr<Invocation> invocation) {
    invocations_.push_back(std::move(invocation));
}

void PendingInvocations::runAll() {
    while (!invocations_.empty()) {
        // Taken off the list before the call, so any invocations this invoke adds are run in the
        // same pass.
        const std::shared_ptr<Invocation> invocation = std::move(invocations_.front());
        invocations_.pop_front();
        invocationOf(invocation).invoke();
    }
}

}  // namespace vantrel::engine
