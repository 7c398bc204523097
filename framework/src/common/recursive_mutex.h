#pragma once

#include <mutex>

namespace vantrel::engine {

// The lock of the engine and of the shared services: the thread that holds it may take it
// again; another thread waits without a time limit.
using RecursiveMutex = std::recursive_timed_mutex;

}  // namespace vantrel::engine
