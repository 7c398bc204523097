#pragma once

#include <vector>

#include "platform/linux/display_mode.h"

namespace vantrel::platform {

// The primary monitor's video modes. GLFW answers only on the main thread, so the list is taken
// there once, before the engine thread starts, and read from any thread afterwards.
class GlfwDisplayModes final : public DisplayModeProvider {
  public:
    void capture();
    std::span<const DisplayMode> modes() const override { return modes_; }

  private:
    std::vector<DisplayMode> modes_;
};

GlfwDisplayModes& glfwDisplayModes();

}  // namespace vantrel::platform
