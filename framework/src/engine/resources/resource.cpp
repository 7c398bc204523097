/*
 * Wraps one PhysFS file handle, opening, transferring, seeking and closing it through the platform
 * layer. Each open records the file system's generation. Every later call goes through liveHandle,
 * which gives null once that generation has changed, so a handle left by a shut-down file system
 * is never used and the resource reads as closed.
 */
#include "engine/resources/resource.h"

#include <utility>

#include "platform/linux/file_io.h"
#include "platform/linux/file_system.h"

namespace vantrel::engine {
namespace {

// Turns a byte count into the block result. For example, with a size of 16, 16 bytes transferred
// gives 1, 10 bytes gives 0, and a negative count gives -1; a zero size gives 0 even when nothing
// failed.
std::int64_t wholeBlocks(PHYSFS_sint64 transferred, std::size_t size) {
    if (transferred < 0) {
        return -1;
    }
    return size != 0 && transferred == static_cast<PHYSFS_sint64>(size) ? 1 : 0;
}

}  // namespace

Resource::Resource(std::string name, const std::string& basePath)
    : name_(std::move(name)), nativePath_(basePath + name_) {}

Resource::~Resource() {
    close();
}

PHYSFS_File* Resource::openForRead() {
    return open(Mode::read, platform::openFileForRead);
}

PHYSFS_File* Resource::openForWrite() {
    return open(Mode::write, platform::openFileForWrite);
}

PHYSFS_File* Resource::open(Mode mode, PHYSFS_File* (*opener)(const std::string&)) {
    // Closing first drops any earlier handle, so a second open never keeps two handles for one
    // resource.
    close();
    generation_ = platform::fileSystemGeneration();
    handle_ = opener(name_);
    // A failed open leaves the mode closed, so isOpenForRead and isOpenForWrite stay false.
    mode_ = handle_ != nullptr ? mode : Mode::closed;
    return handle_;
}

std::int64_t Resource::read(void* buffer, std::size_t size) {
    PHYSFS_File* handle = liveHandle();
    if (handle == nullptr) {
        return -1;
    }
    return wholeBlocks(PHYSFS_readBytes(handle, buffer, size), size);
}

std::int64_t Resource::write(const void* buffer, std::size_t size) {
    PHYSFS_File* handle = liveHandle();
    if (handle == nullptr) {
        return -1;
    }
    return wholeBlocks(PHYSFS_writeBytes(handle, buffer, size), size);
}

std::int32_t Resource::readInt32() {
    return platform::readInt32(liveHandle());
}

std::uint32_t Resource::readUInt32() {
    return platform::readUInt32(liveHandle());
}

std::int16_t Resource::readInt16() {
    return platform::readInt16(liveHandle());
}

std::uint16_t Resource::readUInt16() {
    return platform::readUInt16(liveHandle());
}

int Resource::seek(std::int32_t offset) {
    return platform::seekFile(liveHandle(), offset, platform::SeekOrigin::fromCurrent);
}

bool Resource::isEof() const {
    return platform::isEof(liveHandle());
}

void Resource::close() {
    platform::closeFile(liveHandle());
    handle_ = nullptr;
    mode_ = Mode::closed;
}

PHYSFS_File* Resource::liveHandle() const {
    return generation_ == platform::fileSystemGeneration() ? handle_ : nullptr;
}

}  // namespace vantrel::engine
