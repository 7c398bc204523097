/*
 * Runs the stored invocation on this thread by handing run() straight to the base class's
 * runInvocation.
 */
#include "engine/graphics_invocation_thread.h"

#include <utility>

namespace vantrel::engine {

GraphicsInvocationThread::GraphicsInvocationThread(std::shared_ptr<Invocation> invocation)
    : InvocationThread(std::move(invocation)) {}

void GraphicsInvocationThread::run() {
    runInvocation();
}

}  // namespace vantrel::engine
