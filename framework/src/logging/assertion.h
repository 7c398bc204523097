#pragma once

namespace vantrel::logging {

// Logs "Assertion failed: <condition>" at FATAL level with the file and line, says the last words
// (claimProgramEnd), then aborts.
[[noreturn]] void assertionFailed(const char* condition, const char* file, unsigned line);

}  // namespace vantrel::logging

// Broken invariants and bad data stop here, in every build type.
#define VANTREL_ASSERT(condition)       \
    ((condition) ? static_cast<void>(0) \
                 : ::vantrel::logging::assertionFailed(#condition, __FILE__, __LINE__))
