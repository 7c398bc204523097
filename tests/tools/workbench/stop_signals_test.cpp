#include "workbench/stop_signals.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>
#include <cstring>

namespace quillmere::workbench {
namespace {

bool waiting(const StopSignals& signals) {
    pollfd ready{signals.fd(), POLLIN, 0};
    return poll(&ready, 1, 0) == 1;
}

// A stop signal waits to be read while held back; one this process ignores (HUP under nohup) is
// dropped as ever, so it does not stop a search. Each is dropped here before it is let through.
TEST(StopSignalsTest, AHeededSignalWaitsAndAnIgnoredOneIsDropped) {
    for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
        for (const bool ignored : {false, true}) {
            SCOPED_TRACE(std::string(strsignal(stop)) + (ignored ? ", ignored" : ", heeded"));
            struct sigaction action {};
            struct sigaction previous {};
            action.sa_handler = ignored ? SIG_IGN : SIG_DFL;
            sigaction(stop, &action, &previous);
            {
                const StopSignals signals;
                raise(stop);
                EXPECT_EQ(waiting(signals), !ignored);
                action.sa_handler = SIG_IGN;
                sigaction(stop, &action, nullptr);
            }
            sigaction(stop, &previous, nullptr);
        }
    }
}

}  // namespace
}  // namespace quillmere::workbench
