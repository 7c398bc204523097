#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "audio/wav_format.h"

namespace vantrel::engine {
class ResourceManager;
}

namespace vantrel::audio {

// A WAV file read whole into a block of the general allocator.
struct WavFile {
    struct BlockDeleter {
        void operator()(std::uint8_t* block) const;
    };

    std::unique_ptr<std::uint8_t[], BlockDeleter> image;
    WavLayout layout;

    const std::uint8_t* samples() const { return image.get() + layout.dataOffset; }
};

// Reads the named sound file through the search path. A missing, unreadable or unplayable file
// is logged with its name and the reason, and gives none.
std::optional<WavFile> readWavFile(const engine::ResourceManager& resources,
                                   const std::string& name);

}  // namespace vantrel::audio
