/*
 * Starts the game through the FrontEndTest fixture and checks what the first frame sets up:
 * display mode, volumes and music, the button sounds, cursor, style archive, resource folders, the
 * first menu page and the save file on disk. Each play callback returns true to end the game after
 * the frame it runs in. Other tests change the stored options before playing, or fill the disk
 * around a save write to check that profile data a failed write kept still reaches the disk when
 * the game ends, also through a fatal error run in a death test. A plain test covers the size and
 * language tables.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "engine/resources/resource_error.h"
#include "engine/resources/resource_manager.h"
#include "engine/runtime/engine.h"
#include "platform/linux/mouse_cursor.h"
#include "platform/linux/native_file.h"
#include "src/front_end_fixture.h"
#include "states/game_fsm.h"
#include "support/full_disk.h"
#include "ui/button.h"
#include "ui/current_language.h"
#include "ui/ui_style_archive.h"

namespace tav::test {
namespace {

using StartUpTest = FrontEndTest;

// The callback runs once and stops the loop, so the stack it records is the one at the end of the
// first frame.
TEST_F(StartUpTest, AFirstRunAppliesTheDefaultSaveAndOpensTheMenus) {
    std::vector<std::string> stackAfterFirstFrame;
    play([&](FSM& fsm, int) {
        stackAfterFirstFrame = menuStack(fsm);
        return true;
    });

    // Exactly one display mode is set, at 1024x768, on a run without a save.
    ASSERT_EQ(displayModes_.size(), 1u);
    EXPECT_EQ(displayModes_[0].width, 1024.0f);
    EXPECT_EQ(displayModes_[0].height, 768.0f);
    vantrel::audio::AudioSystem& audio = vantrel::audio::AudioSystem::instance();
    // 0.7 and 0.9 are the volumes a first run applies from the default save.
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.9f);
    ASSERT_NE(audio.getMusicSource(), nullptr);
    EXPECT_EQ(audio.getMusicSource()->getName(), "audio/music/main_theme.wav");

    ASSERT_NE(vantrel::ui::Button::clickSound, nullptr);
    EXPECT_EQ(vantrel::ui::Button::clickSound->getName(), "audio/sfx/ui/button_click.wav");
    // The click plays once at full volume; the hover sound loops at 0.3.
    EXPECT_FALSE(vantrel::ui::Button::clickSound->isLooping());
    EXPECT_FLOAT_EQ(vantrel::ui::Button::clickSound->getVolume(), 1.0f);
    ASSERT_NE(vantrel::ui::Button::hoverSound, nullptr);
    EXPECT_EQ(vantrel::ui::Button::hoverSound->getName(), "audio/sfx/ui/cog.wav");
    EXPECT_TRUE(vantrel::ui::Button::hoverSound->isLooping());
    EXPECT_FLOAT_EQ(vantrel::ui::Button::hoverSound->getVolume(), 0.3f);
    EXPECT_NE(vantrel::platform::mouseCursor.texture, nullptr);

    const vantrel::ui::UIStyleArchive& archive = vantrel::ui::UIStyleArchive::instance();
    EXPECT_NE(archive.getCustomFactory(), nullptr);
    EXPECT_EQ(archive.getDesignWidth(), 1024.0f);
    EXPECT_EQ(archive.getDesignHeight(), 768.0f);
    EXPECT_EQ(resources_->getDeviceFolder(), "iPad");
    EXPECT_EQ(resources_->getLanguageFolder(), "en");

    // The menu group is pushed at the end of the first frame and opens on the publisher's logo.
    EXPECT_EQ(stackAfterFirstFrame, std::vector<std::string>{"quentara_screen"});
    // The save file exists after one frame, so the default save is written during start-up.
    EXPECT_TRUE(std::filesystem::exists(root_ / "Quillmere" / "savegame.mdat"));
}

TEST_F(StartUpTest, TheSavedScreenSizeLanguageAndVolumesAreApplied) {
    save_->read();
    // Index 7 is expected to become 1920x1080 and language index 2 becomes "de", as the table test
    // below also shows.
    save_->options.resolutionIndex = 7;
    save_->options.languageIndex = 2;
    save_->options.musicVolume = 0.25f;
    save_->options.effectsVolume = 0.5f;
    ASSERT_TRUE(save_->write());
    // The display must offer the saved size for it to be applied.
    offered_.add(1920.0f, 1080.0f);

    play([](FSM&, int) { return true; });

    ASSERT_EQ(displayModes_.size(), 1u);
    EXPECT_EQ(displayModes_[0].width, 1920.0f);
    EXPECT_EQ(displayModes_[0].height, 1080.0f);
    EXPECT_EQ(vantrel::ui::currentLanguage.load(), 2u);
    EXPECT_EQ(resources_->getLanguageFolder(), "de");
    EXPECT_FLOAT_EQ(vantrel::audio::AudioSystem::instance().getMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(vantrel::audio::AudioSystem::instance().getEffectsVolume(), 0.5f);
    // Reading the save selects no profile; currentProfile stays -1.
    EXPECT_EQ(save_->currentProfile, -1) << "no profile is current after the read";
}

TEST_F(StartUpTest, ASavedScreenSizeTheDisplayLacksGivesWayToTheWindowsSize) {
    save_->read();
    save_->options.resolutionIndex = 7;
    ASSERT_TRUE(save_->write());
    // A display of one mode, which the shell made the window at.
    offered_.add(1280.0f, 1024.0f);
    // The saved 1920x1080 is not offered, so the single mode set is the window's 1280x1024.
    windowSize_ = {1280.0f, 1024.0f};

    play([](FSM&, int) { return true; });

    ASSERT_EQ(displayModes_.size(), 1u);
    EXPECT_EQ(displayModes_[0].width, 1280.0f);
    EXPECT_EQ(displayModes_[0].height, 1024.0f);
}

// A profile made on a full disk, the space freed before the game ends.
TEST_F(StartUpTest, WhatAFailedWriteKeptInPlayIsWrittenAsTheGameEnds) {
    // Standard error is captured so the disk error line can be searched; the callback fills the
    // disk at the save's temporary file before creating a profile, so that write fails.
    testing::internal::CaptureStderr();
    play([this](FSM&, int) {
        vantrel::test::fillDiskAt(vantrel::platform::temporaryFileFor(save_->path()));
        save_->createProfile(2);
        return true;
    });
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("No space left on device"), std::string::npos) << log;
    // The save read back after the game holds the profile, so what the failed write kept was
    // written as the game ended.
    EXPECT_EQ(storedSave().profileCount, 1);
}

// A file the game cannot use ends it at once, on the engine thread, where no state exits: what a
// failed write kept is written all the same, or one line says that it is lost and why.
TEST_F(StartUpTest, WhatAFailedWriteKeptIsWrittenWhenAFatalErrorEndsTheGame) {
    // Each case names the disk state, whether the disk is filled again after the profile is made,
    // and the matcher for the dying game's standard error.
    const struct {
        const char* disk;
        bool fullAgain;
        testing::Matcher<const std::string&> errors;
    } cases[] = {
        {"with room again", false,
         testing::AllOf(testing::Not(testing::HasSubstr("could not be written")),
                        testing::EndsWith("] Cannot go on: the test's file cannot be used\n"
                                          "stored profiles: 1\n"))},
        {"still full", true,
         testing::AllOf(
             testing::HasSubstr("] Cannot go on: the test's file cannot be used\n[ERROR - "),
             // The death test's own write folder, not this one's.
             testing::HasSubstr("/Quillmere/savegame.mdat could not be written; the progress "
                                "since it was last written is lost: "),
             testing::EndsWith("No space left on device\nstored profiles: 0\n"))},
    };
    // The record reader's line is expected last in the child's output, after any error lines, and
    // reports what the save holds at exit.
    const vantrel::logging::LastWords stored = storedSaveWords([](const SaveGameRecord& record) {
        return "stored profiles: " + std::to_string(record.profileCount);
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.disk);
        // EXPECT_EXIT runs the game in a child process; the ResourceError thrown from the frame
        // ends it with code 1. With room again the profile count is 1; still full, a line says the
        // progress is lost with the system error, and the count is 0.
        EXPECT_EXIT(play([&](FSM&, int) -> bool {
                        const std::string temporary =
                            vantrel::platform::temporaryFileFor(save_->path());
                        vantrel::test::fillDiskAt(temporary);
                        save_->createProfile(2);
                        if (c.fullAgain) {
                            vantrel::test::fillDiskAt(temporary);
                        }
                        throw vantrel::engine::ResourceError("the test's file cannot be used");
                    }),
                    testing::ExitedWithCode(1), c.errors);
    }
}

TEST(StartUpTablesTest, IndexesOutsideTheTablesFallBack) {
    // Index, width and height; 9, 99 and the largest 32-bit index all fall back to 1024x768, the
    // size of index 0.
    const std::tuple<std::uint32_t, float, float> sizes[] = {
        {0, 1024, 768}, {1, 1280, 720},  {4, 1440, 900},           {8, 2560, 1440},
        {9, 1024, 768}, {99, 1024, 768}, {0xFFFFFFFFu, 1024, 768},
    };
    for (const auto& [index, width, height] : sizes) {
        const vantrel::platform::Size size = states::displaySize(index);
        EXPECT_EQ(size.width, width) << index;
        EXPECT_EQ(size.height, height) << index;
    }
    // Indexes past 7, here 8 and 400, give an empty language code.
    const std::pair<std::uint32_t, std::string_view> codes[] = {
        {0, "en"}, {1, "fr"}, {2, "de"}, {3, "es"}, {4, "it"},
        {5, "ru"}, {6, "jp"}, {7, "cn"}, {8, ""},   {400, ""},
    };
    for (const auto& [index, code] : codes) {
        EXPECT_EQ(states::languageCode(index), code) << index;
    }
}

}  // namespace
}  // namespace tav::test
