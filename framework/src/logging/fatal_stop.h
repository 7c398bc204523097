#pragma once

#include <string_view>

namespace vantrel::logging {

// Claims the program's end for the calling thread and says the last words (LastWords), for an
// end at once that takes nothing down. The first thread that comes here says them and returns;
// another thread that comes here meanwhile waits for good, for the first one's end; the first
// one coming back (from within the words) returns at once.
void claimProgramEnd();

// Ends the program at once with the status, for a state that cannot be left in order (the threads
// are half way through whatever met the fault): claimProgramEnd, then the status.
[[noreturn]] void stopAtOnce(int status);

// stopAtOnce with status 1, after one FATAL line.
[[noreturn]] void stopWithLine(std::string_view line);

}  // namespace vantrel::logging
