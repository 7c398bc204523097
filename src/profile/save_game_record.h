#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The save file "savegame.mdat" is this record byte for byte: little-endian integers and IEEE
// single-precision floats, fields one after another without gaps, 65,000 bytes in all.

inline constexpr int kProfileSlots = 20;
inline constexpr int kLevelSlots = 200;
// Levels 1 to 60 exist; a reached level of 61 means all of them are done.
inline constexpr int kLastReachedLevel = 61;
inline constexpr std::uint32_t kLastEvolutionStage = 3;
// English, French, German, Spanish, Italian, Russian, Japanese, Chinese.
inline constexpr std::uint32_t kLanguageCount = 8;

// A player's best results on one level; each value only ever grows.
struct LevelRecord {
    std::int32_t bestScore = 0;
    // MedalLevel: 0 none, 1 bronze, 2 silver, 3 gold.
    std::int32_t timeMedal = 0;
    std::int32_t purityMedal = 0;
    std::int32_t particleLossMedal = 0;
};

struct SaveGameProfile {
    // Taken from SaveGameRecord::nextProfileId, so never reused.
    std::uint32_t id = 0;
    // The character's "id" in "config/characters.xml".
    std::uint32_t characterId = 0;
    // 0 to 3.
    std::uint32_t evolutionStage = 0;
    // Zero-terminated: the creation date followed by one space.
    char creationDate[32] = {};
    // The highest level that may be played, 1 to 61.
    std::int32_t reachedLevel = 0;
    // Entry n - 1 belongs to level n.
    LevelRecord levels[kLevelSlots] = {};
};

struct SaveGameOptions {
    // An index into platform::supportedDisplayModes.
    std::uint32_t resolutionIndex = 0;
    // 0 to 7, the order of kLanguageCount; the language folders are named by it.
    std::uint32_t languageIndex = 0;
    float musicVolume = 0.0f;
    float effectsVolume = 0.0f;
};

struct SaveGameRecord {
    // Slots 0 to profileCount - 1 are used, in creation order; free slots are all zero.
    SaveGameProfile profiles[kProfileSlots] = {};
    // The slot of the profile in play, -1 when none is chosen. It may name a slot that a deletion
    // freed: reach the profile through SaveGame::currentProfileRecord.
    std::int32_t currentProfile = 0;
    std::int32_t profileCount = 0;
    // Written as 1 when a default save is built; nothing reads it.
    std::uint32_t resetFlag = 0;
    std::uint32_t nextProfileId = 0;
    SaveGameOptions options;
    // The level last started (1-based) and its rare particle's state and colour, stored by the
    // loading job on its own thread while the engine thread only polls it.
    std::int32_t currentLevel = 0;
    std::uint8_t rareState = 0;
    std::uint8_t rareColor = 0;
    std::uint8_t reserved[2] = {};
};

// The record is written as it lies in memory.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(LevelRecord) == 16);
static_assert(sizeof(SaveGameProfile) == 3248);
static_assert(offsetof(SaveGameProfile, creationDate) == 12);
static_assert(offsetof(SaveGameProfile, reachedLevel) == 44);
static_assert(offsetof(SaveGameProfile, levels) == 48);
static_assert(sizeof(SaveGameOptions) == 16);
static_assert(offsetof(SaveGameRecord, currentProfile) == 64960);
static_assert(offsetof(SaveGameRecord, profileCount) == 64964);
static_assert(offsetof(SaveGameRecord, resetFlag) == 64968);
static_assert(offsetof(SaveGameRecord, nextProfileId) == 64972);
static_assert(offsetof(SaveGameRecord, options) == 64976);
static_assert(offsetof(SaveGameRecord, currentLevel) == 64992);
static_assert(offsetof(SaveGameRecord, rareState) == 64996);
static_assert(offsetof(SaveGameRecord, rareColor) == 64997);
static_assert(sizeof(SaveGameRecord) == 65000);

// Why a save image cannot be used: the first count, index or text that holds a value the game
// never writes, described for the log. Nothing when the image is sound.
std::optional<std::string> findRecordFault(const SaveGameRecord& record);
