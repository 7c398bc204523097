/*
 * Sets the test window's projection so world y grows upwards, and reads colours back at world
 * points of that view.
 */
#include "upward_view.h"

#include "platform/linux/opengl_view.h"

namespace vantrel::test {

void useUpwardView() {
    constexpr float size = graphics::GLTestWindow::size;
    platform::OpenGLView::instance().setProjection(0.0f, size, size, size);
}

graphics::Pixel colourAt(int x, int y) {
    graphics::Pixel pixel =
        graphics::GLTestWindow::readPixel(x, graphics::GLTestWindow::size - 1 - y);
    pixel.alpha = 255;
    return pixel;
}

}  // namespace vantrel::test
