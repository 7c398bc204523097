#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "math/rect.h"
#include "platform/linux/frame_pacer.h"

struct GLFWwindow;

namespace vantrel::platform {

// The flag a renderer carries while the view's 2-D projection is pushed. The view sets it at the
// start of a 2-D pass and clears it at the end; the renderer derives from it.
class In2DFlag {
  public:
    bool isIn2D() const { return in2D_; }
    void setIn2D(bool in2D) { in2D_ = in2D; }

  private:
    bool in2D_ = false;
};

// The two OpenGL contexts and the drawing operations the engine and the renderer use on them.
// A GLFW context belongs to a window: the main context to the fullscreen window, the shared one
// (textures made on either are seen by both) to a hidden window. The main context is current on
// the engine thread; a background loader makes the shared one current on its own thread.
class OpenGLView {
  public:
    static OpenGLView& instance();

    // Main thread, around the engine thread's life.
    void attach(GLFWwindow* mainContext, GLFWwindow* sharedContext);
    void detach();

    GLFWwindow* mainContext() const { return mainContext_; }
    GLFWwindow* sharedContext() const { return sharedContext_; }

    // Main context current, colour buffer cleared.
    void beginFrame();
    void swapBuffers();
    // The context must become current on the calling thread; then texturing is enabled.
    void makeCurrent(GLFWwindow* context);
    void releaseContext();

    // A pass in logical screen units with y growing downwards, with the renderer's in-2-D flag
    // set; the end clears the flag and restores both matrices.
    void begin2D(In2DFlag& renderer);
    void end2D(In2DFlag& renderer);
    // Scissor to a rectangle given with y growing downwards, in window pixels.
    void setClip(const math::Rect& rect);
    void disableClip();
    // A view with y growing upwards.
    void setProjection(float x, float y, float width, float height);
    // A column-major matrix.
    void setModelViewMatrix(std::span<const float, 16> matrix);
    // An untextured quad of four x, y corners in fan order; colour 0xRRGGBBAA.
    void fillQuad(std::span<const float, 8> corners, std::uint32_t colour);

  private:
    GLFWwindow* mainContext_ = nullptr;
    GLFWwindow* sharedContext_ = nullptr;
    FramePacer pacer_;
};

// The renderer's set-up, on the engine thread: the main context made there becomes current and
// swaps wait for the display's refresh.
void createOpenGLContexts();

// 0xRRGGBBAA as red, green, blue and alpha bytes with the colour scaled by (alpha + 1) / 256.
std::array<std::uint8_t, 4> premultipliedColour(std::uint32_t colour);

}  // namespace vantrel::platform
