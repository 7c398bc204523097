/*
 * Checks that the Linux user services offer a single local profile with id 0, which is both
 * current and in slot 0, with every other slot empty. It also checks that update asserts when
 * profiles with two different ids are updated in one process.
 */
#include "platform/linux/linux_user_services.h"

#include <gtest/gtest.h>

namespace vantrel::platform {
namespace {

TEST(LinuxUserServicesTest, LocalProfileIsCurrentAndSlotZero) {
    LinuxUserServices services;
    user::UserProfile* local = services.getCurrentProfile();
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->getProfileId(), 0u);
    EXPECT_EQ(services.getProfile(0), local);
    for (int slot = 1; slot < user::UserServices::profileSlotCount; ++slot) {
        EXPECT_EQ(services.getProfile(slot), nullptr);
    }
    // Updating twice in a row with the same profile must not trip the single-id assertion.
    services.update();
    services.update();
}

TEST(LinuxUserServicesDeathTest, OnlyOneProfileIdMayUpdate) {
    EXPECT_DEATH(
        {
            LinuxUserProfile first(0);
            LinuxUserProfile second(1);
            first.update();
            second.update();
        },
        "Assertion failed: staticId == profileId");
}

}  // namespace
}  // namespace vantrel::platform
