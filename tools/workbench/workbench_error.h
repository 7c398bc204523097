#pragma once

#include <stdexcept>

namespace quillmere::workbench {

// A run the workbench cannot make: a missing or malformed file, no display, a level the level
// list does not name. The message says which and why.
class WorkbenchError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace quillmere::workbench
