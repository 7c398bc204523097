#pragma once

#include <GL/glew.h>

namespace vantrel::graphics {

// A texture with a framebuffer object drawing into it, or the window's own framebuffer. Made
// and destroyed on the engine thread: framebuffer objects belong to the main context alone.
class RenderTarget {
  public:
    // A new texture of the logical screen size rounded up to powers of two, and its
    // framebuffer; both are deleted with the target.
    static RenderTarget screenSized();

    // Wraps a pair made elsewhere ({0, 0} is the window); it is not deleted with the target.
    RenderTarget(GLuint texture, GLuint framebuffer);

    RenderTarget(RenderTarget&& other) noexcept;
    RenderTarget& operator=(RenderTarget&& other) noexcept;
    ~RenderTarget();

    GLuint texture() const { return texture_; }
    GLuint framebuffer() const { return framebuffer_; }

  private:
    RenderTarget(GLuint texture, GLuint framebuffer, bool owned);
    void release();

    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
    bool owned_ = false;
};

// The logical screen's width and height truncated, and the powers of two at or above them.
struct ScreenExtent {
    unsigned width;
    unsigned height;
    unsigned textureWidth;
    unsigned textureHeight;
};
ScreenExtent logicalScreenExtent();

}  // namespace vantrel::graphics
