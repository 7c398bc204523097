#pragma once

#include <AL/al.h>

#include <functional>
#include <memory>
#include <string>

#include "audio/audio_system.h"
#include "support/scratch_file_system.h"

namespace vantrel::test {

// A data folder with one sound of each format, a resource manager over it and an audio system
// on the default device (OpenAL's null driver under the test script). Sounds last one second
// unless said otherwise.
class AudioTest : public ScratchFileSystemTest {
  protected:
    static constexpr const char* mono8 = "audio/sfx/mono8.wav";
    static constexpr const char* mono16 = "audio/sfx/mono16.wav";
    static constexpr const char* stereo8 = "audio/sfx/stereo8.wav";
    static constexpr const char* stereo16 = "audio/sfx/stereo16.wav";
    static constexpr const char* blip = "audio/sfx/blip.wav";  // 5 ms
    static constexpr const char* music = "audio/music/theme.wav";

    void SetUp() override;
    void TearDown() override;

    // Replaces the system by one on the named device.
    audio::AudioSystem& restartOn(const std::string& deviceName);

    std::shared_ptr<audio::AudioSource> create(const std::string& name, bool loop = true,
                                               float volume = 1.0f);
    std::shared_ptr<audio::AudioSource> play(const std::string& name, bool loop = true,
                                             float volume = 1.0f);

    // The OpenAL source of the source's voice; fails the test when it has none.
    ALuint voiceOf(const audio::AudioSource& source) const;
    bool hasVoice(const audio::AudioSource& source) const;
    static ALint alStateOf(ALuint alSource);
    static float alGainOf(ALuint alSource);

    // Calls update until `done` answers true; false when it has not after several seconds.
    bool updateUntil(const std::function<bool()>& done);

    std::shared_ptr<engine::ResourceManager> resources_;
    audio::AudioSystem* system_ = nullptr;
};

}  // namespace vantrel::test
