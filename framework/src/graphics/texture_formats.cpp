/*
 * Maps load-request indices to OpenGL formats and filters through fixed tables, and sizes pixel
 * data.
 */
#include "graphics/texture_formats.h"

#include <array>

#include "logging/assertion.h"

namespace vantrel::graphics {
namespace {

// Indices 0 to 2 give GL_RGBA, 3 and 4 give GL_RGB, and 5 gives GL_ALPHA; filter index 0 is
// nearest, 1 and 2 are linear.
constexpr std::array<GLenum, 6> formatTable = {GL_RGBA, GL_RGBA, GL_RGBA, GL_RGB, GL_RGB, GL_ALPHA};
constexpr std::array<GLint, 3> filterTable = {GL_NEAREST, GL_LINEAR, GL_LINEAR};

}  // namespace

GLenum formatOf(std::uint32_t formatIndex) {
    VANTREL_ASSERT(formatIndex < formatTable.size());
    return formatTable[formatIndex];
}

bool isAlphaFormat(std::uint32_t formatIndex) {
    return formatIndex < formatTable.size() && formatTable[formatIndex] == GL_ALPHA;
}

GLint filterOf(std::uint32_t filterIndex) {
    VANTREL_ASSERT(filterIndex < filterTable.size());
    return filterTable[filterIndex];
}

unsigned bytesPerPixel(GLenum format) {
    switch (format) {
        case GL_RGBA:
            return 4;
        case GL_RGB:
            return 3;
        default:
            return 1;
    }
}

std::uint32_t nextPowerOfTwo(std::uint32_t n) {
    // Example: 5 becomes 4, the shifts spread its top bit down to make 7, and 7 + 1 gives 8. An
    // input of 0 wraps to all ones and back to 0.
    --n;
    n |= n >> 1;
    n |= n >> 2;
    n |= n >> 4;
    n |= n >> 8;
    n |= n >> 16;
    return n + 1;
}

}  // namespace vantrel::graphics
