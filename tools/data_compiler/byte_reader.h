#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "common/big_endian_reader.h"

namespace quillmere::data {

// A binary file that does not hold what its format says, with the offset where reading failed.
class FormatError : public std::runtime_error {
  public:
    FormatError(std::size_t offset, const std::string& reason);
    std::size_t offset() const { return offset_; }

  private:
    std::size_t offset_;
};

// The shared big-endian reader, with the tools' errors: a read past the end, like any other
// fault a format reader finds, is a FormatError at the offset where reading stopped.
class ByteReader : public vantrel::BigEndianReader {
  public:
    using BigEndianReader::BigEndianReader;

    // A u8 length and that many bytes.
    std::string text8() { return std::string(text(u8())); }

    [[noreturn]] void fail(const std::string& reason) const { throw FormatError(offset(), reason); }

  private:
    [[noreturn]] void runShort(std::size_t wanted) const override;
};

}  // namespace quillmere::data
