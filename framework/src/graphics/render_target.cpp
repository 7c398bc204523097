/*
 * Creates and releases the texture-and-framebuffer pairs that draws can be sent into. screenSized
 * allocates an RGBA texture of the logical screen size rounded up to powers of two, attaches it to
 * a new framebuffer object, clears it, and restores the framebuffer bound before. Only such
 * targets are owned and deleted on release. Moves hand ownership over and leave the source holding
 * zeros and not owned, so a pair is deleted by one object at most.
 */
#include "graphics/render_target.h"

#include <utility>

#include "graphics/gl_state_mirror.h"
#include "graphics/texture_formats.h"
#include "logging/log.h"
#include "platform/linux/display_mode.h"

namespace vantrel::graphics {

ScreenExtent logicalScreenExtent() {
    // The display mode's size is truncated to unsigned. For example, 1280 x 720 gives a texture of
    // 2048 x 1024.
    const auto width = static_cast<unsigned>(platform::currentDisplayMode.width);
    const auto height = static_cast<unsigned>(platform::currentDisplayMode.height);
    return {width, height, nextPowerOfTwo(width), nextPowerOfTwo(height)};
}

RenderTarget RenderTarget::screenSized() {
    const ScreenExtent extent = logicalScreenExtent();
    GLStateMirror& mirror = GLStateMirror::instance();
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // Binding goes through the mirror so that its record of unit 0 keeps matching OpenGL.
    mirror.setActiveTexture(GL_TEXTURE0);
    mirror.bindTexture(texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The texture is allocated without data, and its contents are defined only by the glClear
    // below.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(extent.textureWidth),
                 static_cast<GLsizei>(extent.textureHeight), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);

    // A target made while another one is being drawn into leaves that one bound.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffersEXT(1, &framebuffer);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture,
                              0);
    // An incomplete framebuffer simply draws nothing.
    if (glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) != GL_FRAMEBUFFER_COMPLETE_EXT) {
        VANTREL_LOG(logERROR) << "render target of " << extent.textureWidth << " x "
                              << extent.textureHeight << " is incomplete";
    }
    glClear(GL_COLOR_BUFFER_BIT);
    mirror.setBlendFunction(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // This unbinds through the mirror, so the deleted-or-reused name is not left recorded as
    // bound.
    mirror.bindTexture(0);
    // The previous binding is restored so that a target being drawn into stays current.
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, static_cast<GLuint>(previous));
    // Only this path marks the pair as owned.
    return RenderTarget(texture, framebuffer, true);
}

RenderTarget::RenderTarget(GLuint texture, GLuint framebuffer)
    : RenderTarget(texture, framebuffer, false) {}

RenderTarget::RenderTarget(GLuint texture, GLuint framebuffer, bool owned)
    : texture_(texture), framebuffer_(framebuffer), owned_(owned) {}

RenderTarget::RenderTarget(RenderTarget&& other) noexcept
    : texture_(std::exchange(other.texture_, 0)),
      framebuffer_(std::exchange(other.framebuffer_, 0)),
      owned_(std::exchange(other.owned_, false)) {}

RenderTarget& RenderTarget::operator=(RenderTarget&& other) noexcept {
    // Without this guard, a self-move would delete the pair it is meant to keep.
    if (this != &other) {
        release();
        texture_ = std::exchange(other.texture_, 0);
        framebuffer_ = std::exchange(other.framebuffer_, 0);
        owned_ = std::exchange(other.owned_, false);
    }
    return *this;
}

RenderTarget::~RenderTarget() {
    release();
}

void RenderTarget::release() {
    if (!owned_) {
        return;
    }
    // The framebuffer is deleted before the texture attached to it.
    glDeleteFramebuffersEXT(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
    // OpenGL may give this name to a new texture, and a stale record would then skip a bind that
    // is needed.
    GLStateMirror::instance().forgetTexture(texture_);
    // Clearing the flag makes a later release, such as the destructor after a move-assign, do
    // nothing.
    owned_ = false;
}

}  // namespace vantrel::graphics
