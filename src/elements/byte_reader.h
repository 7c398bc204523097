#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

// Reads the big-endian numbers of the level and object files from bytes in memory, never past
// their end: a read that does not fit throws FileTooShort and moves nothing.
class ByteReader {
  public:
    struct FileTooShort : std::runtime_error {
        FileTooShort(std::size_t wanted, std::size_t offset, std::size_t size);
    };

    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t u8();
    std::int16_t s16();
    std::int32_t s32();
    // An IEEE-754 single stored as a big-endian word.
    float f32();
    // The next `count` bytes, in place.
    std::span<const std::uint8_t> bytes(std::size_t count);
    std::string_view text(std::size_t count);
    void skip(std::size_t count) { bytes(count); }

    std::size_t offset() const { return offset_; }
    std::size_t remaining() const { return bytes_.size() - offset_; }

  private:
    std::uint32_t word(std::size_t width);

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};
