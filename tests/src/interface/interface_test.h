#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/level/level_test.h"

namespace vantrel::graphics {
class Texture;
}  // namespace vantrel::graphics

namespace quillmere::test {

// The in-level widgets over the game's built data folder: the 64 x 64 test window, an engine
// whose resource manager the widgets load through, the fonts, the renderer and the game's widget
// factory. The interface is laid out for a design of 1024 x 768 unless a test sets another.
class InterfaceTest : public LevelGLTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A texture of one colour (0xRRGGBBAA) made in memory.
    static std::shared_ptr<vantrel::graphics::Texture> solidTexture(std::uint32_t colour, int width,
                                                                    int height);
    // Clears the window and draws the node's tree in the 2-D pass.
    static void drawIn2D(vantrel::engine::Node& node);

    std::vector<std::string> serviceLog_;
};

}  // namespace quillmere::test
