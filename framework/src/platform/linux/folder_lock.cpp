#include "platform/linux/folder_lock.h"

#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "logging/log.h"

namespace vantrel::platform {
namespace {

int openFolder(const std::string& folder) {
    std::error_code error;
    // A failure shows as the open's own below.
    std::filesystem::create_directories(folder, error);
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

// flock, not fcntl: its lock belongs to the open file, so a second lock in the same process is
// refused as well, and closing another descriptor of the folder does not drop it; and it locks a
// descriptor opened for reading, as a folder's is.
FolderLock::FolderLock(const std::string& folder, LockCall lock)
    : path_(folder), folder_(openFolder(folder)) {
    if (folder_.get() >= 0 && lock(folder_.get(), LOCK_EX | LOCK_NB) == 0) {
        return;
    }
    const int reason = errno;
    if (folder_.get() >= 0 && reason == EWOULDBLOCK) {
        heldElsewhere_ = true;
        return;
    }
    VANTREL_LOG(logWARNING) << "Cannot lock " << path_ << ": "
                            << std::generic_category().message(reason)
                            << "; another copy of the game is not kept from this folder";
}

}  // namespace vantrel::platform
