#include "support/unreadable_files.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace vantrel::test {
namespace {

// The raw calls read and change the calling thread's capabilities alone.
bool getCapabilities(__user_cap_data_struct* capabilities) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, capabilities) == 0;
}

bool setCapabilities(const __user_cap_data_struct* capabilities) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, capabilities) == 0;
}

void dropEffective(__user_cap_data_struct* capabilities, int capability) {
    capabilities[capability / 32].effective &= ~(1u << (capability % 32));
}

}  // namespace

UnreadableFiles::UnreadableFiles(std::vector<std::filesystem::path> files,
                                 std::filesystem::perms mode)
    : files_(std::move(files)) {
    EXPECT_TRUE(getCapabilities(capabilities_));
    __user_cap_data_struct reduced[_LINUX_CAPABILITY_U32S_3];
    std::copy(std::begin(capabilities_), std::end(capabilities_), std::begin(reduced));
    dropEffective(reduced, CAP_DAC_OVERRIDE);
    dropEffective(reduced, CAP_DAC_READ_SEARCH);
    EXPECT_TRUE(setCapabilities(reduced));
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
    EXPECT_TRUE(setCapabilities(capabilities_));
}

}  // namespace vantrel::test
