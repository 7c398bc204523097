#include "platform/linux/application/vantrel_application.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstddef>

#include "input/input_event_queue.h"
#include "input/input_manager.h"
#include "logging/assertion.h"
#include "logging/log.h"
#include "platform/linux/application/close_command.h"
#include "platform/linux/application/display_loss.h"
#include "platform/linux/clock.h"
#include "platform/linux/display_mode.h"
#include "platform/linux/glfw_display_modes.h"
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

InputTranslator& translatorOf(GLFWwindow* window) {
    return *static_cast<InputTranslator*>(glfwGetWindowUserPointer(window));
}

void onCursorPos(GLFWwindow* window, double x, double y) {
    translatorOf(window).cursorMoved(x, y);
}

void onMouseButton(GLFWwindow* window, int button, int action, int) {
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    translatorOf(window).mouseButton(button, action, x, y);
}

void onScroll(GLFWwindow* window, double, double yOffset) {
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window, &x, &y);
    translatorOf(window).scrolled(yOffset, x, y);
}

void onKey(GLFWwindow* window, int key, int, int action, int mods) {
    translatorOf(window).key(key, action, mods);
}

void onCharacter(GLFWwindow* window, unsigned codepoint) {
    translatorOf(window).character(codepoint);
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
    const bool opened = glfwInit() == GLFW_TRUE;
    if (opened) {
        glfwTerminate();
    }
    glfwSetErrorCallback(previous);
    return opened;
}

VantrelApplication::VantrelApplication()
    : translator_(input::InputEventQueue::instance(), input::InputManager::instance(),
                  getTickCount) {
    glfwSetErrorCallback(logGlfwError);
    glfwInit();
    installDisplayLossHandler();
    glfwDisplayModes().capture();
    createWindows();
    installCallbacks();

    glfwMakeContextCurrent(window_);
    if (const GLenum result = glewInit(); result != GLEW_OK) {
        VANTREL_LOG(logERROR) << "glewInit failed: "
                              << reinterpret_cast<const char*>(glewGetErrorString(result));
    }
    glfwMakeContextCurrent(nullptr);

    OpenGLView::instance().attach(window_, sharedWindow_);
    mainThreadMailbox().open();
}

VantrelApplication::~VantrelApplication() {
    mainThreadMailbox().close();
    OpenGLView::instance().detach();
    glfwDestroyWindow(sharedWindow_);
    glfwDestroyWindow(window_);
    glfwTerminate();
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
    GLFWwindow* hWnd = glfwCreateWindow(static_cast<int>(mode.width), static_cast<int>(mode.height),
                                        "Quillmere", monitor, nullptr);
    VANTREL_ASSERT(hWnd != NULL);
    window_ = hWnd;

    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    sharedWindow_ =
        glfwCreateWindow(kSharedWindowSide, kSharedWindowSide, "Quillmere", nullptr, window_);
    VANTREL_ASSERT(sharedWindow_ != nullptr);
    glfwDefaultWindowHints();
}

void VantrelApplication::installCallbacks() {
    glfwSetInputMode(window_, GLFW_CURSOR, GLFW_CURSOR_HIDDEN);
    glfwSetWindowUserPointer(window_, &translator_);
    glfwSetCursorPosCallback(window_, onCursorPos);
    glfwSetMouseButtonCallback(window_, onMouseButton);
    glfwSetScrollCallback(window_, onScroll);
    glfwSetKeyCallback(window_, onKey);
    glfwSetCharCallback(window_, onCharacter);
    glfwSetWindowCloseCallback(window_, onClose);
}

void VantrelApplication::run() {
    while (!takeCloseRequest()) {
        glfwWaitEventsTimeout(kCloseCheckSeconds);
        mainThreadMailbox().serve();
    }
    mainThreadMailbox().close();
}

}  // namespace vantrel::platform
