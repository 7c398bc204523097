/*
 * Takes away, for the calling thread alone, the effective capabilities that pass over file modes,
 * and puts the saved set back on destruction. The constructor saves the whole set first and
 * changes only a copy.
 */
#include "support/player_file_access.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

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
    // Each data word holds 32 capabilities, so a capability sits in word capability / 32 at bit
    // capability % 32. The permitted set is left alone, which lets the destructor raise the
    // effective bits again.
    capabilities[capability / 32].effective &= ~(1u << (capability % 32));
}

}  // namespace

PlayerFileAccess::PlayerFileAccess() {
    EXPECT_TRUE(getCapabilities(capabilities_));
    __user_cap_data_struct reduced[_LINUX_CAPABILITY_U32S_3];
    std::copy(std::begin(capabilities_), std::end(capabilities_), std::begin(reduced));
    dropEffective(reduced, CAP_DAC_OVERRIDE);
    dropEffective(reduced, CAP_DAC_READ_SEARCH);
    EXPECT_TRUE(setCapabilities(reduced));
}

PlayerFileAccess::~PlayerFileAccess() {
    EXPECT_TRUE(setCapabilities(capabilities_));
}

}  // namespace vantrel::test
