/*
 * Unwraps a shared invocation pointer, asserting it is not empty before returning the reference.
 */
#include "engine/runtime/invocation.h"

#include "logging/assertion.h"

namespace vantrel::engine {

Invocation& invocationOf(const std::shared_ptr<Invocation>& invocation) {
    Invocation* px = invocation.get();
    VANTREL_ASSERT(px != 0);
    return *px;
}

}  // namespace vantrel::engine
