/*
 * Saves each file's mode, then sets the given one and checks that an open now fails. Since access_
 * is built first, capabilities drop before the loop, and they come back only after the destructor
 * has restored every mode.
 */
#include "support/unreadable_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <utility>

namespace vantrel::test {

UnreadableFiles::UnreadableFiles(std::vector<std::filesystem::path> files,
                                 std::filesystem::perms mode)
    : files_(std::move(files)) {
    for (const std::filesystem::path& file : files_) {
        modes_.push_back(std::filesystem::status(file).permissions());
        std::filesystem::permissions(file, mode);
        EXPECT_FALSE(std::ifstream(file).is_open()) << file << " can still be read";
    }
}

UnreadableFiles::~UnreadableFiles() {
    for (std::size_t i = 0; i < files_.size(); ++i) {
        std::filesystem::permissions(files_[i], modes_[i]);
    }
}

}  // namespace vantrel::test
