/*
 * Draws through the fixed-function OpenGL pipeline on a singleton view that holds the main and
 * shared GLFW contexts, set by attach and cleared by detach. Each frame begins with beginFrame and
 * ends with swapBuffers, whose pacer holds the rate. begin2D and end2D must be paired because they
 * push and pop both matrix stacks. Clipping, projection and flat quads change GL state that stays
 * in force for whatever is drawn after them.
 */
#include "platform/linux/opengl_view.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include "logging/assertion.h"
#include "platform/linux/display_mode.h"

namespace vantrel::platform {

namespace {

// Sides of the 2-D pass are whole units.
GLdouble wholeUnits(float value) {
    // Truncates toward zero: 1279.9 becomes 1279.
    return static_cast<unsigned>(value);
}

}  // namespace

OpenGLView& OpenGLView::instance() {
    static OpenGLView view;
    return view;
}

void OpenGLView::attach(GLFWwindow* mainContext, GLFWwindow* sharedContext) {
    mainContext_ = mainContext;
    sharedContext_ = sharedContext;
}

void OpenGLView::detach() {
    attach(nullptr, nullptr);
}

void OpenGLView::beginFrame() {
    // The context is switched only when another one is current on this thread.
    if (glfwGetCurrentContext() != mainContext_) {
        glfwMakeContextCurrent(mainContext_);
    }
    glClear(GL_COLOR_BUFFER_BIT);
}

void OpenGLView::swapBuffers() {
    glfwSwapBuffers(mainContext_);
    // Paced after the swap, so a driver that ignores the swap interval still gets at most 60 swaps
    // a second.
    pacer_.frameSwapped();
}

void OpenGLView::makeCurrent(GLFWwindow* context) {
    glfwMakeContextCurrent(context);
    if (glfwGetCurrentContext() != context) {
        VANTREL_ASSERT(false);
    }
    glEnable(GL_TEXTURE_2D);
}

void OpenGLView::releaseContext() {
    glfwMakeContextCurrent(nullptr);
}

void OpenGLView::begin2D(In2DFlag& renderer) {
    renderer.setIn2D(true);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Top-left origin: y grows downward, from 0 at the top to the mode's height at the bottom.
    glOrtho(0.0, wholeUnits(currentDisplayMode.width), wholeUnits(currentDisplayMode.height), 0.0,
            1.0, -1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void OpenGLView::end2D(In2DFlag& renderer) {
    renderer.setIn2D(false);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void OpenGLView::setClip(const math::Rect& rect) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(rect.x),
              static_cast<GLint>(windowSize.height - rect.y - rect.height),
              static_cast<GLsizei>(rect.width), static_cast<GLsizei>(rect.height));
}

void OpenGLView::disableClip() {
    glScissor(0, 0, static_cast<GLsizei>(currentDisplayMode.width),
              static_cast<GLsizei>(currentDisplayMode.height));
    glDisable(GL_SCISSOR_TEST);
}

void OpenGLView::setProjection(float x, float y, float width, float height) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The top edge is y and the bottom is y - height, so y grows upward here.
    glOrtho(x, x + width, y - height, y, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
}

void OpenGLView::setModelViewMatrix(std::span<const float, 16> matrix) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMultMatrixf(matrix.data());
}

void OpenGLView::fillQuad(std::span<const float, 8> corners, std::uint32_t colour) {
    const std::array<std::uint8_t, 4> bytes = premultipliedColour(colour);
    // Texturing is switched off so the flat colour shows, and switched back on afterwards because
    // makeCurrent leaves it enabled for the rest of the drawing.
    glDisable(GL_TEXTURE_2D);
    glColor4ub(bytes[0], bytes[1], bytes[2], bytes[3]);
    glBegin(GL_TRIANGLE_FAN);
    // The eight floats are four x,y corners, drawn as a fan in their given order.
    for (std::size_t i = 0; i < corners.size(); i += 2) {
        glVertex2f(corners[i], corners[i + 1]);
    }
    glEnd();
    glEnable(GL_TEXTURE_2D);
}

void createOpenGLContexts() {
    glfwMakeContextCurrent(OpenGLView::instance().mainContext());
    // Asks for one swap per refresh; the pacer covers drivers that ignore the request.
    glfwSwapInterval(1);
}

std::array<std::uint8_t, 4> premultipliedColour(std::uint32_t colour) {
    const std::uint32_t alpha = colour & 0xFF;
    const auto scaled = [&](unsigned shift) {
        // Each channel is scaled by (alpha + 1) / 256: red 255 at alpha 128 gives 255 × 129 >> 8 =
        // 128, alpha 255 keeps 255, and alpha 0 gives 0.
        return static_cast<std::uint8_t>((((colour >> shift) & 0xFF) * (alpha + 1)) >> 8);
    };
    // The colour holds red, green, blue and alpha from the high byte down.
    return {scaled(24), scaled(16), scaled(8), static_cast<std::uint8_t>(alpha)};
}

}  // namespace vantrel::platform
