#include "data_compiler/byte_reader.h"

#include <bit>

namespace quillmere::data {

FormatError::FormatError(std::size_t offset, const std::string& reason)
    : std::runtime_error("at byte " + std::to_string(offset) + ": " + reason), offset_(offset) {}

void ByteReader::need(std::size_t count) const {
    if (count > bytes_.size() - offset_) {
        fail("the file ends " + std::to_string(bytes_.size() - offset_) +
             " bytes into a field of " + std::to_string(count));
    }
}

std::uint8_t ByteReader::u8() {
    need(1);
    return bytes_[offset_++];
}

std::uint16_t ByteReader::u16() {
    need(2);
    const auto value = static_cast<std::uint16_t>(bytes_[offset_] << 8 | bytes_[offset_ + 1]);
    offset_ += 2;
    return value;
}

std::uint32_t ByteReader::u32() {
    const std::uint32_t high = u16();
    return high << 16 | u16();
}

float ByteReader::f32() {
    return std::bit_cast<float>(u32());
}

void ByteReader::skip(std::size_t count) {
    need(count);
    offset_ += count;
}

std::span<const std::uint8_t> ByteReader::raw(std::size_t count) {
    need(count);
    const std::span<const std::uint8_t> part = bytes_.subspan(offset_, count);
    offset_ += count;
    return part;
}

std::string ByteReader::text(std::size_t count) {
    const std::span<const std::uint8_t> part = raw(count);
    return std::string(part.begin(), part.end());
}

}  // namespace quillmere::data
