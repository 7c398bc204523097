#include "logging/fatal_stop.h"

#include <cstdio>
#include <cstdlib>

#include "logging/log.h"

namespace vantrel::logging {

void stopWithLine(std::string_view line) {
    VANTREL_LOG(logFATAL) << line;
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

}  // namespace vantrel::logging
