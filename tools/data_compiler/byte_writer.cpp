/*
 * Writes values high byte first by splitting each one into halves: u32 makes two u16 calls, and
 * f32 writes its bit pattern through u32.
 */
#include "data_compiler/byte_writer.h"

#include <bit>

namespace quillmere::data {

void ByteWriter::u16(std::uint16_t value) {
    u8(static_cast<std::uint8_t>(value >> 8));
    u8(static_cast<std::uint8_t>(value));
}

void ByteWriter::u32(std::uint32_t value) {
    u16(static_cast<std::uint16_t>(value >> 16));
    u16(static_cast<std::uint16_t>(value));
}

void ByteWriter::f32(float value) {
    u32(std::bit_cast<std::uint32_t>(value));
}

void ByteWriter::text8(std::string_view text) {
    u8(static_cast<std::uint8_t>(text.size()));
    raw(text);
}

}  // namespace quillmere::data
