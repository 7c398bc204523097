/*
 * Decides which thread ends the program, so the last words run once, and ends it without
 * unwinding.
 */
#include "logging/fatal_stop.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "logging/last_words.h"
#include "logging/log.h"

namespace vantrel::logging {
namespace {

// The thread that ends the program; none until one does.
std::atomic<std::thread::id> endingThread;

}  // namespace

void claimProgramEnd() {
    std::thread::id ending;
    const std::thread::id self = std::this_thread::get_id();
    // The first caller swaps its id into the default value; a later caller finds the winner's id
    // in `ending`.
    if (endingThread.compare_exchange_strong(ending, self)) {
        sayLastWords();
    } else if (ending != self) {
        for (;;) {
            pause();
        }
    }
}

void stopAtOnce(int status) {
    claimProgramEnd();
    std::fflush(stdout);
    std::fflush(stderr);
    // _Exit runs no exit handlers or destructors, hence the flushes before it.
    std::_Exit(status);
}

void stopWithLine(std::string_view line) {
    VANTREL_LOG(logFATAL) << line;
    stopAtOnce(EXIT_FAILURE);
}

}  // namespace vantrel::logging
