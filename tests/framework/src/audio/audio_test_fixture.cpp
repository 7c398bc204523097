/*
 * Sets up each audio test. The base fixture's scratch folder gets six generated WAV files, a
 * resource manager is opened over that folder and the audio system singleton is created on it.
 * Teardown undoes these steps in reverse. Helpers create and start sources, find the OpenAL source
 * behind a source's voice and read its state and gain straight from OpenAL. Another helper calls
 * the system's update until a condition holds.
 */
#include "audio_test_fixture.h"

#include <chrono>
#include <thread>

#include "wav_writer.h"

namespace vantrel::test {

void AudioTest::SetUp() {
    ScratchFileSystemTest::SetUp();
    writeDataFile(mono8, simpleWav(1, 8, 22050));
    writeDataFile(mono16, simpleWav(1, 16, 22050));
    writeDataFile(stereo8, simpleWav(2, 8, 22050));
    writeDataFile(stereo16, simpleWav(2, 16, 22050));
    // 40 frames at 8000 Hz give the blip's length, against 22050 frames at 22050 Hz for the
    // one-second sounds.
    writeDataFile(blip, simpleWav(1, 16, 40, 8000));
    writeDataFile(music, simpleWav(2, 16, 22050));
    resources_ = std::make_shared<engine::ResourceManager>(dataFolder_.string());
    system_ = &audio::AudioSystem::createInstance(resources_);
    // A fatal failure here ends SetUp, and the test body does not run.
    ASSERT_FALSE(system_->isSilent()) << "no OpenAL device; run with ALSOFT_DRIVERS=null";
}

void AudioTest::TearDown() {
    // The system goes first, while the resource manager it was created with is still held and
    // before the base fixture's teardown.
    audio::AudioSystem::destroyInstance();
    resources_.reset();
    ScratchFileSystemTest::TearDown();
}

audio::AudioSystem& AudioTest::restartOn(const std::string& deviceName) {
    // The old instance is destroyed before a new one is created. system_ is reassigned because it
    // still points at the destroyed one.
    audio::AudioSystem::destroyInstance();
    system_ = &audio::AudioSystem::createInstance(resources_, deviceName);
    return *system_;
}

std::shared_ptr<audio::AudioSource> AudioTest::create(const std::string& name, bool loop,
                                                      float volume) {
    return system_->createSource(name, loop, volume, audio::AudioPosition{});
}

std::shared_ptr<audio::AudioSource> AudioTest::play(const std::string& name, bool loop,
                                                    float volume) {
    auto source = create(name, loop, volume);
    source->play();
    return source;
}

ALuint AudioTest::voiceOf(const audio::AudioSource& source) const {
    const std::optional<std::uint32_t> voice = system_->getVoiceOf(source);
    EXPECT_TRUE(voice.has_value()) << source.getName() << " holds no voice";
    // 0 is returned only so the test can go on after the non-fatal failure.
    return voice.value_or(0);
}

bool AudioTest::hasVoice(const audio::AudioSource& source) const {
    return system_->getVoiceOf(source).has_value();
}

ALint AudioTest::alStateOf(ALuint alSource) {
    // 0 is none of OpenAL's source states, so a failed query shows up as a mismatch.
    ALint state = 0;
    alGetSourcei(alSource, AL_SOURCE_STATE, &state);
    return state;
}

float AudioTest::alGainOf(ALuint alSource) {
    // OpenAL never reports a negative gain, so -1 marks a failed query.
    float gain = -1.0f;
    alGetSourcef(alSource, AL_GAIN, &gain);
    return gain;
}

bool AudioTest::updateUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // Update runs before each check, so done always sees at least one update. Rounds are 2 ms
        // apart and stop at a 10-second deadline.
        system_->update();
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

}  // namespace vantrel::test
