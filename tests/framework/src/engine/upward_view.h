#pragma once

#include "framework/src/graphics/gl_test_context.h"

namespace vantrel::test {

// Projects the 64 x 64 test window as a world with y growing upwards, as the level draws.
void useUpwardView();

// The colour at world point (x, y) of that view; the framebuffer's alpha does not matter.
graphics::Pixel colourAt(int x, int y);

}  // namespace vantrel::test
