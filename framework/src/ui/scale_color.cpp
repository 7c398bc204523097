/*
 * Scales each 8-bit component of a colour by one clamped factor: 0xFF8040FF at 0.5 gives
 * 0x7F40207F, and a factor of 2 leaves it unchanged.
 */
#include "ui/scale_color.h"

#include <algorithm>

namespace vantrel::ui {

std::uint32_t scaleColor(std::uint32_t rgba, float factor) {
    const float clamped = std::clamp(factor, 0.0f, 1.0f);
    std::uint32_t result = 0;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto component = static_cast<float>((rgba >> shift) & 0xFFu);
        result |= static_cast<std::uint32_t>(component * clamped) << shift;
    }
    return result;
}

}  // namespace vantrel::ui
