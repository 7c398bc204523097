#pragma once

#include <linux/capability.h>

namespace vantrel::test {

// Files as a player reaches them, for tests that run as root: the calling thread gives up, while
// this lives, the capabilities that let root read, write and search past a file's mode. They are
// restored when it goes.
class PlayerFileAccess {
  public:
    PlayerFileAccess();
    ~PlayerFileAccess();

    PlayerFileAccess(const PlayerFileAccess&) = delete;
    PlayerFileAccess& operator=(const PlayerFileAccess&) = delete;

  private:
    __user_cap_data_struct capabilities_[_LINUX_CAPABILITY_U32S_3] = {};
};

}  // namespace vantrel::test
