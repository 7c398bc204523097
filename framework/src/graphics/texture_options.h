#pragma once

#include <cstdint>

namespace vantrel::graphics {

// What a caller asks of a texture load.
struct TextureOptions {
    // Index into the format table (0-2 GL_RGBA, 3-4 GL_RGB, 5 GL_ALPHA); an own texture only
    // records it, so indices past the table are allowed there.
    std::uint32_t format = 0;
    // Index into the filter table: 0 nearest, 1 and 2 linear.
    std::uint32_t filter = 0;
    // Place the image in a shared atlas page instead of a texture of its own.
    bool pack = false;
    // The size of a new atlas page, when one must be made for this image.
    float preferredWidth = 0.0f;
    float preferredHeight = 0.0f;
};

}  // namespace vantrel::graphics
