/*
 * A function-local static reads as running from the first instance() call until static
 * destruction.
 */
#include "engine/runtime/main_thread.h"

namespace vantrel::engine {

MainThread::MainThread() {
    setRunning(true);
}

MainThread::~MainThread() {
    setRunning(false);
}

MainThread& MainThread::instance() {
    static MainThread mainThread;
    return mainThread;
}

}  // namespace vantrel::engine
