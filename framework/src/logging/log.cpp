/*
 * Builds the pieces of a log line (level name, local time, source file name) and writes finished
 * lines to standard error.
 */
#include "logging/log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace vantrel::logging {

const char* const buildTimeStamp = __TIMESTAMP__;

std::string levelName(int level) {
    switch (level) {
        case logINFO:
            return "INFO";
        case logWARNING:
            return "WARNING";
        case logERROR:
            return "ERROR";
        case logFATAL:
            return "FATAL";
        default:
            return "UNKNOWN";
    }
}

std::string nowTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills `local` rather than a shared static buffer, so calls from several threads
    // don't clash.
    localtime_r(&now, &local);
    return formatDateTime(local);
}

std::string formatDateTime(const std::tm& time) {
    // Room for six ints of any value, so an out-of-range field is printed, never cut.
    char text[80];
    // tm_year counts from 1900 and tm_mon from 0, so tm_mon 0 prints as "01".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.tm_year + 1900,
                  time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    return text;
}

std::string sourceBaseName(const char* path) {
    const std::string whole(path);
    const auto slash = whole.rfind('/');
    // "src/gfx/a.cpp" gives "a.cpp"; a path without '/' comes back whole.
    return slash == std::string::npos ? whole : whole.substr(slash + 1);
}

void LoggerConsoleOutputPolicy::output(const std::string& line) {
    const char* data = line.data();
    size_t left = line.size();
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, left);
        // A write cut short by a signal is retried; a partial write advances past the bytes
        // already taken.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;  // Nobody listens: the line is lost, as on the debugger output.
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
}

}  // namespace vantrel::logging
