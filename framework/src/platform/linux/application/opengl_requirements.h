#pragma once

#include <optional>
#include <string>

namespace vantrel::platform {

// Loads the OpenGL functions for the context current on this thread and checks that they hold
// what the renderer draws with: OpenGL 1.3 (multitexturing and the texture combiners of the
// filters) and framebuffer objects (the render layers). Nothing when all is there, else one line
// saying what is missing.
std::optional<std::string> loadRequiredOpenGL();

}  // namespace vantrel::platform
