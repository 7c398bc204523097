#include "logging/assertion.h"

#include <cstdlib>

#include "logging/log.h"

namespace vantrel::logging {

void assertionFailed(const char* condition, const char* file, unsigned line) {
    Log<LoggerConsoleOutputPolicy>().get(logFATAL, file, line) << "Assertion failed: " << condition;
    std::abort();
}

}  // namespace vantrel::logging
