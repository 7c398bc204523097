#include "profile/save_game.h"

#include <physfs.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/resources/resource_error.h"
#include "engine/resources/resource_manager.h"
#include "engine/runtime/engine.h"
#include "logging/assertion.h"
#include "logging/log.h"
#include "platform/linux/file_system.h"
#include "platform/linux/native_file.h"

namespace {

// The words "init.dat" may hold, in language order; Chinese is chosen on the options page only.
constexpr std::array<std::string_view, 7> kInstallationLanguages = {
    "english", "french", "german", "spanish", "italian", "russian", "japanese"};
constexpr std::size_t kInstallationTextSize = 16;

// A creation date keeps the date and the space after it: the time is cut off here.
constexpr std::size_t kCreationDateEnd = 11;

constexpr float kDefaultMusicVolume = 0.7f;
constexpr float kDefaultEffectsVolume = 0.9f;

}  // namespace

SaveGame& SaveGame::instance() {
    static SaveGame save(SaveGameServices{
        .folder = vantrel::platform::userDataFolder() + "/",
        .findResource =
            [](const std::string& name) {
                return vantrel::engine::Engine::instance().getResourceManager()->getResource(name);
            },
        .windowSize = [] { return vantrel::platform::windowSize; },
        .now = vantrel::logging::nowTime,
    });
    return save;
}

SaveGame::SaveGame(SaveGameServices services)
    : services_(std::move(services)), path_(services_.folder + kFileName) {
    // Without a folder the save would land in whatever the current directory is.
    VANTREL_ASSERT(!services_.folder.empty());
}

void SaveGame::read() {
    // One byte more than a save holds tells a longer file from a whole one.
    const vantrel::platform::NativeFileContents file =
        vantrel::platform::readNativeFile(path_, sizeof(SaveGameRecord) + 1);
    using Outcome = vantrel::platform::NativeFileContents::Outcome;
    if (file.outcome == Outcome::missing) {
        reset();
        return;
    }
    if (file.outcome == Outcome::failed) {
        // The bytes may be sound (a folder's permission a moment wrong): only the player can mend
        // it, and a fresh save in its place would hide the profiles.
        throw vantrel::engine::ResourceError("The save " + path_ +
                                             " cannot be read: " + file.reason);
    }
    if (file.bytes.size() != sizeof(SaveGameRecord)) {
        refuse(file.bytes.size() > sizeof(SaveGameRecord)
                   ? "it is longer than " + std::to_string(sizeof(SaveGameRecord)) + " bytes"
                   : "it holds " + std::to_string(file.bytes.size()) + " bytes, not " +
                         std::to_string(sizeof(SaveGameRecord)));
        return;
    }
    SaveGameRecord image;
    std::memcpy(&image, file.bytes.data(), sizeof image);
    if (const std::optional<std::string> fault = findRecordFault(image)) {
        refuse(*fault);
        return;
    }
    record() = image;
    currentProfile = -1;
}

bool SaveGame::write() {
    const std::optional<std::string> failure = store();
    if (failure) {
        VANTREL_LOG(logERROR) << "The save was not written, the game goes on with it in memory: "
                              << *failure;
    }
    return !failure;
}

void SaveGame::writeUnsaved() {
    if (!unsaved_) {
        return;
    }
    if (const std::optional<std::string> failure = store()) {
        VANTREL_LOG(logERROR) << "The save " << path_
                              << " could not be written; the progress since it was last written "
                                 "is lost: "
                              << *failure;
        // Said once: the last words of an end at once that follows it (the display lost during
        // the orderly end) keep silent.
        unsaved_ = false;
    }
}

std::optional<std::string> SaveGame::store() {
    std::optional<std::string> failure =
        vantrel::platform::replaceNativeFile(path_, std::as_bytes(std::span(&record(), 1)));
    unsaved_ = failure.has_value();
    return failure;
}

void SaveGame::reset() {
    record() = SaveGameRecord{};
    resetFlag = 1;
    nextProfileId = 0;
    profileCount = 0;
    const vantrel::platform::Size window = services_.windowSize();
    const vantrel::platform::Size mode =
        vantrel::platform::supportedModeFor(window.width, window.height);
    options.resolutionIndex =
        static_cast<std::uint32_t>(vantrel::platform::supportedModeIndex(mode.width, mode.height));
    options.musicVolume = kDefaultMusicVolume;
    options.effectsVolume = kDefaultEffectsVolume;
    options.languageIndex = installationLanguage();
    write();
}

bool SaveGame::createProfile(std::uint32_t characterId) {
    if (profileCount >= kProfileSlots) {
        return false;
    }
    const int slot = static_cast<int>(usedProfiles().size());
    SaveGameProfile& profile = profiles[slot];
    profile.id = nextProfileId;
    profile.characterId = characterId;
    profile.evolutionStage = 0;
    profile.reachedLevel = 1;
    // The whole time text goes in and the cut follows, so the bytes past it keep the time.
    const std::string now = services_.now();
    const std::size_t length = std::min(now.size(), sizeof profile.creationDate - 1);
    std::memcpy(profile.creationDate, now.data(), length);
    profile.creationDate[length] = '\0';
    profile.creationDate[kCreationDateEnd] = '\0';

    ++nextProfileId;
    currentProfile = slot;
    ++profileCount;
    write();
    return true;
}

void SaveGame::deleteProfile(std::uint32_t profileId) {
    const int slot = findProfile(profileId);
    if (slot < 0) {
        return;
    }
    SaveGameProfile* const used = profiles + profileCount;
    std::copy(profiles + slot + 1, used, profiles + slot);
    *(used - 1) = SaveGameProfile{};
    --profileCount;
    write();
}

int SaveGame::findProfile(std::uint32_t profileId) const {
    const std::span<const SaveGameProfile> used = usedProfiles();
    const auto found = std::ranges::find(used, profileId, &SaveGameProfile::id);
    return found == used.end() ? -1 : static_cast<int>(found - used.begin());
}

SaveGameProfile* SaveGame::currentProfileRecord() {
    return const_cast<SaveGameProfile*>(std::as_const(*this).currentProfileRecord());
}

const SaveGameProfile* SaveGame::currentProfileRecord() const {
    return currentProfile >= 0 && currentProfile < profileCount ? &profiles[currentProfile]
                                                                : nullptr;
}

std::span<const SaveGameProfile> SaveGame::usedProfiles() const {
    // Only read and the profile operations set the count, and they keep it in range.
    VANTREL_ASSERT(profileCount >= 0 && profileCount <= kProfileSlots);
    return {profiles, static_cast<std::size_t>(profileCount)};
}

void SaveGame::refuse(const std::string& why) {
    const std::optional<std::string> kept = keepRefusedFile();
    VANTREL_LOG(logERROR) << "The save " << path_ << " is refused: " << why << "; "
                          << (kept ? "it is kept as " + *kept : "it could not be kept")
                          << "; the game starts from a fresh save";
    reset();
}

// Moves the refused file to the first free name of "<save>.bad", "<save>.bad2", ..., so that an
// earlier refused file is never replaced. A folder that refuses the move refuses the fresh save's
// rename as well, so the refused file stays where it is then.
std::optional<std::string> SaveGame::keepRefusedFile() const {
    for (int number = 1;; ++number) {
        const std::string name = path_ + ".bad" + (number > 1 ? std::to_string(number) : "");
        std::error_code error;
        if (std::filesystem::exists(name, error)) {
            continue;
        }
        if (!error) {
            std::filesystem::rename(path_, name, error);
        }
        if (error) {
            VANTREL_LOG(logERROR) << "Cannot keep the refused save as " << name << ": "
                                  << error.message();
            return std::nullopt;
        }
        return name;
    }
}

std::uint32_t SaveGame::installationLanguage() const {
    const std::shared_ptr<vantrel::engine::Resource> file = services_.findResource("init.dat");
    if (file == nullptr || file->openForRead() == nullptr) {
        return 0;
    }
    std::array<char, kInstallationTextSize> text{};
    const PHYSFS_sint64 count = PHYSFS_readBytes(file->getHandle(), text.data(), text.size());
    file->close();
    // A zero ends the word early; sixteen letters without one are a word of sixteen.
    std::string_view word(text.data(), static_cast<std::size_t>(std::max<PHYSFS_sint64>(count, 0)));
    word = word.substr(0, word.find('\0'));
    const auto found = std::ranges::find(kInstallationLanguages, word);
    return found == kInstallationLanguages.end()
               ? 0
               : static_cast<std::uint32_t>(found - kInstallationLanguages.begin());
}
