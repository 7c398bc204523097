/*
 * Links a path to /dev/full, so every write there fails for lack of space.
 */
#include "support/full_disk.h"

#include <gtest/gtest.h>

namespace vantrel::test {

void fillDiskAt(const std::filesystem::path& path) {
    ASSERT_TRUE(std::filesystem::exists("/dev/full"));
    std::filesystem::create_symlink("/dev/full", path);
}

}  // namespace vantrel::test
