/*
 * Every read goes through bytes, which checks the count against what remains before moving the
 * offset. A read that does not fit throws and leaves the position where it was. The number reads
 * build big-endian words from those bytes, then narrow or reinterpret them.
 */
#include "elements/byte_reader.h"

#include <bit>
#include <string>

ByteReader::FileTooShort::FileTooShort(std::size_t wanted, std::size_t offset, std::size_t size)
    : std::runtime_error("the file ends early: " + std::to_string(wanted) +
                         " bytes wanted at byte " + std::to_string(offset) + " of " +
                         std::to_string(size)) {}

std::uint8_t ByteReader::u8() {
    return static_cast<std::uint8_t>(word(1));
}

std::int16_t ByteReader::s16() {
    // Narrowing through uint16 first makes the top bit of the 16-bit word the sign, so 0xFFFF
    // reads as -1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(word(2)));
}

std::int32_t ByteReader::s32() {
    return static_cast<std::int32_t>(word(4));
}

float ByteReader::f32() {
    return std::bit_cast<float>(word(4));
}

std::span<const std::uint8_t> ByteReader::bytes(std::size_t count) {
    if (count > remaining()) {
        throw FileTooShort(count, offset_, bytes_.size());
    }
    const std::span<const std::uint8_t> taken = bytes_.subspan(offset_, count);
    offset_ += count;
    return taken;
}

std::string_view ByteReader::text(std::size_t count) {
    const std::span<const std::uint8_t> taken = bytes(count);
    return {reinterpret_cast<const char*>(taken.data()), taken.size()};
}

std::uint32_t ByteReader::word(std::size_t width) {
    std::uint32_t value = 0;
    for (const std::uint8_t byte : bytes(width)) {
        // Each byte shifts in below the ones before it, so the bytes 0x12 0x34 give 0x1234.
        value = (value << 8) | byte;
    }
    return value;
}
