#pragma once

#include <signal.h>

namespace quillmere::workbench {

// INT (a terminal's Ctrl-C), TERM and HUP (a closed terminal): the signals that stop a search,
// unless this process ignores them. While a StopSignals lives they are held back from this
// thread, and its descriptor reads readable once one has come, so that the search can stop its
// shards first. When it goes, they are let through again, and one that came meanwhile ends the
// process as it asks. Sound only while this process has one thread: the mask is the calling
// thread's, and a signal sent to the process goes to any thread that lets it through, where it
// would end the process before the search has stopped its shards.
class StopSignals {
  public:
    // Throws std::system_error naming the call that failed.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // To poll for POLLIN: a stop signal is waiting.
    int fd() const { return fd_; }

  private:
    sigset_t previous_;
    int fd_ = -1;
};

// In a child forked while a StopSignals lives: lets the stop signals through, so that the child
// ends on them as any process does.
void releaseStopSignals();

}  // namespace quillmere::workbench
