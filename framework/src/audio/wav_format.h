#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vantrel::audio {

// Where the samples of a WAV image lie and how they are laid out.
struct WavLayout {
    std::uint16_t channels = 0;       // 1 or 2
    std::uint16_t bitsPerSample = 0;  // 8 or 16
    std::uint32_t frequency = 0;      // samples per second, not 0
    std::size_t dataOffset = 0;       // from the start of the image
    std::size_t dataSize = 0;         // bytes, whole frames only, all inside the image
};

// Walks the chunks of a RIFF/WAVE image for its "fmt " and "data" chunks, wherever they lie.
// Only mono or stereo integer PCM of 8 or 16 bits is accepted: anything else, and any chunk
// that runs past the end of the image, gives none and says why in `reason`.
std::optional<WavLayout> parseWav(std::span<const std::uint8_t> image, std::string& reason);

}  // namespace vantrel::audio
