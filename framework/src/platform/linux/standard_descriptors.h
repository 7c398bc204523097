#pragma once

namespace vantrel::platform {

// Opens /dev/null on each of the standard input, output and error that is closed, as when the
// program was started with `>&-` or `2>&-`. Otherwise the next file or connection opened (the
// display's, a save) takes that descriptor, and the lines written to the standard output or the
// log land in it. First thing in main, before anything is opened and before any thread starts.
void openClosedStandardDescriptors();

}  // namespace vantrel::platform
