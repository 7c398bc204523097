#pragma once

struct GLFWwindow;

namespace vantrel::platform {

// GLFW (X11) remembers the point where it last warped the pointer and drops every motion that
// ends there, taking it for the echo of its own warp. Its point is the window's top-left pixel
// before any warp (the window is made without the centre-cursor warp), so a jump onto that pixel
// would go unheard and a press after it would count where the pointer was before. Moving the
// point just outside the window, where no motion reported to it ends, lets every pixel through:
// the pointer is warped there through GLFW and straight back where it was, past GLFW, so that
// GLFW's memory keeps the outside point; the motions the server reports for these two warps are
// dropped, so that the game hears none of them. False when the window does not have the focus,
// which GLFW's warp requires; the point is then where it was.
bool moveWarpPointOffWindow(GLFWwindow* window);

}  // namespace vantrel::platform
