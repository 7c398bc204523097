#pragma once

#include <physfs.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vantrel::platform {

// The program's own seek origins; 1 counts back from the end of the file.
enum class SeekOrigin : int { fromStart = 0, backFromEnd = 1, fromCurrent = 2 };

// Thin functions over a raw PhysFS handle. Those that answer an int give 0 for success and 1 for
// failure. A null handle is a failure, never a crash.
PHYSFS_File* openFileForRead(const std::string& name);
PHYSFS_File* openFileForWrite(const std::string& name);

// Succeed only when the whole block of `size` bytes was transferred.
int readFile(PHYSFS_File* handle, void* buffer, std::size_t size);
int writeFile(PHYSFS_File* handle, const void* buffer, std::size_t size);

// One big-endian value; 0 when it cannot be read whole.
std::int32_t readInt32(PHYSFS_File* handle);
std::uint32_t readUInt32(PHYSFS_File* handle);
std::int16_t readInt16(PHYSFS_File* handle);
std::uint16_t readUInt16(PHYSFS_File* handle);

// The position in bytes, -1 when unknown.
std::int64_t tellFile(PHYSFS_File* handle);
int seekFile(PHYSFS_File* handle, std::int32_t offset, SeekOrigin origin);
bool isEof(PHYSFS_File* handle);
int closeFile(PHYSFS_File* handle);

// The whole file of the search path, or nothing (the reason logged) when it cannot be opened or
// read.
std::optional<std::string> readWholeFile(const std::string& name);

}  // namespace vantrel::platform
