#include "platform/linux/glfw_start.h"

#include <GLFW/glfw3.h>

#include <chrono>
#include <thread>

namespace vantrel::platform {

bool initGlfwWithRetry() {
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (glfwInit() == GLFW_TRUE) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

}  // namespace vantrel::platform
