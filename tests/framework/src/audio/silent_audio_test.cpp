/*
 * Checks the audio system when no OpenAL device opens. The fixture restarts the system on a device
 * name that cannot exist and keeps what that restart wrote to stderr. The tests check the logged
 * error, that sources and music still track their states without ever getting a voice, and that
 * settings and lifecycle calls still work.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/audio_system.h"
#include "audio_test_fixture.h"

namespace vantrel::audio {
namespace {

class SilentAudioTest : public test::AudioTest {
  protected:
    void SetUp() override {
        test::AudioTest::SetUp();
        // Capture starts after the first system's start on the default device, so log_ holds only
        // the restart's output.
        testing::internal::CaptureStderr();
        restartOn("no such OpenAL device");
        log_ = testing::internal::GetCapturedStderr();
    }

    std::string log_;
};

TEST_F(SilentAudioTest, NoDeviceIsLoggedAndTheSystemRunsSilent) {
    EXPECT_NE(log_.find("[ERROR"), std::string::npos) << log_;
    EXPECT_NE(log_.find("AudioSystem(): alcOpenDevice failed!"), std::string::npos) << log_;
    EXPECT_TRUE(system_->isSilent());
}

TEST_F(SilentAudioTest, SourcesKeepTheirStatesWithoutEverHavingAVoice) {
    testing::internal::CaptureStderr();
    const auto source = create("audio/sfx/missing.wav");
    // An empty stderr for a missing file shows the silent system does not try to load it.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no file is read";

    source->play();
    EXPECT_EQ(source->getState(), AudioSourceState::playing);
    EXPECT_FALSE(hasVoice(*source));
    source->pause();
    EXPECT_EQ(source->getState(), AudioSourceState::paused);
    source->resume();
    EXPECT_EQ(source->getState(), AudioSourceState::playing);
    source->setVolume(0.5f);
    source->setPosition({1.0f, 2.0f});
    source->stop();
    EXPECT_EQ(source->getState(), AudioSourceState::stopped);

    system_->playMusic(music);
    EXPECT_TRUE(system_->isMusicStarted());
    EXPECT_EQ(system_->getMusicSource()->getState(), AudioSourceState::playing);
}

TEST_F(SilentAudioTest, TheEngineHooksAndSettingsStillWork) {
    const auto source = play(mono16);
    system_->setMusicVolume(2.0f);
    system_->setEffectsVolume(0.4f);
    // A music volume of 2 reads back as 1, while 0.4 for effects is kept as given.
    EXPECT_EQ(system_->getMusicVolume(), 1.0f);
    EXPECT_EQ(system_->getEffectsVolume(), 0.4f);
    system_->setListenerPosition({3.0f, 4.0f});
    EXPECT_EQ(system_->getListenerPosition().x, 3.0f);

    system_->suspend();
    system_->resume();
    system_->update();
    system_->purgeCache();
    // Suspend, resume, update and a cache purge leave the silent source's reported state
    // unchanged.
    EXPECT_EQ(source->getState(), AudioSourceState::playing);
}

}  // namespace
}  // namespace vantrel::audio
