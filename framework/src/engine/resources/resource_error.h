#pragma once

#include <stdexcept>
#include <string>

namespace vantrel::engine {

// A file of the data that cannot be found or cannot be used as asked, such as an image that does
// not decode, or a player's file that cannot be read; the message names the file. Whoever can go
// on without the file (a level's loading, which refuses the level) catches it; on the engine
// thread it ends the program.
class ResourceError : public std::runtime_error {
  public:
    explicit ResourceError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace vantrel::engine
