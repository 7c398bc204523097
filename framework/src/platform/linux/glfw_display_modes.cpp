/*
 * Copies the primary monitor's GLFW video modes into a list and serves that one list through the
 * platform's display-mode interface.
 */
#include "platform/linux/glfw_display_modes.h"

#include <GLFW/glfw3.h>

namespace vantrel::platform {

void GlfwDisplayModes::capture() {
    // Cleared first, so with no primary monitor the list is empty rather than stale.
    modes_.clear();
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (monitor == nullptr) {
        return;
    }
    int count = 0;
    const GLFWvidmode* videoModes = glfwGetVideoModes(monitor, &count);
    for (int i = 0; i < count; ++i) {
        const GLFWvidmode& mode = videoModes[i];
        modes_.push_back({static_cast<float>(mode.width), static_cast<float>(mode.height),
                          static_cast<std::uint16_t>(mode.refreshRate),
                          static_cast<std::uint16_t>(mode.redBits + mode.greenBits + mode.blueBits),
                          1});
    }
}

GlfwDisplayModes& glfwDisplayModes() {
    static GlfwDisplayModes modes;
    return modes;
}

const DisplayModeProvider& systemDisplayModes() {
    return glfwDisplayModes();
}

}  // namespace vantrel::platform
