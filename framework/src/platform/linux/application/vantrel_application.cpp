#include "platform/linux/application/vantrel_application.h"

#include <GLFW/glfw3.h>

#include <optional>
#include <string>

#include "input/input_event_queue.h"
#include "input/input_manager.h"
#include "logging/log.h"
#include "platform/linux/application/close_command.h"
#include "platform/linux/application/display_failure.h"
#include "platform/linux/application/opengl_requirements.h"
#include "platform/linux/application/warp_point.h"
#include "platform/linux/clock.h"
#include "platform/linux/display_mode.h"
#include "platform/linux/glfw_display_modes.h"
#include "platform/linux/glfw_start.h"
#include "platform/linux/main_thread_mailbox.h"
#include "platform/linux/opengl_view.h"

namespace vantrel::platform {

namespace {

constexpr int kSharedWindowSide = 16;
// Signals only set a flag, so the loop wakes this often to look at it.
constexpr double kCloseCheckSeconds = 0.1;

void logGlfwError(int code, const char* description) {
    VANTREL_LOG(logERROR) << "GLFW error " << code << ": " << description;
}

struct GlfwError {
    int code = GLFW_NO_ERROR;
    std::string description;
};

// GLFW's last error on this thread, which this clears.
GlfwError takeGlfwError() {
    const char* description = nullptr;
    const int code = glfwGetError(&description);
    return {code, description != nullptr ? description : "no reason given"};
}

// A step that failed: what is missing, then GLFW's own reason.
WindowStartError startError(const std::string& missing, const GlfwError& error) {
    return WindowStartError(missing + " (" + error.description + ")");
}

InputTranslator& translatorOf(GLFWwindow* window) {
    return *static_cast<InputTranslator*>(glfwGetWindowUserPointer(window));
}

void onCursorPos(GLFWwindow* window, double x, double y) {
    translatorOf(window).cursorMoved(x, y);
}

void onMouseButton(GLFWwindow* window, int button, int action, int) {
    translatorOf(window).mouseButton(button, action);
}

void onScroll(GLFWwindow* window, double, double yOffset) {
    translatorOf(window).scrolled(yOffset);
}

void onKey(GLFWwindow* window, int key, int, int action, int mods) {
    translatorOf(window).key(key, action, mods);
}

void onCharacter(GLFWwindow* window, unsigned codepoint) {
    translatorOf(window).character(codepoint);
}

// A window manager may give the focus, which moving GLFW's warp point needs, after the window
// opens: the point is moved then, once.
void onFirstFocus(GLFWwindow* window, int focused) {
    if (focused == GLFW_TRUE && moveWarpPointOffWindow(window)) {
        glfwSetWindowFocusCallback(window, nullptr);
    }
}

void onClose(GLFWwindow*) {
    requestClose();
}

// The desktop's size: the primary monitor's current mode, or nothing when there is no monitor.
Size desktopSize(GLFWmonitor* monitor) {
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    if (mode == nullptr) {
        return {};
    }
    return {static_cast<float>(mode->width), static_cast<float>(mode->height)};
}

}  // namespace

bool canOpenDisplay() {
    const GLFWerrorfun previous = glfwSetErrorCallback(nullptr);
    const bool opened = initGlfwWithRetry();
    if (opened) {
        glfwTerminate();
    }
    glfwSetErrorCallback(previous);
    return opened;
}

VantrelApplication::GlfwLibrary::GlfwLibrary() {
    // Quiet while the window side is made: a step that fails says why in its own error.
    glfwSetErrorCallback(nullptr);
    if (!initGlfwWithRetry()) {
        throw startError("no display could be opened", takeGlfwError());
    }
}

VantrelApplication::GlfwLibrary::~GlfwLibrary() {
    glfwTerminate();
}

void VantrelApplication::WindowDestroyer::operator()(GLFWwindow* window) const {
    glfwDestroyWindow(window);
}

VantrelApplication::VantrelApplication()
    : translator_(input::InputEventQueue::instance(), input::InputManager::instance(),
                  getTickCount) {
    installDisplayFailureHandlers();
    glfwDisplayModes().capture();
    createWindows();
    installCallbacks();

    glfwMakeContextCurrent(window_.get());
    const std::optional<std::string> missing = loadRequiredOpenGL();
    glfwMakeContextCurrent(nullptr);
    if (missing) {
        throw WindowStartError(*missing);
    }
    glfwSetErrorCallback(logGlfwError);

    OpenGLView::instance().attach(window_.get(), sharedWindow_.get());
    mainThreadMailbox().open();
}

VantrelApplication::~VantrelApplication() {
    mainThreadMailbox().close();
    OpenGLView::instance().detach();
}

void VantrelApplication::createWindows() {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const Size desktop = desktopSize(monitor);
    DisplayMode mode;
    chooseDisplayMode(mode, desktop.width, desktop.height, glfwDisplayModes());
    windowSize = {mode.width, mode.height};

    // 24 colour bits, double-buffered, no alpha, depth or stencil planes.
    glfwWindowHint(GLFW_RED_BITS, 8);
    glfwWindowHint(GLFW_GREEN_BITS, 8);
    glfwWindowHint(GLFW_BLUE_BITS, 8);
    glfwWindowHint(GLFW_ALPHA_BITS, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
    glfwWindowHint(GLFW_REFRESH_RATE, 60);
    // The window stays up, as a topmost one would, when another takes the focus.
    glfwWindowHint(GLFW_AUTO_ICONIFY, GLFW_FALSE);
    // The pointer stays where the player left it instead of jumping to the window's centre.
    glfwWindowHint(GLFW_CENTER_CURSOR, GLFW_FALSE);
    window_.reset(glfwCreateWindow(static_cast<int>(mode.width), static_cast<int>(mode.height),
                                   "Quillmere", monitor, nullptr));
    if (window_ == nullptr) {
        const GlfwError error = takeGlfwError();
        // An X server without its OpenGL extension shows as an API that GLFW does not have.
        throw startError(error.code == GLFW_API_UNAVAILABLE
                             ? "the display offers no OpenGL"
                             : "no fullscreen OpenGL window of " +
                                   std::to_string(static_cast<int>(mode.width)) + " x " +
                                   std::to_string(static_cast<int>(mode.height)) + " could be made",
                         error);
    }

    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    sharedWindow_.reset(glfwCreateWindow(kSharedWindowSide, kSharedWindowSide, "Quillmere", nullptr,
                                         window_.get()));
    glfwDefaultWindowHints();
    if (sharedWindow_ == nullptr) {
        throw startError("no second OpenGL context sharing the window's could be made",
                         takeGlfwError());
    }
}

void VantrelApplication::installCallbacks() {
    GLFWwindow* window = window_.get();
    glfwSetInputMode(window, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
    glfwSetWindowUserPointer(window, &translator_);
    glfwSetCursorPosCallback(window, onCursorPos);
    glfwSetMouseButtonCallback(window, onMouseButton);
    glfwSetScrollCallback(window, onScroll);
    glfwSetKeyCallback(window, onKey);
    glfwSetCharCallback(window, onCharacter);
    glfwSetWindowCloseCallback(window, onClose);
    // Until the first motion, which the window's appearance under the pointer may not bring.
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    translator_.pointerAt(x, y);
    // A fullscreen window takes the keyboard focus when it opens, as a windowed one does.
    glfwFocusWindow(window);
    if (!moveWarpPointOffWindow(window)) {
        glfwSetWindowFocusCallback(window, onFirstFocus);
    }
}

void VantrelApplication::run() {
    while (!takeCloseRequest()) {
        glfwWaitEventsTimeout(kCloseCheckSeconds);
        mainThreadMailbox().serve();
    }
    mainThreadMailbox().close();
}

}  // namespace vantrel::platform
