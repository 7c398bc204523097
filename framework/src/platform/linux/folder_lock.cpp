#include "platform/linux/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "logging/log.h"

namespace vantrel::platform {
namespace {

std::string lockFileIn(const std::string& folder) {
    std::error_code error;
    // A failure shows as the lock file's own below.
    std::filesystem::create_directories(folder, error);
    return (std::filesystem::path(folder) / FolderLock::kFileName).string();
}

}  // namespace

// flock, not fcntl: its lock belongs to the open file, so a second lock in the same process is
// refused as well, and closing another descriptor of the file does not drop it.
FolderLock::FolderLock(const std::string& folder)
    : path_(lockFileIn(folder)), file_(::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    if (file_.get() >= 0 && ::flock(file_.get(), LOCK_EX | LOCK_NB) == 0) {
        return;
    }
    const int reason = errno;
    if (file_.get() >= 0 && reason == EWOULDBLOCK) {
        heldElsewhere_ = true;
        return;
    }
    VANTREL_LOG(logWARNING) << "Cannot lock " << path_ << ": "
                            << std::generic_category().message(reason)
                            << "; another copy of the game is not kept from this folder";
}

}  // namespace vantrel::platform
