#pragma once

#include <physfs.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace vantrel::engine {

// One file of the PhysFS search path, opened for reading or writing by whoever holds it. Values
// are big-endian. Every operation on a resource that is not open fails without touching PhysFS.
// A resource may outlive the file system: its shutdown closes the file, and the resource then
// reads as closed.
class Resource {
  public:
    // `name` is a PhysFS path with "/" separators; the native path is `basePath` followed by it,
    // the operating-system path that libraries which open files themselves are given.
    Resource(std::string name, const std::string& basePath);
    virtual ~Resource();

    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    const std::string& getName() const { return name_; }
    const std::string& getNativePath() const { return nativePath_; }

    // The open handle, for readers that call PhysFS themselves; null while closed.
    PHYSFS_File* getHandle() const { return liveHandle(); }
    bool isOpenForRead() const { return mode_ == Mode::read && liveHandle() != nullptr; }
    bool isOpenForWrite() const { return mode_ == Mode::write && liveHandle() != nullptr; }

    // Open the file (closing a handle that is still open); return the handle, null on failure.
    // A write creates or truncates the file in the write directory.
    PHYSFS_File* openForRead();
    PHYSFS_File* openForWrite();

    // One block of `size` bytes: 1 when it was transferred whole, 0 when short, -1 on error.
    std::int64_t read(void* buffer, std::size_t size);
    std::int64_t write(const void* buffer, std::size_t size);

    // 0 when the value cannot be read whole. Both readers of a width return the same bits.
    std::int32_t readInt32();
    std::uint32_t readUInt32();
    std::int16_t readInt16();
    std::uint16_t readUInt16();

    // Moves `offset` bytes on from the current position: 0 on success, 1 on failure.
    int seek(std::int32_t offset);
    bool isEof() const;
    void close();

  private:
    enum class Mode { closed, read, write };

    PHYSFS_File* open(Mode mode, PHYSFS_File* (*opener)(const std::string&));
    // The handle, or null once the file system that opened it has shut down.
    PHYSFS_File* liveHandle() const;

    Mode mode_ = Mode::closed;
    std::string name_;
    std::string nativePath_;
    PHYSFS_File* handle_ = nullptr;
    std::uint32_t generation_ = 0;
};

}  // namespace vantrel::engine
