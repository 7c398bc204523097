/*
 * AudioSource is exercised against OpenAL through the AudioTest fixture, which supplies the system
 * and helpers to create or play sources and to read a source's voice and that voice's OpenAL
 * state. A source starts out created and without a voice. Play and resume take a voice from the
 * system, pause keeps it and records the offset to resume from, and stop gives it back. Each test
 * follows a call's effect on both the source's own state and its voice's OpenAL state, including a
 * source that got no voice and a caller that drives the system directly.
 */
#include "audio/audio_source.h"

#include <gtest/gtest.h>

#include "audio/audio_system.h"
#include "audio_test_fixture.h"
#include "platform/linux/clock.h"

namespace vantrel::audio {
namespace {

using AudioSourceTest = test::AudioTest;

TEST_F(AudioSourceTest, ANewSourceKeepsWhatItWasMadeWithAndIsNotStarted) {
    // createSource takes the name, looping flag, volume and position. None of them starts
    // playback.
    const auto source = system_->createSource(mono16, true, 0.9f, {3.0f, 4.0f});
    EXPECT_EQ(source->getName(), mono16);
    EXPECT_TRUE(source->isLooping());
    EXPECT_EQ(source->getVolume(), 0.9f);
    EXPECT_EQ(source->getPosition().x, 3.0f);
    EXPECT_EQ(source->getPosition().y, 4.0f);
    EXPECT_EQ(source->getState(), AudioSourceState::created);
    EXPECT_EQ(source->getResumeOffset(), 0.0f);
    EXPECT_FALSE(hasVoice(*source));
}

TEST_F(AudioSourceTest, PlayPauseResumeAndStopMoveTheStateAndTheVoice) {
    const auto source = create(mono16);
    // Pausing a source that never played is ignored.
    source->pause();
    EXPECT_EQ(source->getState(), AudioSourceState::created) << "pause acts only when playing";

    // resume on a created source starts it and takes a voice.
    source->resume();
    EXPECT_EQ(source->getState(), AudioSourceState::playing) << "resume starts a new source";
    const ALuint voice = voiceOf(*source);
    EXPECT_EQ(alStateOf(voice), AL_PLAYING);

    source->pause();
    EXPECT_EQ(source->getState(), AudioSourceState::paused);
    EXPECT_EQ(alStateOf(voice), AL_PAUSED);
    EXPECT_EQ(voiceOf(*source), voice) << "a paused source keeps its voice";
    source->pause();
    EXPECT_EQ(source->getState(), AudioSourceState::paused);

    source->resume();
    EXPECT_EQ(source->getState(), AudioSourceState::playing);
    EXPECT_EQ(alStateOf(voice), AL_PLAYING);

    // stop halts the voice in OpenAL and gives it back. The id saved earlier still reports
    // AL_STOPPED.
    source->stop();
    EXPECT_EQ(source->getState(), AudioSourceState::stopped);
    EXPECT_FALSE(hasVoice(*source));
    EXPECT_EQ(alStateOf(voice), AL_STOPPED);
    source->resume();
    EXPECT_EQ(source->getState(), AudioSourceState::stopped) << "resume leaves a stopped source";
    source->stop();
    EXPECT_EQ(source->getState(), AudioSourceState::stopped);

    // Unlike resume, play restarts a stopped source and gets it a voice again.
    source->play();
    EXPECT_EQ(source->getState(), AudioSourceState::playing);
    EXPECT_TRUE(hasVoice(*source));
}

TEST_F(AudioSourceTest, ResumeContinuesFromTheOffsetReadAtThePause) {
    const auto source = play(mono16);
    const ALuint voice = voiceOf(*source);
    // Waits for playback to move off zero, so the pause has a real offset to record.
    ASSERT_TRUE(updateUntil([&] {
        float offset = 0.0f;
        alGetSourcef(voice, AL_SEC_OFFSET, &offset);
        return offset > 0.0f;
    }));
    source->pause();
    const float offset = source->getResumeOffset();
    EXPECT_GT(offset, 0.0f);
    float paused = 0.0f;
    alGetSourcef(voice, AL_SEC_OFFSET, &paused);
    EXPECT_EQ(offset, paused);

    const double before = platform::getTime();
    source->resume();
    const double after = platform::getTime();
    // resume sets the start time to now minus the saved offset. It must therefore fall between the
    // two clock readings taken around the call, each minus the offset.
    EXPECT_GE(source->getStartTime(), before - offset);
    EXPECT_LE(source->getStartTime(), after - offset);
    float resumed = 0.0f;
    alGetSourcef(voice, AL_SEC_OFFSET, &resumed);
    // The voice itself resumes at the paused offset. The tolerance is one sample period at 22050
    // Hz.
    EXPECT_GE(resumed, offset - 1.0f / 22050) << "within a sample of the pause";
}

TEST_F(AudioSourceTest, PausingWithoutAVoiceKeepsTheOffset) {
    std::vector<std::shared_ptr<AudioSource>> taken;
    // Eight playing 16-bit stereo sounds take every voice of that kind, so the ninth plays without
    // one.
    for (int i = 0; i < 8; ++i) {
        taken.push_back(play(stereo16));
    }
    const auto silent = play(stereo16);
    ASSERT_FALSE(hasVoice(*silent));
    // Without a voice there is no offset to read, so pause moves the state but leaves the offset
    // at 0.
    silent->pause();
    EXPECT_EQ(silent->getState(), AudioSourceState::paused);
    EXPECT_EQ(silent->getResumeOffset(), 0.0f);

    // A later resume tries again for a voice.
    taken.front()->stop();
    // Stopping one of the eight frees a stereo voice for this resume.
    silent->resume();
    EXPECT_TRUE(hasVoice(*silent));
}

TEST_F(AudioSourceTest, TheLoopFlagAndPositionReachTheVoice) {
    const auto looping = system_->createSource(mono16, true, 1.0f, {5.0f, 6.0f});
    const auto once = play(mono8, false);
    looping->play();
    // Seeded with -1, so the check fails if OpenAL leaves the value unwritten.
    ALint loop = -1;
    alGetSourcei(voiceOf(*looping), AL_LOOPING, &loop);
    EXPECT_EQ(loop, AL_TRUE);
    alGetSourcei(voiceOf(*once), AL_LOOPING, &loop);
    EXPECT_EQ(loop, AL_FALSE);

    float position[3] = {};
    alGetSourcefv(voiceOf(*looping), AL_POSITION, position);
    EXPECT_EQ(position[0], 5.0f);
    EXPECT_EQ(position[1], 6.0f);
    // Moving a playing source updates its voice at once. Positions are 2D, and the voice's z stays
    // 0.
    looping->setPosition({-7.0f, 8.0f});
    alGetSourcefv(voiceOf(*looping), AL_POSITION, position);
    EXPECT_EQ(position[0], -7.0f);
    EXPECT_EQ(position[1], 8.0f);
    EXPECT_EQ(position[2], 0.0f);
}

TEST_F(AudioSourceTest, TheCallerMayDriveTheSystemAndKeepTheStateItself) {
    const auto source = create(mono16);
    // Calls on the system act on the voice only; setting the source's own state is left to the
    // caller.
    system_->playSource(source);
    EXPECT_EQ(source->getState(), AudioSourceState::created);
    source->setState(AudioSourceState::playing);
    EXPECT_EQ(alStateOf(voiceOf(*source)), AL_PLAYING);

    system_->pauseSource(source);
    EXPECT_EQ(alStateOf(voiceOf(*source)), AL_PAUSED);
    system_->resumeSource(source);
    EXPECT_EQ(alStateOf(voiceOf(*source)), AL_PLAYING);

    const std::weak_ptr<AudioSource> watch = source;
    // stopSource frees the voice and drops the system's reference, but leaves the state as the
    // caller set it. Only the test's pointer still owns the source afterwards.
    system_->stopSource(source);
    EXPECT_FALSE(hasVoice(*source));
    EXPECT_EQ(source->getState(), AudioSourceState::playing);
    EXPECT_EQ(watch.use_count(), 1) << "the system no longer holds it";
}

}  // namespace
}  // namespace vantrel::audio
