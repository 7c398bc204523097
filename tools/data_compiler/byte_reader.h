#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace quillmere::data {

// A binary file that does not hold what its format says, with the offset where reading failed.
class FormatError : public std::runtime_error {
  public:
    FormatError(std::size_t offset, const std::string& reason);
    std::size_t offset() const { return offset_; }

  private:
    std::size_t offset_;
};

// Reads big-endian numbers and byte strings from a block, never past its end: a read that
// would runs into a FormatError instead.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t u8();
    std::uint16_t u16();
    std::int16_t s16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32();
    std::int32_t s32() { return static_cast<std::int32_t>(u32()); }
    float f32();
    void skip(std::size_t count);
    std::span<const std::uint8_t> raw(std::size_t count);
    std::string text(std::size_t count);
    // A u8 length and that many bytes.
    std::string text8() { return text(u8()); }

    std::size_t offset() const { return offset_; }
    bool atEnd() const { return offset_ == bytes_.size(); }
    [[noreturn]] void fail(const std::string& reason) const { throw FormatError(offset_, reason); }

  private:
    void need(std::size_t count) const;

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace quillmere::data
