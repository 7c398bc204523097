/*
 * Tests the save file, a fixed 65000-byte image of profile slots and an option trailer. The tests
 * read it through little-endian helpers at fixed offsets. Injected services set the save folder,
 * resource lookup, window size and clock, so each test controls them. The tests cover the default
 * save, byte for byte, and read-back, profile creation and deletion, and refusal of bad files,
 * which are kept aside. They also cover unreadable and unwritable files, a full disk, a symbolic
 * link, a stray temporary file and a writer killed mid-write. Slots of 3248 bytes start at 0, and
 * the trailer from 64960 holds the current profile, count, reset flag, resolution, language and
 * volumes.
 */
#include "profile/save_game.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "engine/resources/resource_error.h"
#include "platform/linux/native_file.h"
#include "support/full_disk.h"
#include "support/scratch_file_system.h"
#include "support/unreadable_files.h"

namespace {

constexpr std::size_t kSaveSize = 65000;
constexpr std::size_t kSlotSize = 3248;

// Lowest byte first: 1 is written as the bytes 01 00 00 00.
void putUInt32(std::string& bytes, std::size_t offset, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes[offset++] = static_cast<char>((value >> shift) & 0xFF);
    }
}

std::uint32_t getUInt32(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // The cast to unsigned char comes before the widening, so a byte of 0x80 or more is not
        // sign-extended into the upper bits.
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset++])) << shift;
    }
    return value;
}

// The offset of the first byte where the two differ, for a readable failure.
std::size_t firstDifference(const std::string& a, const std::string& b) {
    const auto [left, right] = std::ranges::mismatch(a, b);
    // The caller asserts equal sizes first, so a mismatch lies inside both strings.
    return static_cast<std::size_t>(left - a.begin());
}

class SaveGameTest : public vantrel::test::ScratchFileSystemTest {
  protected:
    void SetUp() override {
        ScratchFileSystemTest::SetUp();
        startFileSystem();
    }

    SaveGameServices services() { return services(userFolder_); }

    // windowSize and now read the fixture fields at each call, so a test can change window_ or
    // now_ between calls.
    SaveGameServices services(const std::filesystem::path& folder) {
        return {
            .folder = folder.string() + "/",
            .findResource = [this](const std::string& name) { return manager_->getResource(name); },
            .windowSize = [this] { return window_; },
            .now = [this] { return now_; },
        };
    }

    std::filesystem::path savePath() const { return userFolder_ / "savegame.mdat"; }

    static std::string contentsOf(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::string savedBytes() const { return contentsOf(savePath()); }

    // A sound save with two profiles, as the game writes it.
    std::string twoProfileSave() {
        SaveGame save(services());
        save.read();
        save.createProfile(3);
        save.createProfile(5);
        return savedBytes();
    }

    vantrel::platform::Size window_{1024.0f, 768.0f};
    std::string now_ = "2013-03-05 14:07:09";
};

TEST_F(SaveGameTest, FirstStartWritesTheDefaultSaveByteForByte) {
    writeDataFile("init.dat", "german");
    SaveGame save(services());
    save.read();

    std::string expected(kSaveSize, '\0');
    putUInt32(expected, 64968, 1);           // built by a reset
    putUInt32(expected, 64976, 0);           // 1024 x 768
    putUInt32(expected, 64980, 2);           // German
    putUInt32(expected, 64984, 0x3F333333);  // music 0.7f
    putUInt32(expected, 64988, 0x3F666666);  // effects 0.9f
    const std::string written = savedBytes();
    ASSERT_EQ(written.size(), kSaveSize);
    EXPECT_TRUE(written == expected)
        << "first difference at byte " << firstDifference(written, expected);
    EXPECT_EQ(save.currentProfile, 0);
    EXPECT_EQ(save.currentProfileRecord(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(vantrel::platform::temporaryFileFor(savePath())));
}

TEST_F(SaveGameTest, ALaterStartReadsTheFileBackWithNoProfileCurrent) {
    std::string bytes = twoProfileSave();
    // A stored current profile is not carried over: read leaves none current.
    putUInt32(bytes, 64960, 1);
    putUInt32(bytes, 64984, 0x3E800000);  // music 0.25f
    writeUserFile("savegame.mdat", bytes);

    SaveGame save(services());
    save.read();
    EXPECT_EQ(save.profileCount, 2);
    EXPECT_EQ(save.profiles[1].characterId, 5u);
    EXPECT_EQ(save.options.musicVolume, 0.25f);
    EXPECT_EQ(save.currentProfile, -1);
    EXPECT_EQ(save.currentProfileRecord(), nullptr);
}

TEST_F(SaveGameTest, DefaultResolutionFollowsTheWindowSize) {
    struct Case {
        float width;
        float height;
        std::uint32_t index;
    };
    const Case cases[] = {
        {1024, 768, 0},  {1680, 1050, 6}, {1600, 1200, 2}, {2560, 1920, 0},
        {3200, 2400, 8}, {1366, 768, 3},  {1280, 800, 3},  {1600, 1024, 5},
        {1920, 1200, 1}, {2560, 1600, 7}, {1440, 900, 4},
    };
    SaveGame save(services());
    for (const Case& c : cases) {
        window_ = {c.width, c.height};
        // reset recomputes the resolution from the window size and writes it, so the file's word
        // at 64976 follows each case.
        save.reset();
        EXPECT_EQ(save.options.resolutionIndex, c.index) << c.width << " x " << c.height;
        EXPECT_EQ(getUInt32(savedBytes(), 64976), c.index) << c.width << " x " << c.height;
    }
}

TEST_F(SaveGameTest, InstallationLanguageIsTheWholeWordOfInitDat) {
    // Only the exact word, followed by a zero or the end of the file, selects a language. Case, a
    // trailing newline or sixteen letters with no zero give 0, as does a missing file. Bytes after
    // the first zero are ignored.
    const std::pair<std::string, std::uint32_t> cases[] = {
        {"german", 2},
        {"German", 0},
        {"german\n", 0},
        {"germangermangerm", 0},  // sixteen letters and no terminating zero
        {"", 0},
        {"japanese", 6},
        {std::string("french\0xyz", 10), 1},
        {std::string("russian\0\0\0\0\0\0\0\0\0tail", 20), 5},
        {"chinese", 0},
    };
    SaveGame save(services());
    for (const auto& [contents, index] : cases) {
        writeDataFile("init.dat", contents);
        save.reset();
        EXPECT_EQ(save.options.languageIndex, index) << '"' << contents << '"';
    }
    std::filesystem::remove(dataFolder_ / "init.dat");
    save.reset();
    EXPECT_EQ(save.options.languageIndex, 0u);
}

TEST_F(SaveGameTest, CreatedProfilesTakeNewIdsAndTheDateWithItsSpace) {
    SaveGame save(services());
    save.read();
    ASSERT_TRUE(save.createProfile(5));
    EXPECT_EQ(save.profileCount, 1);
    EXPECT_EQ(save.currentProfileRecord(), &save.profiles[0]);

    const std::string bytes = savedBytes();
    EXPECT_EQ(getUInt32(bytes, 0), 0u);  // id
    EXPECT_EQ(getUInt32(bytes, 4), 5u);  // character
    EXPECT_EQ(getUInt32(bytes, 8), 0u);  // stage
    // The stored date is the clock string's first eleven characters, a zero where the twelfth
    // stood, and then the rest, zero-padded to 32 bytes. creationDate therefore reads only up to
    // that zero.
    EXPECT_EQ(bytes.substr(12, 32), std::string("2013-03-05 \0"
                                                "4:07:09\0\0\0\0\0\0\0\0\0\0\0\0\0",
                                                32));
    EXPECT_STREQ(save.profiles[0].creationDate, "2013-03-05 ");
    EXPECT_EQ(getUInt32(bytes, 44), 1u);  // reached level
    EXPECT_EQ(getUInt32(bytes, 64960), 0u);
    EXPECT_EQ(getUInt32(bytes, 64964), 1u);
    EXPECT_EQ(getUInt32(bytes, 64972), 1u);

    // Ids are never reused.
    save.deleteProfile(0);
    ASSERT_TRUE(save.createProfile(2));
    EXPECT_EQ(save.profiles[0].id, 1u);
    EXPECT_EQ(getUInt32(savedBytes(), 0), 1u);
}

TEST_F(SaveGameTest, DeletingMovesLaterProfilesDownWithTheirResults) {
    SaveGame save(services());
    save.read();
    for (std::uint32_t character : {1u, 2u, 3u}) {
        save.createProfile(character);
    }
    save.profiles[2].evolutionStage = 2;
    save.profiles[2].reachedLevel = 8;
    save.profiles[2].levels[6] = {4200, 3, 2, 1};
    save.write();

    // The third profile moves into slot 1 with its level results, and slot 2 is zeroed.
    save.deleteProfile(save.profiles[1].id);
    EXPECT_EQ(save.profileCount, 2);
    const std::string bytes = savedBytes();
    const std::size_t slot1 = kSlotSize;
    EXPECT_EQ(getUInt32(bytes, slot1 + 0), 2u);   // id of the third profile
    EXPECT_EQ(getUInt32(bytes, slot1 + 4), 3u);   // its character
    EXPECT_EQ(getUInt32(bytes, slot1 + 8), 2u);   // its stage
    EXPECT_EQ(getUInt32(bytes, slot1 + 44), 8u);  // its reached level
    // Level records start 48 bytes into a slot and take 16 bytes each: level 7 is at 3248 + 48 +
    // 96 = 3392.
    const std::size_t level7 = slot1 + 48 + 16 * 6;
    EXPECT_EQ(getUInt32(bytes, level7), 4200u);
    EXPECT_EQ(getUInt32(bytes, level7 + 4), 3u);
    EXPECT_EQ(getUInt32(bytes, level7 + 8), 2u);
    EXPECT_EQ(getUInt32(bytes, level7 + 12), 1u);
    EXPECT_TRUE(bytes.substr(2 * kSlotSize, kSlotSize) == std::string(kSlotSize, '\0'));
    EXPECT_EQ(getUInt32(bytes, 64964), 2u);
}

TEST_F(SaveGameTest, RefusedChangesLeaveTheFileAsItWas) {
    SaveGame save(services());
    save.read();
    save.createProfile(1);
    const std::string before = savedBytes();

    // A change not yet written shows whether the calls below write.
    save.options.musicVolume = 0.125f;
    save.deleteProfile(99);
    EXPECT_EQ(save.profileCount, 1);
    EXPECT_TRUE(savedBytes() == before);

    for (int created = 1; created < kProfileSlots; ++created) {
        ASSERT_TRUE(save.createProfile(4));
    }
    const std::string full = savedBytes();
    save.options.musicVolume = 0.5f;
    EXPECT_FALSE(save.createProfile(4));
    EXPECT_EQ(save.profileCount, kProfileSlots);
    EXPECT_TRUE(savedBytes() == full);

    // Deleting from a save that was never read does not create its missing folder.
    SaveGame empty(services(root_ / "empty"));
    empty.deleteProfile(0);
    EXPECT_EQ(empty.profileCount, 0);
    EXPECT_FALSE(std::filesystem::exists(root_ / "empty"));
}

TEST_F(SaveGameTest, TheCurrentProfileIsReachedOnlyThroughAUsedSlot) {
    SaveGame save(services());
    save.read();
    save.createProfile(1);
    save.createProfile(2);
    EXPECT_EQ(save.currentProfileRecord(), &save.profiles[1]);

    // The second profile moves to slot 0, and the current index 1 now points past the count.
    save.deleteProfile(save.profiles[0].id);  // the index now names a freed slot
    EXPECT_EQ(save.currentProfile, 1);
    EXPECT_EQ(save.currentProfileRecord(), nullptr);

    // findProfile maps an id to a slot index; id 1 is the second created profile.
    save.currentProfile = save.findProfile(1);
    EXPECT_EQ(save.currentProfile, 0);
    ASSERT_NE(save.currentProfileRecord(), nullptr);
    EXPECT_EQ(save.currentProfileRecord()->characterId, 2u);

    for (int index : {-1, -5, 1, 25}) {
        save.currentProfile = index;
        EXPECT_EQ(save.currentProfileRecord(), nullptr) << index;
    }
    EXPECT_EQ(save.findProfile(0), -1);
}

TEST_F(SaveGameTest, ABadFileIsKeptAsideAndAFreshSaveReplacesIt) {
    struct Case {
        std::string name;
        std::function<void(std::string&)> spoil;
        std::string reason;
    };
    // Each case spoils one field. Its neighbours are accepted, as the next test shows: stage 3,
    // reached level 61, current profile 19, resolution 8 and language 7. With 20 slots of 3248
    // bytes filling exactly the 64960 bytes before the trailer, current profile 20 is out of
    // range.
    const Case cases[] = {
        {"truncated", [](std::string& b) { b.resize(kSaveSize - 1); }, "64999 bytes"},
        {"empty", [](std::string& b) { b.clear(); }, "0 bytes"},
        {"longer", [](std::string& b) { b.push_back('\0'); }, "longer than 65000"},
        {"count 99", [](std::string& b) { putUInt32(b, 64964, 99); }, "profile count 99"},
        {"count -1", [](std::string& b) { putUInt32(b, 64964, 0xFFFFFFFF); }, "profile count -1"},
        {"current 20", [](std::string& b) { putUInt32(b, 64960, 20); }, "current profile 20"},
        {"current -2", [](std::string& b) { putUInt32(b, 64960, 0xFFFFFFFE); },
         "current profile -2"},
        {"resolution 9", [](std::string& b) { putUInt32(b, 64976, 9); }, "resolution index 9"},
        {"language 8", [](std::string& b) { putUInt32(b, 64980, 8); }, "language index 8"},
        {"stage 4", [](std::string& b) { putUInt32(b, kSlotSize + 8, 4); },
         "evolution stage 4 of profile slot 1"},
        {"reached 0", [](std::string& b) { putUInt32(b, 44, 0); },
         "reached level 0 of profile slot 0"},
        {"reached 62", [](std::string& b) { putUInt32(b, kSlotSize + 44, 62); },
         "reached level 62 of profile slot 1"},
        {"endless date", [](std::string& b) { std::fill_n(b.begin() + 12, 32, 'x'); },
         "creation date of profile slot 0 has no terminating zero"},
    };
    const std::string good = twoProfileSave();
    const std::filesystem::path kept = userFolder_ / "savegame.mdat.bad";
    for (const Case& c : cases) {
        std::string bad = good;
        c.spoil(bad);
        writeUserFile("savegame.mdat", bad);

        SaveGame save(services());
        testing::internal::CaptureStderr();
        save.read();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.reason), std::string::npos) << c.name << ": " << log;
        EXPECT_NE(log.find("kept as " + kept.string()), std::string::npos) << c.name;
        EXPECT_TRUE(contentsOf(kept) == bad) << c.name;
        EXPECT_EQ(save.profileCount, 0) << c.name;
        EXPECT_EQ(save.resetFlag, 1u) << c.name;
        const std::string fresh = savedBytes();
        EXPECT_EQ(fresh.size(), kSaveSize) << c.name;
        EXPECT_EQ(getUInt32(fresh, 64964), 0u) << c.name;
        // Removing the kept file keeps each case's copy under the same name; otherwise the next
        // case's copy would get a numbered name.
        std::filesystem::remove(kept);
    }
}

TEST_F(SaveGameTest, ValuesTheGameItselfWritesAreAccepted) {
    std::string bytes = twoProfileSave();
    putUInt32(bytes, 64960, 19);  // left by a deletion
    putUInt32(bytes, 44, 61);     // every level done
    putUInt32(bytes, 8, 3);       // last stage
    putUInt32(bytes, 64976, 8);
    putUInt32(bytes, 64980, 7);
    writeUserFile("savegame.mdat", bytes);

    SaveGame save(services());
    testing::internal::CaptureStderr();
    save.read();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(save.profileCount, 2);
    EXPECT_EQ(save.profiles[0].reachedLevel, 61);
    EXPECT_EQ(save.options.languageIndex, 7u);
}

TEST_F(SaveGameTest, AnEarlierRefusedFileIsNeverReplaced) {
    testing::internal::CaptureStderr();
    // Five bytes are refused as the wrong size, and so is the second file.
    writeUserFile("savegame.mdat", "first");
    SaveGame(services()).read();
    writeUserFile("savegame.mdat", "second");
    SaveGame(services()).read();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(contentsOf(userFolder_ / "savegame.mdat.bad"), "first");
    EXPECT_EQ(contentsOf(userFolder_ / "savegame.mdat.bad2"), "second");
    EXPECT_EQ(savedBytes().size(), kSaveSize);
}

// Only the player can mend what keeps the bytes from being read; a fresh save in its place would
// hide the profiles for good.
TEST_F(SaveGameTest, ASaveThatCannotBeReadIsLeftAsItIsAndRefusedWithTheReason) {
    const std::string good = twoProfileSave();
    const auto readFails = [this](const std::string& reason) {
        SaveGame save(services());
        try {
            save.read();
            ADD_FAILURE() << "the read did not fail with " << reason;
        } catch (const vantrel::engine::ResourceError& error) {
            EXPECT_EQ(error.what(),
                      "The save " + savePath().string() + " cannot be read: " + reason);
        }
        EXPECT_EQ(save.profileCount, 0);
        EXPECT_FALSE(std::filesystem::exists(userFolder_ / "savegame.mdat.bad")) << reason;
        EXPECT_FALSE(std::filesystem::exists(vantrel::platform::temporaryFileFor(savePath())))
            << reason;
    };
    {
        // Mode 000 for a player who is not its owner.
        const vantrel::test::UnreadableFiles unreadable({savePath()});
        readFails("Permission denied");
    }
    // The file is left as it was, byte for byte.
    EXPECT_TRUE(savedBytes() == good);

    std::filesystem::remove(savePath());
    // A directory stands at the save's path; the read fails without removing it or its contents.
    std::filesystem::create_directories(savePath() / "inside");
    readFails("Is a directory");
    EXPECT_TRUE(std::filesystem::is_directory(savePath() / "inside"));
}

TEST_F(SaveGameTest, ACopyInTheDataFolderNeverShadowsThePlayersSave) {
    const std::string players = twoProfileSave();
    std::filesystem::create_directories(root_ / "other");
    SaveGame other(services(root_ / "other"));
    other.read();
    for (int created = 0; created < 5; ++created) {
        other.createProfile(6);
    }
    const std::string shipped = contentsOf(root_ / "other" / "savegame.mdat");
    writeDataFile("savegame.mdat", shipped);

    SaveGame save(services());
    save.read();
    EXPECT_EQ(save.profileCount, 2);

    // Without a save of the player's own, a default one is built beside the data folder's.
    std::filesystem::remove(savePath());
    // Only the user folder's save counts: without it a default save is written there, and the data
    // folder's copy is unchanged.
    save.read();
    EXPECT_EQ(save.profileCount, 0);
    EXPECT_EQ(getUInt32(savedBytes(), 64964), 0u);
    EXPECT_TRUE(contentsOf(dataFolder_ / "savegame.mdat") == shipped);
}

TEST_F(SaveGameTest, AnUnwritableFolderLeavesTheGameRunningOnTheSaveInMemory) {
    // A file where the folder should be: no write can succeed, whoever runs the test.
    writeHostFile(root_ / "blocked", "not a folder");
    // The folder lies below a file, so every folder creation fails.
    SaveGame save(services(root_ / "blocked" / "Quillmere"));
    testing::internal::CaptureStderr();
    save.read();
    EXPECT_TRUE(save.createProfile(4));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("The save was not written"), std::string::npos) << log;
    EXPECT_NE(log.find("Cannot create " + (root_ / "blocked").string()), std::string::npos) << log;
    EXPECT_EQ(save.resetFlag, 1u);
    EXPECT_EQ(save.profileCount, 1);
    EXPECT_EQ(save.currentProfileRecord(), &save.profiles[0]);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save.write());
    testing::internal::GetCapturedStderr();
}

TEST_F(SaveGameTest, WhatAFailedWriteKeptIsWrittenAsTheGameEnds) {
    const std::string before = twoProfileSave();
    SaveGame save(services());
    save.read();
    // The write goes to the temporary file first, so a full disk there leaves the save file as it
    // was.
    vantrel::test::fillDiskAt(vantrel::platform::temporaryFileFor(savePath()));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(save.createProfile(6));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("No space left on device"), std::string::npos) << log;
    EXPECT_TRUE(savedBytes() == before);

    // The disk has room again by the end.
    testing::internal::CaptureStderr();
    // The profile created after the failed write is still pending, so it is written now and the
    // count reads 3.
    save.writeUnsaved();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(getUInt32(savedBytes(), 64964), 3u);

    // Once written, nothing is left to write: a change made without a write stays unwritten.
    save.options.musicVolume = 0.125f;
    save.writeUnsaved();
    EXPECT_EQ(getUInt32(savedBytes(), 64984), 0x3F333333u);
}

TEST_F(SaveGameTest, ASaveThatCannotBeWrittenAsTheGameEndsIsNamedWithTheReason) {
    const std::string before = twoProfileSave();
    SaveGame save(services());
    save.read();
    const std::string temporary = vantrel::platform::temporaryFileFor(savePath());
    vantrel::test::fillDiskAt(temporary);
    testing::internal::CaptureStderr();
    save.createProfile(6);
    testing::internal::GetCapturedStderr();

    vantrel::test::fillDiskAt(temporary);
    testing::internal::CaptureStderr();
    save.writeUnsaved();
    const std::string log = testing::internal::GetCapturedStderr();
    // The whole failure is logged as one line, naming the save and the reason.
    EXPECT_EQ(std::ranges::count(log, '\n'), 1) << log;
    EXPECT_NE(log.find("The save " + savePath().string() + " could not be written"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("No space left on device"), std::string::npos) << log;
    EXPECT_TRUE(savedBytes() == before);

    // Said once: an end at once that follows the orderly one (the display lost meanwhile) says
    // the save's last words again, which keep silent.
    vantrel::test::fillDiskAt(temporary);
    testing::internal::CaptureStderr();
    save.writeUnsaved();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    std::filesystem::remove(temporary);
}

// A player who keeps the save in a synced folder and links it into the user folder.
TEST_F(SaveGameTest, ASaveThatIsASymbolicLinkIsWrittenThroughIt) {
    const std::string twoProfiles = twoProfileSave();
    const std::filesystem::path synced = root_ / "synced" / "savegame.mdat";
    writeHostFile(synced, twoProfiles);
    std::filesystem::remove(savePath());
    std::filesystem::create_symlink(synced, savePath());

    SaveGame save(services());
    save.read();
    EXPECT_EQ(save.profileCount, 2);
    save.createProfile(6);
    // The write goes through the link: the link stays a link and its target gets the third
    // profile.
    EXPECT_TRUE(std::filesystem::is_symlink(savePath()));
    EXPECT_EQ(getUInt32(contentsOf(synced), 64964), 3u);
}

TEST_F(SaveGameTest, ATemporaryFileLeftByACrashIsIgnoredAndReplaced) {
    twoProfileSave();
    const std::filesystem::path temporary = vantrel::platform::temporaryFileFor(savePath());
    // A thousand bytes of junk at the temporary path are neither read nor left behind after the
    // next write.
    writeHostFile(temporary, std::string(1000, 'x'));

    SaveGame save(services());
    save.read();
    EXPECT_EQ(save.profileCount, 2);
    save.createProfile(6);
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_EQ(getUInt32(savedBytes(), 64964), 3u);
}

// A process killed at any moment while it writes leaves a whole save: the last one or the one
// being written.
TEST_F(SaveGameTest, AProcessKilledWhileWritingNeverLosesTheSave) {
    const std::string good = twoProfileSave();
    for (int round = 0; round < 8; ++round) {
        writeUserFile("savegame.mdat", good);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        // The child loops until it is killed, each pass creating a profile and deleting it again,
        // so a write is nearly always under way.
        if (writer == 0) {
            SaveGame save(services());
            save.read();
            for (;;) {
                save.createProfile(1);
                save.deleteProfile(save.profiles[save.profileCount - 1].id);
            }
        }
        // Rounds kill the child after 0, 2, … 14 ms, landing at different points of a write.
        std::this_thread::sleep_for(std::chrono::milliseconds(2 * round));
        kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);

        SaveGame save(services());
        testing::internal::CaptureStderr();
        save.read();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "round " << round;
        // A kill between a create's write and its delete's write leaves three profiles; any other
        // point leaves the two.
        EXPECT_TRUE(save.profileCount == 2 || save.profileCount == 3) << save.profileCount;
        EXPECT_EQ(save.profiles[0].characterId, 3u);
        EXPECT_EQ(save.profiles[1].characterId, 5u);
    }
}

}  // namespace
