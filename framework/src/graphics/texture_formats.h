#pragma once

#include <GL/glew.h>

#include <cstdint>

namespace vantrel::graphics {

// Format index 5 of the load request: one alpha byte per pixel (glyphs, ".raw" masks).
inline constexpr std::uint32_t alphaFormatIndex = 5;

// The OpenGL format of a request's format index; the index must be in the table.
GLenum formatOf(std::uint32_t formatIndex);

// Whether the index names GL_ALPHA. Indices past the table (own textures only record them)
// count as colour formats.
bool isAlphaFormat(std::uint32_t formatIndex);

// The minification and magnification filter of a request's filter index.
GLint filterOf(std::uint32_t filterIndex);

// 4 for GL_RGBA, 3 for GL_RGB, 1 for GL_ALPHA.
unsigned bytesPerPixel(GLenum format);

// The smallest power of two at or above n; 0 stays 0.
std::uint32_t nextPowerOfTwo(std::uint32_t n);

}  // namespace vantrel::graphics
