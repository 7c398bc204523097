#pragma once

#include <cstdint>

namespace vantrel::ui {

// Darkens a colour 0xRRGGBBAA: every component, alpha included, times the factor clamped to
// [0, 1], truncated.
std::uint32_t scaleColor(std::uint32_t rgba, float factor);

}  // namespace vantrel::ui
