#include "engine/runtime/invocation_thread.h"

#include <utility>

namespace vantrel::engine {

InvocationThread::InvocationThread(std::shared_ptr<Invocation> invocation)
    : invocation_(std::move(invocation)) {
    invocationOf(invocation_);  // an empty job stops here, not later on the new thread
}

void InvocationThread::runInvocation() {
    invocationOf(invocation_).invoke();
    invocation_.reset();
}

}  // namespace vantrel::engine
