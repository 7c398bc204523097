#pragma once

#include <array>
#include <cstdint>

namespace vantrel::user {

// One signed-in user of the platform's per-user services.
class UserProfile {
  public:
    explicit UserProfile(std::uint32_t profileId) : profileId_(profileId) {}
    virtual ~UserProfile() = default;

    UserProfile(const UserProfile&) = delete;
    UserProfile& operator=(const UserProfile&) = delete;

    std::uint32_t getProfileId() const { return profileId_; }

    // Once per frame while the profile sits in a slot of the services.
    virtual void update() {}

  private:
    std::uint32_t profileId_;
};

// The platform's per-user services: a current profile and four profile slots, updated once per
// frame by the engine. One instance at a time; the platform derives from it.
class UserServices {
  public:
    static constexpr int profileSlotCount = 4;

    UserServices();
    virtual ~UserServices();

    UserServices(const UserServices&) = delete;
    UserServices& operator=(const UserServices&) = delete;

    // The live instance, null when there is none.
    static UserServices* getInstance();

    // Updates the profile of every occupied slot, in slot order.
    void update();

    UserProfile* getCurrentProfile() const { return currentProfile_; }
    UserProfile* getProfile(int slot) const;

  protected:
    void setCurrentProfile(UserProfile* profile) { currentProfile_ = profile; }
    void setProfile(int slot, UserProfile* profile);

  private:
    UserProfile* currentProfile_ = nullptr;
    std::array<UserProfile*, profileSlotCount> profiles_{};
};

}  // namespace vantrel::user
