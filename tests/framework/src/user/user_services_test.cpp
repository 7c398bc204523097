/*
 * Checks that the services update each occupied profile slot once per update, skip empty slots,
 * and register themselves as the single instance for as long as they live.
 */
#include "user/user_services.h"

#include <gtest/gtest.h>

namespace vantrel::user {
namespace {

class CountingProfile : public UserProfile {
  public:
    using UserProfile::UserProfile;
    // Counts the calls, so a test can tell how often the services reached this profile.
    void update() override { ++updates; }
    int updates = 0;
};

// Fills slots 0 and 2 only and makes the slot-2 profile current, so that profile is both slotted
// and current.
class TwoSlotServices : public UserServices {
  public:
    TwoSlotServices() {
        setProfile(0, &first);
        setProfile(2, &second);
        setCurrentProfile(&second);
    }
    CountingProfile first{0};
    CountingProfile second{1};
};

TEST(UserServicesTest, UpdateReachesOccupiedSlotsOnly) {
    TwoSlotServices services;
    services.update();
    services.update();
    EXPECT_EQ(services.first.updates, 2);
    // Two, not four: being the current profile as well adds no second update per call.
    EXPECT_EQ(services.second.updates, 2);
    EXPECT_EQ(services.getProfile(1), nullptr);
    EXPECT_EQ(services.getProfile(3), nullptr);
    EXPECT_EQ(services.getCurrentProfile(), &services.second);
}

TEST(UserServicesTest, IsTheSingletonWhileItLives) {
    EXPECT_EQ(UserServices::getInstance(), nullptr);
    {
        UserServices services;
        EXPECT_EQ(UserServices::getInstance(), &services);
        EXPECT_EQ(services.getCurrentProfile(), nullptr);
        // An update with every slot empty and no current profile must still run through.
        services.update();
    }
    EXPECT_EQ(UserServices::getInstance(), nullptr);
}

TEST(UserServicesDeathTest, SecondInstanceFails) {
    UserServices first;
    // A second instance, built while the first still lives, trips the assertion.
    EXPECT_DEATH(UserServices second, "Assertion failed: instance == NULL");
}

}  // namespace
}  // namespace vantrel::user
