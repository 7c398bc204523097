#pragma once

#include <string_view>

namespace vantrel::logging {

// Ends the program at once with one FATAL line and status 1, for a state that cannot be left in
// order (the threads are half way through whatever met the fault); nothing is taken down.
[[noreturn]] void stopWithLine(std::string_view line);

}  // namespace vantrel::logging
