#pragma once

#include <string>

#include "platform/linux/descriptor.h"

namespace vantrel::platform {

// Keeps a folder to one process at a time: an advisory lock on the file "running.lock" in it,
// held while this lives. The kernel drops the lock when the process ends, however it ends (a
// crash or SIGKILL too), so a lock never outlives its process. The file itself stays.
class FolderLock {
  public:
    static constexpr const char* kFileName = "running.lock";

    // Locks the folder, which is made when missing. A folder that cannot take the lock file (one
    // that is read-only, say) is left unlocked, with the reason logged.
    explicit FolderLock(const std::string& folder);

    // Whether another process holds the folder; this one then holds nothing.
    bool heldElsewhere() const { return heldElsewhere_; }

  private:
    std::string path_;
    Descriptor file_;
    bool heldElsewhere_ = false;
};

}  // namespace vantrel::platform
