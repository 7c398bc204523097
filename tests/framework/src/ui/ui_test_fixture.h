#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/resource_manager.h"
#include "framework/src/graphics/gl_test_context.h"
#include "support/scratch_file_system.h"
#include "ui/ui_style.h"

namespace vantrel::engine {
class Node;
}  // namespace vantrel::engine

namespace vantrel::graphics {
class Texture;
}  // namespace vantrel::graphics

namespace vantrel::ui {
class UINode;
}  // namespace vantrel::ui

namespace vantrel::ui::test {

// The style of one element written as XML, e.g. R"(<image texture="a.png" x="3"/>)".
UIStyle styleOf(const std::string& element);

// A pointer event at a logical screen point and time stamp, handed to the widget's handlers as
// the interface scene hands it.
void send(UINode& widget, std::uint32_t type, float x, float y, double time = 0.0);

// A text list file: one entry per (id, UTF-8 text) pair.
std::string textListXml(const std::vector<std::pair<std::string, std::string>>& entries);

// A scratch data folder and an engine over it, through whose resource manager the toolkit finds
// its files. The toolkit's singletons and the buttons' sounds are reset afterwards.
class UITest : public vantrel::test::ScratchFileSystemTest {
  protected:
    void TearDown() override;

    // Data files are written before or after; the engine sees them either way.
    void startEngine();
    // The three text lists, empty unless given, and "ui/styles.xml" with no style.
    void writeEmptyLists();
    // A 16 x 16 PNG of one colour (0xRRGGBBAA) at the name.
    void writeImage(const std::string& name, std::uint32_t colour, int width = 16, int height = 16);

    std::shared_ptr<engine::ResourceManager> resources_;
    std::vector<std::string> serviceLog_;
};

// The same with an OpenGL window of 64 x 64 (the logical screen too), the renderer and the
// fixture fonts.
class UIDrawTest : public UITest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Clears the window and draws the node's tree in the 2-D pass over the window.
    static void drawIn2D(engine::Node& node);
    // The colour the renderer last handed to OpenGL, as bytes: premultiplied by its alpha.
    static graphics::Pixel lastDrawColour();
    // A texture of one colour made in memory.
    static std::shared_ptr<graphics::Texture> solidTexture(std::uint32_t colour, int width,
                                                           int height);
    static graphics::Pixel readPixel(int x, int y) {
        return graphics::GLTestWindow::readPixel(x, y);
    }

    std::optional<graphics::GLTestWindow> window_;
};

}  // namespace vantrel::ui::test
