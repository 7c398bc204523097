#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vantrel::test {

// Bytes of a WAV file built chunk by chunk, so tests can lay chunks out as they like.
std::string littleEndian16(std::uint16_t value);
std::string littleEndian32(std::uint32_t value);

// A chunk: tag, size, body and the pad byte of an odd-sized body.
std::string wavChunk(const std::string& tag, const std::string& body);
// "RIFF", the size of what follows, "WAVE" and the chunks.
std::string riffWave(const std::string& chunks);

// The body of a "fmt " chunk: the 16 bytes of PCM fields followed by `extra` bytes.
std::string pcmFormatBody(std::uint16_t channels, std::uint32_t frequency,
                          std::uint16_t bitsPerSample, std::uint16_t formatCode = 1,
                          const std::string& extra = {});

// `size` bytes of a recognisable pattern.
std::string sampleBytes(std::size_t size);

// The plain 44-byte-header file: "fmt " of 16 bytes, then "data" with `frames` frames.
std::string simpleWav(std::uint16_t channels, std::uint16_t bitsPerSample, std::size_t frames,
                      std::uint32_t frequency = 22050);

}  // namespace vantrel::test
