#pragma once

#include <stdexcept>
#include <string>

namespace quillmere::data {

// A hand-written source that a tool refuses: the file, the line (0 when the fault belongs to
// no line) and the reason. what() reads "file:line: reason", the form editors jump to.
class SourceError : public std::runtime_error {
  public:
    SourceError(std::string file, int line, std::string reason);

    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string file_;
    int line_;
    std::string reason_;
};

}  // namespace quillmere::data
