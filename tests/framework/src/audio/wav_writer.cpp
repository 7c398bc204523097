/*
 * Builds WAV bytes in memory. Little-endian integer encoders feed the chunk, RIFF header and fmt
 * body builders, and simpleWav joins these into the plain layout with a 44-byte header.
 */
#include "wav_writer.h"

namespace vantrel::test {

std::string littleEndian16(std::uint16_t value) {
    // Low byte first: 0x1234 becomes the bytes 0x34, 0x12.
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string littleEndian32(std::uint32_t value) {
    return littleEndian16(static_cast<std::uint16_t>(value & 0xFFFF)) +
           littleEndian16(static_cast<std::uint16_t>(value >> 16));
}

std::string wavChunk(const std::string& tag, const std::string& body) {
    // The size counts only the body, not the pad byte: a 3-byte body gives a size of 3 and 12
    // bytes in all.
    std::string chunk = tag + littleEndian32(static_cast<std::uint32_t>(body.size())) + body;
    if (body.size() % 2 != 0) {
        chunk += '\0';
    }
    return chunk;
}

std::string riffWave(const std::string& chunks) {
    // The 4 counts the WAVE tag, which the size covers along with the chunks.
    return "RIFF" + littleEndian32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

std::string pcmFormatBody(std::uint16_t channels, std::uint32_t frequency,
                          std::uint16_t bitsPerSample, std::uint16_t formatCode,
                          const std::string& extra) {
    // Block align is bytes per frame, and the byte rate is frequency times that. 2 channels of 16
    // bits give 4 and, at 22050 Hz, a byte rate of 88200.
    const auto blockAlign = static_cast<std::uint16_t>(channels * bitsPerSample / 8);
    return littleEndian16(formatCode) + littleEndian16(channels) + littleEndian32(frequency) +
           littleEndian32(frequency * blockAlign) + littleEndian16(blockAlign) +
           littleEndian16(bitsPerSample) + extra;
}

std::string sampleBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        // Byte i holds the low byte of i × 7 + 3, so neighbouring bytes differ.
        bytes[i] = static_cast<char>(i * 7 + 3);
    }
    return bytes;
}

std::string simpleWav(std::uint16_t channels, std::uint16_t bitsPerSample, std::size_t frames,
                      std::uint32_t frequency) {
    // frames × channels × bytes per sample: 100 stereo 16-bit frames give 400.
    const std::size_t size = frames * channels * bitsPerSample / 8;
    return riffWave(wavChunk("fmt ", pcmFormatBody(channels, frequency, bitsPerSample)) +
                    wavChunk("data", sampleBytes(size)));
}

}  // namespace vantrel::test
