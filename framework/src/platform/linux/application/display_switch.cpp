#include "platform/linux/application/display_switch.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "engine/runtime/engine.h"
#include "platform/linux/main_thread_mailbox.h"
#include "platform/linux/opengl_view.h"

namespace vantrel::platform {

namespace {

constexpr int kRefreshRate = 60;

// Main thread only.
void switchWindow(float width, float height) {
    GLFWwindow* window = OpenGLView::instance().mainContext();
    if (window == nullptr) {
        return;
    }
    glfwSetWindowMonitor(window, glfwGetPrimaryMonitor(), 0, 0, static_cast<int>(width),
                         static_cast<int>(height), kRefreshRate);
}

}  // namespace

void setDisplayMode(const DisplayMode& mode) {
    engine::Engine* engine = engine::Engine::existingInstance();
    if (engine != nullptr) {
        engine->pause();
    }
    // The sizes are written on the main thread, which reads them for pointer events; the engine
    // thread reads them once the call has returned.
    const bool switched = mainThreadMailbox().call([&mode] {
        switchWindow(mode.width, mode.height);
        currentDisplayMode = mode;
        windowSize = {mode.width, mode.height};
    });
    if (switched && glfwGetCurrentContext() != nullptr) {
        glViewport(0, 0, static_cast<GLsizei>(mode.width), static_cast<GLsizei>(mode.height));
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
    }
    if (engine != nullptr) {
        engine->resume();
    }
}

void resizeWindow(float width, float height) {
    mainThreadMailbox().call([=] { switchWindow(width, height); });
}

}  // namespace vantrel::platform
