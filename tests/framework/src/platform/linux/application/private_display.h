#pragma once

#include <sys/types.h>
#include <optional>
#include <string>

namespace vantrel::platform {

// A 1280 x 1024 virtual X server of the test's own, which DISPLAY names while it lives: the focus,
// the pointer and the root window's properties are the test's alone, untouched by the tests that
// run beside it on the shared server.
class PrivateDisplay {
  public:
    PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    ~PrivateDisplay();

    bool started() const { return server_ > 0; }

  private:
    pid_t server_ = -1;
    std::optional<std::string> previousDisplay_;
};

}  // namespace vantrel::platform
