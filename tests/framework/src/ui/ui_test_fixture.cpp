/*
 * Builds the UI test fixtures and three helpers: one turns a one-element XML string into a style,
 * one sends a pointer event to a widget, and one writes text list XML. UITest starts an engine
 * with scripted services over the scratch data folder. Its TearDown resets the button sounds and
 * destroys the toolkit singletons before the engine, then drops the resource manager. UIDrawTest
 * adds an OpenGL test window, FreeType, the fixture fonts copied into the data folder and the
 * renderer. It undoes them before handing back to UITest's teardown.
 */
#include "ui_test_fixture.h"

#include <tinyxml.h>

#include <cmath>
#include <filesystem>

#include "audio/audio_system.h"
#include "engine/runtime/engine.h"
#include "engine/scene_graph/node.h"
#include "fonts/font.h"
#include "fonts/font_manager.h"
#include "framework/src/engine/runtime/scripted_services.h"
#include "framework/src/graphics/png_writer.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "input/input_event.h"
#include "platform/linux/opengl_view.h"
#include "ui/button.h"
#include "ui/text_manager.h"
#include "ui/ui_node.h"
#include "ui/ui_style_archive.h"

namespace vantrel::ui::test {
namespace {

// Splits a 0xRRGGBBAA word into its four bytes, with red from the top byte. Each cast keeps the
// low 8 bits of its shift, so 0x11223344 gives {0x11, 0x22, 0x33, 0x44}.
vantrel::test::Rgba bytesOf(std::uint32_t colour) {
    return {static_cast<png_byte>(colour >> 24), static_cast<png_byte>(colour >> 16),
            static_cast<png_byte>(colour >> 8), static_cast<png_byte>(colour)};
}

}  // namespace

// Same steps as the style tests' helper: parse as UTF-8, then read the root element's attributes
// into a default style. The XML must have a root element.
UIStyle styleOf(const std::string& element) {
    TiXmlDocument document;
    document.Parse(element.c_str(), nullptr, TIXML_ENCODING_UTF8);
    UIStyle style;
    style.parseAttributes(*document.RootElement());
    return style;
}

// The event is a local passed by address, so it lives only until fireEvent returns. Fields not set
// here keep InputEvent's defaults.
void send(UINode& widget, std::uint32_t type, float x, float y, double time) {
    input::InputEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.time = time;
    widget.fireEvent(&event);
}

// Ids and texts are pasted in without escaping, so they must already be valid XML; an "&" or "<"
// in a text would break the file.
std::string textListXml(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<texts>\n";
    for (const auto& [id, text] : entries) {
        xml += "  <t id=\"" + id + "\">" + text + "</t>\n";
    }
    return xml + "</texts>\n";
}

// The button sounds and the toolkit singletons go before the engine. resources_ is released only
// after the engine is gone, and the base class cleans the scratch folder last.
void UITest::TearDown() {
    Button::clickSound.reset();
    Button::hoverSound.reset();
    UIStyleArchive::destroyInstance();
    TextManager::destroyInstance();
    audio::AudioSystem::destroyInstance();
    // A test that never called startEngine has no engine to destroy.
    if (engine::Engine::existingInstance() != nullptr) {
        engine::Engine::destroyInstance();
    }
    resources_.reset();
    ScratchFileSystemTest::TearDown();
}

void UITest::startEngine() {
    // resources_ shares the manager with the engine, so UIDrawTest can hand the same manager to
    // FontManager.
    resources_ = std::make_shared<engine::ResourceManager>(dataFolder_.string());
    engine::Engine::create(std::make_unique<vantrel::test::ScriptedServices>(serviceLog_),
                           resources_);
}

// Every file written here holds no entries. A test that needs content writes the same file again
// after this call, which replaces it.
void UITest::writeEmptyLists() {
    writeDataFile("ui/textlist.xml", textListXml({}));
    writeDataFile("ui/ptextlist.xml", textListXml({}));
    writeDataFile("text/extratextlist.xml", textListXml({}));
    writeDataFile("ui/styles.xml", "<styles/>");
}

// Every pixel gets the same four bytes, so 0xFF0000FF gives an opaque red image.
void UITest::writeImage(const std::string& name, std::uint32_t colour, int width, int height) {
    writeDataFile(name, vantrel::test::encodePng(vantrel::test::rgbaImage(
                            width, height, [colour](int, int) { return bytesOf(colour); })));
}

// Fonts are copied into the data folder before the engine starts. The renderer is created last,
// after FontManager has its resource manager.
void UIDrawTest::SetUp() {
    UITest::SetUp();
    // Without a window there is no GL context, so a failure here ends SetUp; subclasses check
    // HasFatalFailure before going on.
    ASSERT_TRUE(graphics::openTestWindow(window_));
    graphics::Font::initFreeType();
    const std::filesystem::path fonts = std::filesystem::path(QUILLMERE_TEST_DATA_DIR) / "fonts";
    std::filesystem::create_directories(dataFolder_ / "fonts");
    for (const auto& file : std::filesystem::directory_iterator(fonts)) {
        std::filesystem::copy_file(file.path(), dataFolder_ / "fonts" / file.path().filename());
    }
    startEngine();
    graphics::FontManager::setResourceManager(resources_.get());
    graphics::Renderer::instance();
}

// Runs in the reverse order of SetUp. The font manager is destroyed and unhooked from resources_
// before UITest's teardown resets resources_, and the window closes before the engine is
// destroyed.
void UIDrawTest::TearDown() {
    graphics::FontManager::destroyInstance();
    graphics::FontManager::setResourceManager(nullptr);
    window_.reset();
    UITest::TearDown();
}

// Passes the whole window square, from (0, 0) to size by size, as the area the node tree draws in.
void UIDrawTest::drawIn2D(engine::Node& node) {
    graphics::GLTestWindow::clear();
    platform::OpenGLView& view = platform::OpenGLView::instance();
    graphics::Renderer& renderer = graphics::Renderer::instance();
    view.begin2D(renderer);
    node.draw({0.0f, 0.0f, graphics::GLTestWindow::size, graphics::GLTestWindow::size});
    view.end2D(renderer);
}

// Reads OpenGL's current colour as four floats in 0..1 and rounds each to a byte; 0.5 gives
// lround(127.5) = 128.
graphics::Pixel UIDrawTest::lastDrawColour() {
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    const auto byte = [](GLfloat value) { return static_cast<int>(std::lround(value * 255.0f)); };
    return {byte(colour[0]), byte(colour[1]), byte(colour[2]), byte(colour[3])};
}

// Repeats the colour's four bytes width * height times in row order, so 8 x 8 gives 256 bytes. It
// hands them to the texture manager with an empty name and format, filter and pack left at zero or
// false.
std::shared_ptr<graphics::Texture> UIDrawTest::solidTexture(std::uint32_t colour, int width,
                                                            int height) {
    const vantrel::test::Rgba bytes = bytesOf(colour);
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        pixels.insert(pixels.end(), bytes.begin(), bytes.end());
    }
    return graphics::TextureManager::instance().createTexture(
        "", pixels.data(), {.format = 0, .filter = 0, .pack = false}, static_cast<float>(width),
        static_cast<float>(height));
}

}  // namespace vantrel::ui::test
