/*
 * Reports a failed VANTREL_ASSERT as one FATAL line, runs the last words, then aborts the process.
 */
#include "logging/assertion.h"

#include <cstdlib>

#include "logging/fatal_stop.h"
#include "logging/log.h"

namespace vantrel::logging {

void assertionFailed(const char* condition, const char* file, unsigned line) {
    Log<LoggerConsoleOutputPolicy>().get(logFATAL, file, line) << "Assertion failed: " << condition;
    claimProgramEnd();
    std::abort();
}

}  // namespace vantrel::logging
