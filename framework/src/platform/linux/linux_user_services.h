#pragma once

#include "user/user_services.h"

namespace vantrel::platform {

// The one local user: no service stands behind it.
class LinuxUserProfile : public user::UserProfile {
  public:
    using UserProfile::UserProfile;

    // Only one profile exists on this platform: every call must come from the same id.
    void update() override;
};

// User services with one embedded local profile (id 0), both the current profile and slot 0.
// The engine creates it during start-up and owns it.
class LinuxUserServices : public user::UserServices {
  public:
    LinuxUserServices();

  private:
    LinuxUserProfile localProfile_{0};
};

}  // namespace vantrel::platform
