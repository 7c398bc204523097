#include "workbench/stop_signals.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quillmere::workbench {

namespace {

// The stop signals this process does not ignore. One it ignores (HUP under nohup, INT in a
// script's background job) must not stop a search; held back, it would be kept pending instead
// of dropped, and would.
sigset_t stopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        if (sigaction(stop, nullptr, &action) == 0 && action.sa_handler != SIG_IGN) {
            sigaddset(&signals, stop);
        }
    }
    return signals;
}

}  // namespace

StopSignals::StopSignals() {
    const sigset_t signals = stopSignals();
    if (const int error = pthread_sigmask(SIG_BLOCK, &signals, &previous_); error != 0) {
        throw std::system_error(error, std::generic_category(), "pthread_sigmask");
    }
    // Only polled, never read: a signal that came stays pending until the mask lets it through.
    fd_ = signalfd(-1, &signals, SFD_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
        throw std::system_error(error, std::generic_category(), "signalfd");
    }
}

StopSignals::~StopSignals() {
    close(fd_);
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

void releaseStopSignals() {
    const sigset_t signals = stopSignals();
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

}  // namespace quillmere::workbench
