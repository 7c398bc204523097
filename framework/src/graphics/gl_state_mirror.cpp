/*
 * Caches the GL state the renderer changes often, so each setter reaches GL only when the
 * requested value differs from the cached one. attach resets every cached value and records the
 * calling thread as the owner of the main context; detach clears the owner. The bound texture
 * names and the owner are atomics.
 */
#include "graphics/gl_state_mirror.h"

#include "logging/assertion.h"

namespace vantrel::graphics {

GLStateMirror& GLStateMirror::instance() {
    static GLStateMirror mirror;
    return mirror;
}

void GLStateMirror::attach() {
    // After this, a request for any value other than unknown reaches GL.
    blendSource_ = unknown;
    blendDestination_ = unknown;
    activeUnit_ = unknown;
    clientActiveUnit_ = unknown;
    for (auto& bound : boundTexture_) {
        bound = unknown;
    }
    unit1Texturing_ = unknown;
    owner_ = std::this_thread::get_id();
}

void GLStateMirror::detach() {
    owner_ = std::thread::id();
}

bool GLStateMirror::isMainContextThread() const {
    return owner_.load() == std::this_thread::get_id();
}

void GLStateMirror::setBlendFunction(GLenum source, GLenum destination) {
    if (source != blendSource_ || destination != blendDestination_) {
        glBlendFunc(source, destination);
        blendSource_ = source;
        blendDestination_ = destination;
    }
}

void GLStateMirror::setActiveTexture(GLenum unit) {
    if (unit != activeUnit_) {
        glActiveTexture(unit);
        activeUnit_ = unit;
    }
}

void GLStateMirror::setClientActiveTexture(GLenum unit) {
    if (unit != clientActiveUnit_) {
        glClientActiveTexture(unit);
        clientActiveUnit_ = unit;
    }
}

int GLStateMirror::activeUnitIndex() const {
    // For example, GL_TEXTURE1 gives index 1.
    const int index = static_cast<int>(activeUnit_) - GL_TEXTURE0;
    VANTREL_ASSERT(index >= 0 && index < unitCount);
    return index;
}

void GLStateMirror::bindTexture(GLuint name) {
    std::atomic<GLuint>& bound = boundTexture_[activeUnitIndex()];
    // exchange stores the new name and returns the previous one in a single atomic step.
    if (bound.exchange(name) != name) {
        glBindTexture(GL_TEXTURE_2D, name);
    }
}

void GLStateMirror::setTexturing(bool enabled) {
    const GLenum wanted = enabled ? GL_TRUE : GL_FALSE;
    // Only unit 1's enable state is cached; on any other unit every call reaches GL.
    if (activeUnit_ == GL_TEXTURE1) {
        if (unit1Texturing_ == wanted) {
            return;
        }
        unit1Texturing_ = wanted;
    }
    if (enabled) {
        glEnable(GL_TEXTURE_2D);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
}

void GLStateMirror::forgetTexture(GLuint name) {
    for (auto& bound : boundTexture_) {
        GLuint expected = name;
        // Only units still holding name are reset, so the next bindTexture of a reused name
        // reaches GL again.
        bound.compare_exchange_strong(expected, unknown);
    }
}

}  // namespace vantrel::graphics
