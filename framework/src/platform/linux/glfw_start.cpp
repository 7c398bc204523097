/*
 * Retries glfwInit up to five times.
 */
#include "platform/linux/glfw_start.h"

#include <GLFW/glfw3.h>

#include <chrono>
#include <thread>

namespace vantrel::platform {

bool initGlfwWithRetry() {
    constexpr int attempts = 5;
    for (int attempt = 1;; ++attempt) {
        if (glfwInit() == GLFW_TRUE) {
            return true;
        }
        // The fifth failure returns without sleeping, so at most four 200 ms pauses pass.
        if (attempt == attempts) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

}  // namespace vantrel::platform
