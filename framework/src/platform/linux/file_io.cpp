/*
 * Wraps PhysFS file handles in free functions that answer 0 for success and 1 for failure, and
 * turn a null handle into a failure before any PhysFS call. Reads and writes count only when the
 * whole block moves. The fixed-width readers share one template that takes PhysFS's big-endian
 * reader as a parameter. readWholeFile builds on openFileForRead and closeFile, appending
 * fixed-size chunks until PhysFS reports the end or an error.
 */
#include "platform/linux/file_io.h"

#include <array>

#include "logging/log.h"
#include "platform/linux/file_system.h"

namespace vantrel::platform {
namespace {

template <typename T, int (*readBigEndian)(PHYSFS_File*, T*)>
T readValue(PHYSFS_File* handle) {
    T value = 0;
    // A null handle or a failed read answers 0, which a caller cannot tell apart from a stored
    // zero.
    if (handle == nullptr || readBigEndian(handle, &value) == 0) {
        return 0;
    }
    return value;
}

}  // namespace

PHYSFS_File* openFileForRead(const std::string& name) {
    return PHYSFS_openRead(name.c_str());
}

PHYSFS_File* openFileForWrite(const std::string& name) {
    return PHYSFS_openWrite(name.c_str());
}

int readFile(PHYSFS_File* handle, void* buffer, std::size_t size) {
    if (handle == nullptr) {
        return 1;
    }
    // A short count fails the call, whether it comes from the end of the file or from an error for
    // which PhysFS answers -1.
    return PHYSFS_readBytes(handle, buffer, size) == static_cast<PHYSFS_sint64>(size) ? 0 : 1;
}

int writeFile(PHYSFS_File* handle, const void* buffer, std::size_t size) {
    if (handle == nullptr) {
        return 1;
    }
    return PHYSFS_writeBytes(handle, buffer, size) == static_cast<PHYSFS_sint64>(size) ? 0 : 1;
}

std::int32_t readInt32(PHYSFS_File* handle) {
    return readValue<PHYSFS_sint32, PHYSFS_readSBE32>(handle);
}

std::uint32_t readUInt32(PHYSFS_File* handle) {
    return readValue<PHYSFS_uint32, PHYSFS_readUBE32>(handle);
}

std::int16_t readInt16(PHYSFS_File* handle) {
    return readValue<PHYSFS_sint16, PHYSFS_readSBE16>(handle);
}

std::uint16_t readUInt16(PHYSFS_File* handle) {
    return readValue<PHYSFS_uint16, PHYSFS_readUBE16>(handle);
}

std::int64_t tellFile(PHYSFS_File* handle) {
    return handle != nullptr ? PHYSFS_tell(handle) : -1;
}

int seekFile(PHYSFS_File* handle, std::int32_t offset, SeekOrigin origin) {
    if (handle == nullptr) {
        return 1;
    }
    std::int64_t base = 0;
    std::int64_t direction = 1;
    switch (origin) {
        case SeekOrigin::fromStart:
            break;
        case SeekOrigin::backFromEnd:
            // From the end the offset counts backwards: a 100-byte file with offset 10 lands at
            // 90.
            base = PHYSFS_fileLength(handle);
            direction = -1;
            break;
        case SeekOrigin::fromCurrent:
            base = PHYSFS_tell(handle);
            break;
    }
    // PhysFS answers -1 for a length or position it cannot give, so such a base is refused.
    if (base < 0) {
        return 1;
    }
    const std::int64_t position = base + direction * static_cast<std::int64_t>(offset);
    // A target before the start is refused, such as -5 from the start or 120 back from the end of
    // a 100-byte file.
    if (position < 0) {
        return 1;
    }
    return PHYSFS_seek(handle, static_cast<PHYSFS_uint64>(position)) != 0 ? 0 : 1;
}

bool isEof(PHYSFS_File* handle) {
    return handle == nullptr || PHYSFS_eof(handle) != 0;
}

int closeFile(PHYSFS_File* handle) {
    // Shutting PhysFS down has already closed and freed every handle still open.
    if (handle != nullptr && PHYSFS_isInit() != 0) {
        PHYSFS_close(handle);
    }
    // Closing always reports success.
    return 0;
}

std::optional<std::string> readWholeFile(const std::string& name) {
    PHYSFS_File* handle = openFileForRead(name);
    if (handle == nullptr) {
        VANTREL_LOG(logERROR) << "Cannot open " << name << ": " << lastFileSystemError();
        return std::nullopt;
    }
    std::string contents;
    std::array<char, 16384> chunk;
    PHYSFS_sint64 count = 0;
    // A count of 0 ends the loop at the end of the file; a negative count is an error and also
    // ends it.
    while ((count = PHYSFS_readBytes(handle, chunk.data(), chunk.size())) > 0) {
        contents.append(chunk.data(), static_cast<std::size_t>(count));
    }
    // Logged before the handle is closed, while the last PhysFS error is still the read's.
    if (count < 0) {
        VANTREL_LOG(logERROR) << "Cannot read " << name << ": " << lastFileSystemError();
    }
    closeFile(handle);
    if (count < 0) {
        return std::nullopt;
    }
    return contents;
}

}  // namespace vantrel::platform
