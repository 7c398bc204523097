#pragma once

#include "framework/src/graphics/gl_test_context.h"
#include "math/rect.h"

namespace vantrel::test {

inline constexpr graphics::Pixel kRed{255, 0, 0, 255};
inline constexpr graphics::Pixel kGreen{0, 255, 0, 255};
inline constexpr graphics::Pixel kBlue{0, 0, 255, 255};
inline constexpr graphics::Pixel kWhite{255, 255, 255, 255};
inline constexpr graphics::Pixel kBlack{0, 0, 0, 255};

// The draw area of the whole test window.
inline const math::Rect kArea{0.0f, 0.0f, 64.0f, 64.0f};

// Projects the 64 x 64 test window as a world with y growing upwards, as the level draws.
void useUpwardView();

// The colour at world point (x, y) of that view; the framebuffer's alpha does not matter.
graphics::Pixel colourAt(int x, int y);

// The renderer made and the 2-D pass pushed, drawing in the upward view.
class UpwardDrawTest : public graphics::Draw2DTest {
  protected:
    void SetUp() override {
        Draw2DTest::SetUp();
        if (!HasFatalFailure()) {
            useUpwardView();
        }
    }
};

}  // namespace vantrel::test
