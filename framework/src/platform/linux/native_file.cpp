#include "platform/linux/native_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/linux/descriptor.h"

namespace vantrel::platform {
namespace {

// The last system error, e.g. "No space left on device". Read before anything can change errno.
std::string systemReason() {
    return std::error_code(errno, std::generic_category()).message();
}

// The last system error with what failed, e.g. "Cannot create /a/b: No space left on device".
std::string systemError(const char* action, const std::string& path) {
    const std::string reason = systemReason();
    return std::string(action) + " " + path + ": " + reason;
}

// How many symbolic links are followed at most, as many as the kernel follows before it gives up.
constexpr int kLinksFollowed = 40;

// The file that `path` names once the links it ends in are followed: a player may keep the file
// elsewhere, in a synced folder, and link it here. A relative link is read from its own folder.
std::string linkedFile(std::string path) {
    for (int followed = 0; followed < kLinksFollowed; ++followed) {
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) {
            return path;
        }
        path = (std::filesystem::path(path).parent_path() / target).string();
    }
    return path;
}

std::optional<std::string> writeAndFlush(const std::string& path,
                                         std::span<const std::byte> bytes) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.get() < 0) {
        return systemError("Cannot create", path);
    }
    while (!bytes.empty()) {
        const ssize_t written = ::write(file.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return systemError("Cannot write", path);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    if (::fsync(file.get()) != 0) {
        return systemError("Cannot flush", path);
    }
    if (!file.close()) {
        return systemError("Cannot close", path);
    }
    return std::nullopt;
}

// Makes the rename itself survive a power cut. Some file systems cannot flush a folder; the file
// is whole on the disk by then either way, so a failure here is not reported.
void flushFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    Descriptor directory(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) {
        ::fsync(directory.get());
    }
}

}  // namespace

NativeFileContents readNativeFile(const std::string& path, std::size_t limit) {
    NativeFileContents contents;
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            contents.outcome = NativeFileContents::Outcome::missing;
        } else {
            contents.reason = systemReason();
        }
        return contents;
    }
    contents.bytes.resize(limit);
    std::size_t total = 0;
    while (total < limit) {
        const ssize_t count = ::read(file.get(), contents.bytes.data() + total, limit - total);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            contents.reason = systemReason();
            contents.bytes.clear();
            return contents;
        }
        if (count == 0) {
            break;
        }
        total += static_cast<std::size_t>(count);
    }
    contents.bytes.resize(total);
    contents.outcome = NativeFileContents::Outcome::read;
    return contents;
}

std::string temporaryFileFor(const std::string& path) {
    return linkedFile(path) + ".tmp";
}

std::optional<std::string> replaceNativeFile(const std::string& path,
                                             std::span<const std::byte> bytes) {
    const std::string file = linkedFile(path);
    const std::string temporary = temporaryFileFor(file);
    std::optional<std::string> failure = writeAndFlush(temporary, bytes);
    if (!failure && ::rename(temporary.c_str(), file.c_str()) != 0) {
        failure = systemError("Cannot replace", file);
    }
    if (failure) {
        ::unlink(temporary.c_str());
        return failure;
    }
    flushFolderOf(file);
    return std::nullopt;
}

}  // namespace vantrel::platform
