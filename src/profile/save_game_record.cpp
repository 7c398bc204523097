/*
 * Checks a loaded save record before it is used. Each range check builds a message naming the
 * field, its value and the allowed bounds, and the first failing check is returned. Record-wide
 * counts and indexes are checked first, then each used profile's stage, level and date; profiles
 * beyond the count are not examined.
 */
#include "profile/save_game_record.h"

#include <algorithm>
#include <iterator>

#include "platform/linux/display_mode.h"

namespace {

// "the profile count 99 is outside 0 to 20", with `owner` after the value when one is given.
std::optional<std::string> outOfRange(const std::string& field, std::int64_t value,
                                      std::int64_t low, std::int64_t high,
                                      const std::string& owner = "") {
    // Both bounds count as inside: a value of 5 checked against 0 to 4 gives "... 5 is outside 0
    // to 4".
    if (value >= low && value <= high) {
        return std::nullopt;
    }
    return field + " " + std::to_string(value) + owner + " is outside " + std::to_string(low) +
           " to " + std::to_string(high);
}

std::optional<std::string> findProfileFault(const SaveGameProfile& profile, int slot) {
    const std::string owner = " of profile slot " + std::to_string(slot);
    if (auto fault = outOfRange("the evolution stage", profile.evolutionStage, 0,
                                kLastEvolutionStage, owner)) {
        return fault;
    }
    if (auto fault =
            outOfRange("the reached level", profile.reachedLevel, 1, kLastReachedLevel, owner)) {
        return fault;
    }
    // Without a zero inside the array, the date could not be read as a string without running past
    // its end.
    if (std::ranges::find(profile.creationDate, '\0') == std::end(profile.creationDate)) {
        return "the creation date" + owner + " has no terminating zero";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> findRecordFault(const SaveGameRecord& record) {
    if (auto fault = outOfRange("the profile count", record.profileCount, 0, kProfileSlots)) {
        return fault;
    }
    // A deletion may leave the current profile beyond the count, and a default save has 0 with no
    // profiles: any slot is a value the game writes.
    if (auto fault =
            outOfRange("the current profile", record.currentProfile, -1, kProfileSlots - 1)) {
        return fault;
    }
    const auto resolutionCount =
        static_cast<std::int64_t>(vantrel::platform::supportedDisplayModes.size());
    if (auto fault = outOfRange("the resolution index", record.options.resolutionIndex, 0,
                                resolutionCount - 1)) {
        return fault;
    }
    if (auto fault =
            outOfRange("the language index", record.options.languageIndex, 0, kLanguageCount - 1)) {
        return fault;
    }
    // Only used slots are checked; the count test above keeps them within the array.
    for (int slot = 0; slot < record.profileCount; ++slot) {
        if (auto fault = findProfileFault(record.profiles[slot], slot)) {
            return fault;
        }
    }
    return std::nullopt;
}
