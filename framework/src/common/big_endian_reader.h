#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

namespace vantrel {

// Reads big-endian numbers and byte strings from a block in memory, never past its end: a read
// that does not fit moves nothing and goes to runShort, which throws ShortRead unless a reader
// of a particular format words the error its own way.
class BigEndianReader {
  public:
    struct ShortRead : std::runtime_error {
        ShortRead(std::size_t wanted, std::size_t offset, std::size_t size);
        std::size_t wanted;
        std::size_t offset;
        std::size_t size;
    };

    explicit BigEndianReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    virtual ~BigEndianReader() = default;

    std::uint8_t u8() { return static_cast<std::uint8_t>(word(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(word(2)); }
    std::int16_t s16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32() { return word(4); }
    std::int32_t s32() { return static_cast<std::int32_t>(u32()); }
    // An IEEE-754 single stored as a big-endian word.
    float f32();
    // The next `count` bytes, in place.
    std::span<const std::uint8_t> bytes(std::size_t count);
    std::string_view text(std::size_t count);
    void skip(std::size_t count) { bytes(count); }

    std::size_t offset() const { return offset_; }
    std::size_t remaining() const { return bytes_.size() - offset_; }
    bool atEnd() const { return offset_ == bytes_.size(); }

  protected:
    // Called with the reader still at the start of the field that does not fit.
    [[noreturn]] virtual void runShort(std::size_t wanted) const;

  private:
    std::uint32_t word(std::size_t width);

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace vantrel
