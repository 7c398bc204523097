/*
 * Draws the menu backdrop itself. activate keeps the texture of the image "bg" and hides that
 * widget. draw stretches the texture over the screen before the page's own widgets are drawn, so
 * they stay on top.
 */
#include "pages/background_page.h"

#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "math/matrix_2x3.h"
#include "math/rect.h"
#include "platform/linux/display_mode.h"
#include "platform/linux/opengl_view.h"
#include "ui/image.h"

namespace tav::scenes {

// The base activation runs first, so the "bg" image exists to be looked up.
void BackgroundPage::activate() {
    MenuScene::activate();
    vantrel::ui::Image& bg = image("bg");
    backdrop_ = bg.getTexture();
    // Drawn stretched below instead of at the design size.
    bg.setOpacity(0.0f);
}

void BackgroundPage::draw() {
    if (backdrop_ != nullptr) {
        vantrel::graphics::Renderer& renderer = vantrel::graphics::Renderer::instance();
        vantrel::platform::OpenGLView& view = vantrel::platform::OpenGLView::instance();
        const vantrel::platform::DisplayMode& screen = vantrel::platform::currentDisplayMode;
        view.begin2D(renderer);
        // The source rectangle is the whole image and the destination is the full size of the
        // current display mode. Nothing is drawn until activate has found a texture.
        renderer.drawTexture(vantrel::math::Matrix2x3{}, 0xFFFFFFFFu, backdrop_,
                             {0.0f, 0.0f, backdrop_->imageWidth, backdrop_->imageHeight},
                             {0.0f, 0.0f, screen.width, screen.height});
        view.end2D(renderer);
    }
    MenuScene::draw();
}

bool BackgroundPage::consumesEvent(const vantrel::input::InputEvent*,
                                   vantrel::engine::Node*) const {
    return false;
}

}  // namespace tav::scenes
