#pragma once

#include <sys/file.h>

#include <string>

#include "platform/linux/descriptor.h"

namespace vantrel::platform {

// Keeps a folder to one process at a time: an advisory lock on the folder itself, held while this
// lives. A folder needs no write permission to be locked, and one that holds files cannot be
// deleted or replaced by a stray file, so no mode, owner or cleaner takes the lock away. The
// kernel drops the lock when the process ends, however it ends (a crash or SIGKILL too), so a
// lock never outlives its process; a program this one starts does not inherit it. A file
// "running.lock" that earlier versions locked in the folder is left alone.
class FolderLock {
  public:
    // The lock call, flock's: replaced in tests by one that fails as a file system might.
    using LockCall = int (*)(int descriptor, int operation);

    // Locks the folder, which is made when missing. A folder that cannot be opened (a file on
    // its way, say) or that its file system cannot lock is left unlocked, with the reason
    // logged: only another process's lock keeps the caller out.
    explicit FolderLock(const std::string& folder, LockCall lock = ::flock);

    // Whether another process holds the folder; this one then holds nothing.
    bool heldElsewhere() const { return heldElsewhere_; }

  private:
    std::string path_;
    Descriptor folder_;
    bool heldElsewhere_ = false;
};

}  // namespace vantrel::platform
