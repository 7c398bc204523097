#pragma once

#include <cstdint>
#include <vector>

#include "common/replacement_allocator.h"

namespace vantrel::graphics {

// Image and upload blocks; the large ones reach the general allocator.
using PixelBuffer = std::vector<std::uint8_t, ReplacementAllocator<std::uint8_t>>;

}  // namespace vantrel::graphics
