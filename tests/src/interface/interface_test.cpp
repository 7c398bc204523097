/*
 * Brings up what the interface widgets need over the level GL fixture: an engine with scripted
 * services and the fixture's resource manager, FreeType fonts, the renderer and the UI style
 * archive with a 1024 x 768 design and the game's widget factory. TearDown releases the button
 * sounds, archive, text and font managers and engine, then runs the base TearDown. The helpers
 * make a one-colour texture in memory and draw a node's tree across the whole test window.
 */
#include "interface_test.h"

#include <vector>

#include "engine/runtime/engine.h"
#include "fonts/font.h"
#include "fonts/font_manager.h"
#include "framework/src/engine/runtime/scripted_services.h"
#include "graphics/renderer.h"
#include "graphics/texture_manager.h"
#include "platform/linux/opengl_view.h"
#include "ui/button.h"
#include "ui/text_manager.h"
#include "ui/ui_style_archive.h"
#include "ui_custom/tav_widgets_factory.h"

namespace quillmere::test {

void InterfaceTest::SetUp() {
    LevelGLTest::SetUp();
    // The scripted services record what they are asked into serviceLog_, for tests to check.
    vantrel::engine::Engine::create(std::make_unique<vantrel::test::ScriptedServices>(serviceLog_),
                                    resources_);
    vantrel::graphics::Font::initFreeType();
    vantrel::graphics::FontManager::setResourceManager(resources_.get());
    vantrel::graphics::Renderer::instance();
    vantrel::ui::UIStyleArchive& archive = vantrel::ui::UIStyleArchive::instance();
    archive.setDesignSize(1024.0f, 768.0f);
    archive.setCustomFactory(std::make_unique<tav::ui_custom::TavWidgetsFactory>());
}

void InterfaceTest::TearDown() {
    // The button sounds are static, so they are reset here or they would outlive the engine into
    // the next test.
    vantrel::ui::Button::clickSound.reset();
    vantrel::ui::Button::hoverSound.reset();
    vantrel::ui::UIStyleArchive::destroyInstance();
    vantrel::ui::TextManager::destroyInstance();
    vantrel::graphics::FontManager::destroyInstance();
    // Cleared because the resource manager it points to belongs to the base fixture.
    vantrel::graphics::FontManager::setResourceManager(nullptr);
    vantrel::engine::Engine::destroyInstance();
    LevelGLTest::TearDown();
}

std::shared_ptr<vantrel::graphics::Texture> InterfaceTest::solidTexture(std::uint32_t colour,
                                                                        int width, int height) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        // Writes each pixel's bytes from the top down, so 0xFF0000FF becomes 255, 0, 0, 255 in
        // RGBA order.
        for (int shift : {24, 16, 8, 0}) {
            pixels.push_back(static_cast<std::uint8_t>(colour >> shift));
        }
    }
    return vantrel::graphics::TextureManager::instance().createTexture(
        "", pixels.data(), {.format = 0, .filter = 0, .pack = false}, static_cast<float>(width),
        static_cast<float>(height));
}

void InterfaceTest::drawIn2D(vantrel::engine::Node& node) {
    vantrel::graphics::GLTestWindow::clear();
    vantrel::platform::OpenGLView& view = vantrel::platform::OpenGLView::instance();
    vantrel::graphics::Renderer& renderer = vantrel::graphics::Renderer::instance();
    view.begin2D(renderer);
    const float size = vantrel::graphics::GLTestWindow::size;
    // The node is drawn over the full size x size window, from its origin.
    node.draw({0.0f, 0.0f, size, size});
    view.end2D(renderer);
}

}  // namespace quillmere::test
