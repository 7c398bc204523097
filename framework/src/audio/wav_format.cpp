/*
 * Parses a RIFF/WAVE image in memory without copying it. parseWav checks the RIFF and WAVE tags
 * and walks the chunks from byte 12 to find the first "fmt " and "data" chunks. checkFormat then
 * vets the format body, and parseWav returns where the whole sample frames lie. Fields are read
 * little-endian by readU16 and readU32, which do no bounds checks, so each caller makes sure the
 * bytes are there first.
 */
#include "audio/wav_format.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vantrel::audio {
namespace {

constexpr std::uint16_t pcmFormat = 1;
constexpr std::uint16_t extensibleFormat = 0xFFFE;
constexpr std::size_t chunkHeaderSize = 8;
constexpr std::size_t pcmFormatSize = 16;
// An extensible "fmt " chunk: the PCM fields, cbSize, valid bits, channel mask, sub-format GUID.
constexpr std::size_t extensibleFormatSize = 40;
constexpr std::size_t subFormatOffset = 24;
constexpr std::array<std::uint8_t, 16> pcmSubFormat = {
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Little-endian: the bytes 0x34 then 0x12 give 0x1234. The caller must make sure offset + 1 lies
// inside the span.
std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(readU16(bytes, offset)) |
           static_cast<std::uint32_t>(readU16(bytes, offset + 2)) << 16;
}

// Compares exactly four bytes; the caller must make sure they exist.
bool hasTag(std::span<const std::uint8_t> bytes, std::size_t offset, const char (&tag)[5]) {
    return std::memcmp(bytes.data() + offset, tag, 4) == 0;
}

// Plain PCM is accepted on its code alone. An extensible format must also have the full 40-byte
// body and sub-format bytes at offset 24 equal to pcmSubFormat.
bool isIntegerPcm(std::span<const std::uint8_t> format) {
    const std::uint16_t code = readU16(format, 0);
    if (code == pcmFormat) {
        return true;
    }
    return code == extensibleFormat && format.size() >= extensibleFormatSize &&
           std::equal(pcmSubFormat.begin(), pcmSubFormat.end(), format.begin() + subFormatOffset);
}

// Empty when the format can be played, else the reason it cannot.
std::string checkFormat(std::span<const std::uint8_t> format) {
    // All 16 bytes must be present before any field is read, since the last field read, bits per
    // sample, starts at offset 14.
    if (format.size() < pcmFormatSize) {
        return "file's fmt chunk is too short";
    }
    if (!isIntegerPcm(format)) {
        return "file's sample encoding " + std::to_string(readU16(format, 0)) +
               " is not supported; only integer PCM is";
    }
    const std::uint16_t channels = readU16(format, 2);
    if (channels > 2) {
        return "file has more than 2 channels";
    }
    if (channels == 0) {
        return "file has no channels";
    }
    if (readU32(format, 4) == 0) {
        return "file has a sample rate of 0";
    }
    const std::uint16_t bits = readU16(format, 14);
    if (bits != 8 && bits != 16) {
        return "file has " + std::to_string(bits) + " bits per sample; only 8 and 16 are supported";
    }
    return {};
}

}  // namespace

std::optional<WavLayout> parseWav(std::span<const std::uint8_t> image, std::string& reason) {
    if (image.size() < 4 || !hasTag(image, 0, "RIFF")) {
        reason = "file is not a RIFF file";
        return std::nullopt;
    }
    if (image.size() < 12 || !hasTag(image, 8, "WAVE")) {
        reason = "file is not of WAVE format";
        return std::nullopt;
    }

    std::optional<std::span<const std::uint8_t>> format;
    std::optional<std::span<const std::uint8_t>> data;
    std::size_t offset = 12;
    // The offset never passes the end of the image, so the subtraction cannot wrap. The loop stops
    // as soon as both chunks are found, and a later duplicate of either is skipped.
    while (image.size() - offset >= chunkHeaderSize && !(format && data)) {
        // Skipping adds the pad byte of an odd size but never goes past the end: with 79 bytes
        // left and a size of 79, the offset becomes the end of the image, not one byte beyond it.
        const std::size_t bodyOffset = offset + chunkHeaderSize;
        const std::size_t size = readU32(image, offset + 4);
        const std::size_t available = image.size() - bodyOffset;
        // A declared size that runs past the end rejects the whole file, even when the chunk is
        // neither of the two needed.
        if (size > available) {
            reason = "file's \"" + std::string(image.begin() + offset, image.begin() + offset + 4) +
                     "\" chunk declares " + std::to_string(size) + " bytes but only " +
                     std::to_string(available) + " follow";
            return std::nullopt;
        }
        const auto body = image.subspan(bodyOffset, size);
        if (!format && hasTag(image, offset, "fmt ")) {
            format = body;
        } else if (!data && hasTag(image, offset, "data")) {
            data = body;
        }
        // Chunk bodies are padded to an even length.
        offset = bodyOffset + std::min(size + size % 2, available);
    }

    if (!format) {
        reason = "file has no fmt chunk";
        return std::nullopt;
    }
    if (!data) {
        reason = "file has no data chunk";
        return std::nullopt;
    }
    // The encoding is checked only after both chunks are found, so a missing chunk is reported
    // ahead of a bad encoding.
    reason = checkFormat(*format);
    if (!reason.empty()) {
        return std::nullopt;
    }

    WavLayout layout;
    layout.channels = readU16(*format, 2);
    layout.frequency = readU32(*format, 4);
    layout.bitsPerSample = readU16(*format, 14);
    // The data span lies inside the image, so the pointer difference is its offset from the first
    // byte.
    layout.dataOffset = static_cast<std::size_t>(data->data() - image.data());
    // checkFormat allows only 1 or 2 channels of 8 or 16 bits, so the frame size is 1 to 4 and
    // never 0. For example, a stereo 16-bit file with 10 data bytes has 4-byte frames and keeps 8
    // of those bytes.
    const std::size_t frameSize = layout.channels * layout.bitsPerSample / 8u;
    layout.dataSize = data->size() - data->size() % frameSize;
    return layout;
}

}  // namespace vantrel::audio
