#pragma once

#include <filesystem>
#include <vector>

#include "support/player_file_access.h"

namespace vantrel::test {

// Makes files ones that the calling thread cannot read, as a player cannot read a file of mode
// 000: each gets that mode, or another without read permission (a folder of mode 111 is entered
// but not listed), and the thread reaches files as a player while this lives. Modes and
// capabilities are restored when it goes.
class UnreadableFiles {
  public:
    explicit UnreadableFiles(std::vector<std::filesystem::path> files,
                             std::filesystem::perms mode = std::filesystem::perms::none);
    ~UnreadableFiles();

    UnreadableFiles(const UnreadableFiles&) = delete;
    UnreadableFiles& operator=(const UnreadableFiles&) = delete;

  private:
    PlayerFileAccess access_;
    std::vector<std::filesystem::path> files_;
    std::vector<std::filesystem::perms> modes_;
};

}  // namespace vantrel::test
