/*
 * Builds FormatError messages that carry the failing offset, and turns a short read in the base
 * reader into one of them.
 */
#include "data_compiler/byte_reader.h"

namespace quillmere::data {

FormatError::FormatError(std::size_t offset, const std::string& reason)
    : std::runtime_error("at byte " + std::to_string(offset) + ": " + reason), offset_(offset) {}

void ByteReader::runShort(std::size_t wanted) const {
    fail("the file ends " + std::to_string(remaining()) + " bytes into a field of " +
         std::to_string(wanted));
}

}  // namespace quillmere::data
