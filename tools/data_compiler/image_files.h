#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace quillmere::data {

// The PNG bytes of an image source: an SVG rasterised at its own size by librsvg's
// rsvg-convert, or a PNG read as it is. Throws std::runtime_error saying why it cannot.
std::vector<std::uint8_t> loadImageFile(const std::filesystem::path& file);

// A whole file's bytes; throws std::runtime_error when it cannot be read.
std::vector<std::uint8_t> readFileBytes(const std::filesystem::path& file);
// Writes the bytes, replacing the file; throws std::runtime_error when it cannot.
void writeFileBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

}  // namespace quillmere::data
