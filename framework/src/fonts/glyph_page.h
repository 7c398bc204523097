#pragma once

#include <cstdint>

namespace vantrel::graphics {

// Glyph bitmaps live on alpha atlas pages of this side, filtered linearly since the interface
// scales text.
inline constexpr float glyphPageSide = 1024.0f;
inline constexpr std::uint32_t glyphFilter = 1;

}  // namespace vantrel::graphics
