/*
 * Gives the single local profile its check and registers it as both the current profile and slot
 * 0.
 */
#include "platform/linux/linux_user_services.h"

#include <cstdint>

#include "logging/assertion.h"

namespace vantrel::platform {

void LinuxUserProfile::update() {
    const std::uint32_t profileId = getProfileId();
    // Initialised on the first call only, so every later call must report the same id.
    static const std::uint32_t staticId = profileId;
    VANTREL_ASSERT(staticId == profileId);
}

LinuxUserServices::LinuxUserServices() {
    setCurrentProfile(&localProfile_);
    setProfile(0, &localProfile_);
}

}  // namespace vantrel::platform
