/*
 * Reads fields of a byte span in order through one offset: each read goes through bytes, which
 * checks the count against what remains before moving, so a field that does not fit throws with
 * the offset still at its start.
 */
#include "common/big_endian_reader.h"

#include <bit>
#include <string>

namespace vantrel {

BigEndianReader::ShortRead::ShortRead(std::size_t wanted, std::size_t offset, std::size_t size)
    : std::runtime_error("the file ends early: " + std::to_string(wanted) +
                         " bytes wanted at byte " + std::to_string(offset) + " of " +
                         std::to_string(size)),
      wanted(wanted),
      offset(offset),
      size(size) {}

float BigEndianReader::f32() {
    return std::bit_cast<float>(u32());
}

std::span<const std::uint8_t> BigEndianReader::bytes(std::size_t count) {
    if (count > remaining()) {
        runShort(count);
    }
    const std::span<const std::uint8_t> taken = bytes_.subspan(offset_, count);
    offset_ += count;
    return taken;
}

std::string_view BigEndianReader::text(std::size_t count) {
    const std::span<const std::uint8_t> taken = bytes(count);
    return {reinterpret_cast<const char*>(taken.data()), taken.size()};
}

void BigEndianReader::runShort(std::size_t wanted) const {
    throw ShortRead(wanted, offset_, bytes_.size());
}

// Most significant byte first: for the bytes 12 34 the loop gives 0x12, then 0x1234; widths of at
// most 4 keep the value within 32 bits.
std::uint32_t BigEndianReader::word(std::size_t width) {
    std::uint32_t value = 0;
    for (const std::uint8_t byte : bytes(width)) {
        value = (value << 8) | byte;
    }
    return value;
}

}  // namespace vantrel
