#pragma once

#include <linux/capability.h>

#include <filesystem>
#include <vector>

namespace vantrel::test {

// Makes files ones that the calling thread cannot read, as a player cannot read a file of mode
// 000: each gets that mode, or another without read permission (a folder of mode 111 is entered
// but not listed), and the thread gives up, while this lives, the capabilities that let root read
// past a file's mode. Modes and capabilities are restored when it goes.
class UnreadableFiles {
  public:
    explicit UnreadableFiles(std::vector<std::filesystem::path> files,
                             std::filesystem::perms mode = std::filesystem::perms::none);
    ~UnreadableFiles();

    UnreadableFiles(const UnreadableFiles&) = delete;
    UnreadableFiles& operator=(const UnreadableFiles&) = delete;

  private:
    std::vector<std::filesystem::path> files_;
    std::vector<std::filesystem::perms> modes_;
    __user_cap_data_struct capabilities_[_LINUX_CAPABILITY_U32S_3] = {};
};

}  // namespace vantrel::test
