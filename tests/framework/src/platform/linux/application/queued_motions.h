#pragma once

struct GLFWwindow;

namespace vantrel::platform {

// Takes the motions reported to the window that wait in GLFW's own X connection once the server
// has answered everything sent so far, before GLFW hands them on; returns how many there were.
// Xlib stays out of the header, whose macros clash with the test framework's names.
int takeQueuedMotions(GLFWwindow* window);

}  // namespace vantrel::platform
