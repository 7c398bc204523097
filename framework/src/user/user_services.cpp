/*
 * Keeps the single live services object in a file-local pointer. The constructor sets it and
 * asserts that no other instance exists, and the destructor asserts it is still set before
 * clearing it. The four profile slots hold plain pointers, and every access checks the slot index
 * against the slot count.
 */
#include "user/user_services.h"

#include <cstddef>

#include "logging/assertion.h"

namespace vantrel::user {
namespace {

UserServices* instance = nullptr;

}  // namespace

UserServices::UserServices() {
    VANTREL_ASSERT(instance == NULL);
    instance = this;
}

UserServices::~UserServices() {
    VANTREL_ASSERT(instance != NULL);
    instance = nullptr;
}

UserServices* UserServices::getInstance() {
    return instance;
}

void UserServices::update() {
    // Empty slots stay null and are skipped.
    for (UserProfile* profile : profiles_) {
        if (profile != nullptr) {
            profile->update();
        }
    }
}

UserProfile* UserServices::getProfile(int slot) const {
    VANTREL_ASSERT(slot >= 0 && slot < profileSlotCount);
    return profiles_[static_cast<std::size_t>(slot)];
}

void UserServices::setProfile(int slot, UserProfile* profile) {
    VANTREL_ASSERT(slot >= 0 && slot < profileSlotCount);
    profiles_[static_cast<std::size_t>(slot)] = profile;
}

}  // namespace vantrel::user
