/*
 * Loads OpenGL through GLEW for the context current on this thread and checks, in order, that
 * loading worked, that OpenGL 1.3 is there and that framebuffer objects are, returning the message
 * of the first check that fails.
 */
#include "platform/linux/application/opengl_requirements.h"

#include <GL/glew.h>

namespace vantrel::platform {

namespace {

std::string versionOfCurrentContext() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString yields null when no context is current or on error, so the message then reads
    // "of unknown version".
    return version != nullptr ? version : "of unknown version";
}

}  // namespace

std::optional<std::string> loadRequiredOpenGL() {
    if (const GLenum result = glewInit(); result != GLEW_OK) {
        return std::string("the OpenGL functions could not be loaded (") +
               reinterpret_cast<const char*>(glewGetErrorString(result)) + ")";
    }
    if (!GLEW_VERSION_1_3) {
        return "the display offers OpenGL " + versionOfCurrentContext() +
               "; at least OpenGL 1.3 is needed";
    }
    if (!GLEW_EXT_framebuffer_object) {
        return "the display's OpenGL " + versionOfCurrentContext() +
               " has no framebuffer objects (GL_EXT_framebuffer_object), which are needed";
    }
    return std::nullopt;
}

}  // namespace vantrel::platform
