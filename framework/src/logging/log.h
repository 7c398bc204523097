#pragma once

#include <ctime>
#include <sstream>
#include <string>

namespace vantrel::logging {

enum LogLevel : int { logINFO = 1, logWARNING = 2, logERROR = 3, logFATAL = 4 };

// "INFO", "WARNING", "ERROR", "FATAL"; any other value is "UNKNOWN".
std::string levelName(int level);

// The local date and time as "YYYY-MM-DD hh:mm:ss".
std::string nowTime();
std::string formatDateTime(const std::tm& time);

// The program's build time stamp, fixed at compile time, in every log line.
extern const char* const buildTimeStamp;

// The part of a source path after its last '/', or the whole path.
std::string sourceBaseName(const char* path);

// Hands a finished line to the platform's debugger output: the standard error stream, in one
// write, so lines from different threads never interleave.
struct LoggerConsoleOutputPolicy {
    static void output(const std::string& line);
};

// One log line under construction: get() writes the prefix, the destructor sends the line.
// Lives only for the statement that creates it.
template <class OutputPolicy>
class Log {
  public:
    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;
    virtual ~Log() {
        stream_ << '\n';
        OutputPolicy::output(stream_.str());
    }

    std::ostringstream& get(int level, const char* file, unsigned line) {
        stream_ << '[' << levelName(level) << " - " << buildTimeStamp << " - "
                << sourceBaseName(file) << ':' << line << "] ";
        return stream_;
    }

  private:
    std::ostringstream stream_;
};

}  // namespace vantrel::logging

#define VANTREL_LOG(level)                                                        \
    ::vantrel::logging::Log<::vantrel::logging::LoggerConsoleOutputPolicy>().get( \
        ::vantrel::logging::level, __FILE__, __LINE__)
