#pragma once

#include <GL/glew.h>

#include <atomic>
#include <thread>

namespace vantrel::graphics {

// Records the few states of the main OpenGL context that every draw sets (blend function,
// active and client active texture unit, the texture bound on units 0 and 1, texturing on unit
// 1), so that asking for the value already in place makes no OpenGL call. Only the thread that
// holds the main context goes through it; every entry starts unknown, so the first request
// always reaches OpenGL.
class GLStateMirror {
  public:
    static GLStateMirror& instance();

    // The calling thread now holds the main context; every entry becomes unknown.
    void attach();
    void detach();
    bool isMainContextThread() const;

    void setBlendFunction(GLenum source, GLenum destination);
    void setActiveTexture(GLenum unit);
    void setClientActiveTexture(GLenum unit);
    // Binds a 2-D texture on the active unit.
    void bindTexture(GLuint name);
    // 2-D texturing on the active unit; recorded for unit 1 only, unit 0 is always set.
    void setTexturing(bool enabled);

    // A deleted name may be handed out again for another texture, so a unit that had it bound
    // must bind again. Safe from any thread.
    void forgetTexture(GLuint name);

  private:
    static constexpr GLenum unknown = ~GLenum{0};
    static constexpr int unitCount = 2;

    int activeUnitIndex() const;

    std::atomic<std::thread::id> owner_{};
    GLenum blendSource_ = unknown;
    GLenum blendDestination_ = unknown;
    GLenum activeUnit_ = unknown;
    GLenum clientActiveUnit_ = unknown;
    std::atomic<GLuint> boundTexture_[unitCount] = {unknown, unknown};
    GLenum unit1Texturing_ = unknown;
};

}  // namespace vantrel::graphics
