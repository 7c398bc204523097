#include "engine/resources/resource.h"

#include <utility>

#include "platform/linux/file_io.h"

namespace vantrel::engine {
namespace {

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
    close();
    handle_ = platform::openFileForRead(name_);
    openForRead_ = handle_ != nullptr;
    return handle_;
}

PHYSFS_File* Resource::openForWrite() {
    close();
    handle_ = platform::openFileForWrite(name_);
    openForWrite_ = handle_ != nullptr;
    return handle_;
}

std::int64_t Resource::read(void* buffer, std::size_t size) {
    if (handle_ == nullptr) {
        return -1;
    }
    return wholeBlocks(PHYSFS_readBytes(handle_, buffer, size), size);
}

std::int64_t Resource::write(const void* buffer, std::size_t size) {
    if (handle_ == nullptr) {
        return -1;
    }
    return wholeBlocks(PHYSFS_writeBytes(handle_, buffer, size), size);
}

std::int32_t Resource::readInt32() {
    return platform::readInt32(handle_);
}

std::uint32_t Resource::readUInt32() {
    return platform::readUInt32(handle_);
}

std::int16_t Resource::readInt16() {
    return platform::readInt16(handle_);
}

std::uint16_t Resource::readUInt16() {
    return platform::readUInt16(handle_);
}

int Resource::seek(std::int32_t offset) {
    return platform::seekFile(handle_, offset, platform::SeekOrigin::fromCurrent);
}

bool Resource::isEof() const {
    return platform::isEof(handle_);
}

void Resource::close() {
    platform::closeFile(handle_);
    handle_ = nullptr;
    openForRead_ = false;
    openForWrite_ = false;
}

}  // namespace vantrel::engine
