#pragma once

#include <memory>
#include <optional>
#include <string>

#include "animations/frame_based_animation.h"
#include "framework/src/graphics/gl_test_context.h"
#include "graphics/texture_options.h"
#include "support/scratch_file_system.h"

namespace vantrel::test {

// A data folder holding "animations/walk.xml" with its 4 x 2 image "animations/strip.png"
// (left half red, right half green), an OpenGL window for the textures, and an empty library.
//
// Clip "walk": three frames of 0.1 s: the red square, the green square, and the red square
// given with its corners swapped. Clip "Walk": one frame of 0.5 s whose texture is missing.
// Clip "wide": one 1 s frame of the whole image, pivoting on its centre.
// Clip "tinted": one 0.2 s frame of the green square with its own texture "extra/blue.png".
class AnimationFilesTest : public ScratchFileSystemTest {
  protected:
    static constexpr graphics::TextureOptions kRequest{.format = 0, .filter = 0, .pack = false};
    // Image pixels to drawn units.
    static constexpr float kScale = 8.0f;

    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<const animation::FrameAnimationFile> load(
        const std::string& name = "animations/walk.xml", float scale = kScale);

    std::optional<graphics::GLTestWindow> window_;
};

}  // namespace vantrel::test
