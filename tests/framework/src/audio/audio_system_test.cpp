/*
 * AudioSystem deals its voices from two pools, one for 16-bit stereo sounds and one for all other
 * sounds. These tests cover that split, how category and source volumes multiply into a voice's
 * gain, music playback, the listener position, and which sources update drops from the system's
 * list. They also cover suspend and resume, the sound cache, and sources outliving the system. The
 * last test makes sources on a second thread while the main thread updates, then checks that the
 * list and the voice pools still agree.
 */
#include "audio/audio_system.h"

#include <AL/alc.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "audio_test_fixture.h"

namespace vantrel::audio {
namespace {

using AudioSystemTest = test::AudioTest;
using SourcePointer = std::shared_ptr<AudioSource>;

TEST_F(AudioSystemTest, SixteenBitStereoSoundsShareEightVoicesAndTheOthersTwentyFour) {
    std::vector<SourcePointer> stereo;
    // Nine 16-bit stereo sounds compete for eight stereo voices, so the last one stays playing in
    // state but gets no voice.
    for (int i = 0; i < 9; ++i) {
        stereo.push_back(play(stereo16));
    }
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(hasVoice(*stereo[i])) << i;
    }
    EXPECT_FALSE(hasVoice(*stereo[8]));
    EXPECT_EQ(stereo[8]->getState(), AudioSourceState::playing);

    std::vector<SourcePointer> others;
    // Eight each of the other three kinds fill all 24 general voices, and a 25th sound gets none.
    for (int i = 0; i < 8; ++i) {
        for (const char* name : {mono8, mono16, stereo8}) {
            others.push_back(play(name));
        }
    }
    for (const SourcePointer& source : others) {
        EXPECT_TRUE(hasVoice(*source)) << source->getName();
    }
    EXPECT_FALSE(hasVoice(*play(mono16)));

    // A freed voice goes to the next sound of its kind.
    stereo[0]->stop();
    EXPECT_TRUE(hasVoice(*play(stereo16)));
}

TEST_F(AudioSystemTest, PlayingASourceAgainKeepsItsOneVoice) {
    const SourcePointer first = play(stereo16);
    const ALuint voice = voiceOf(*first);
    // Playing a source that already holds a voice keeps that voice, so seven more stereo sounds
    // still fit in the eight.
    first->play();
    EXPECT_EQ(voiceOf(*first), voice);
    for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(hasVoice(*play(stereo16))) << i;
    }
}

TEST_F(AudioSystemTest, GainIsTheCategoryVolumeTimesTheSourceVolume) {
    system_->setEffectsVolume(0.5f);
    system_->setMusicVolume(0.8f);
    const SourcePointer effect = play(mono16, true, 0.3f);
    system_->playMusic(music);
    const ALuint effectVoice = voiceOf(*effect);
    const ALuint musicVoice = voiceOf(*system_->getMusicSource());
    // The effect's gain is 0.5 × 0.3 = 0.15, and the music's gain follows the 0.8 music volume.
    EXPECT_FLOAT_EQ(alGainOf(effectVoice), 0.15f);
    EXPECT_FLOAT_EQ(alGainOf(musicVoice), 0.8f);

    // Changing a category volume reaches voices already playing: the effect becomes 1.0 × 0.3 =
    // 0.3, and the music is untouched.
    system_->setEffectsVolume(1.0f);
    EXPECT_FLOAT_EQ(alGainOf(effectVoice), 0.3f);
    EXPECT_FLOAT_EQ(alGainOf(musicVoice), 0.8f);

    system_->setMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(alGainOf(musicVoice), 0.25f);
    EXPECT_FLOAT_EQ(alGainOf(effectVoice), 0.3f);

    // A new source volume also updates the gain, now 1.0 × 0.5.
    effect->setVolume(0.5f);
    EXPECT_FLOAT_EQ(alGainOf(effectVoice), 0.5f);
}

TEST_F(AudioSystemTest, VolumesAreClampedToZeroToOne) {
    struct Case {
        float given;
        float kept;
    };
    // NaN is stored as 0.
    const Case cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {NAN, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        system_->setMusicVolume(c.given);
        system_->setEffectsVolume(c.given);
        EXPECT_EQ(system_->getMusicVolume(), c.kept);
        EXPECT_EQ(system_->getEffectsVolume(), c.kept);
    }
    const SourcePointer effect = play(mono16, true, 0.5f);
    // 3.0 is held at 1.0, so the gain is 1.0 × 0.5.
    system_->setEffectsVolume(3.0f);
    EXPECT_FLOAT_EQ(alGainOf(voiceOf(*effect)), 0.5f);
}

TEST_F(AudioSystemTest, MusicIsOneLoopingSourcePerName) {
    EXPECT_FALSE(system_->isMusicStarted());
    EXPECT_EQ(system_->getMusicSource(), nullptr);
    system_->setMusicVolume(0.5f);
    EXPECT_EQ(system_->getMusicVolume(), 0.5f);

    system_->playMusic(music);
    const SourcePointer theme = system_->getMusicSource();
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(system_->isMusicStarted());
    EXPECT_TRUE(theme->isLooping());
    EXPECT_EQ(theme->getState(), AudioSourceState::playing);
    const ALuint voice = voiceOf(*theme);

    theme->pause();
    // Asking for the current music again resumes it on the same voice instead of making a new
    // source.
    system_->playMusic(music);
    EXPECT_EQ(system_->getMusicSource(), theme);
    EXPECT_EQ(voiceOf(*theme), voice);
    EXPECT_EQ(theme->getState(), AudioSourceState::playing);

    // A different name replaces the music source, stopping the old one and freeing its voice.
    system_->playMusic(stereo16);
    EXPECT_NE(system_->getMusicSource(), theme);
    EXPECT_EQ(theme->getState(), AudioSourceState::stopped);
    EXPECT_FALSE(hasVoice(*theme));
}

TEST_F(AudioSystemTest, ListenerPositionIsKeptAndGivenToOpenAL) {
    system_->setListenerPosition({12.5f, -4.0f});
    EXPECT_EQ(system_->getListenerPosition().x, 12.5f);
    EXPECT_EQ(system_->getListenerPosition().y, -4.0f);
    float position[3] = {};
    // OpenAL gets the 2D position with z set to 0.
    alGetListenerfv(AL_POSITION, position);
    EXPECT_EQ(position[0], 12.5f);
    EXPECT_EQ(position[1], -4.0f);
    EXPECT_EQ(position[2], 0.0f);
}

TEST_F(AudioSystemTest, AFinishedSoundIsStoppedItsVoiceFreedAndItLeavesTheList) {
    SourcePointer source = play(blip, false);
    ASSERT_TRUE(hasVoice(*source));
    const std::weak_ptr<AudioSource> watch = source;
    source.reset();
    ASSERT_FALSE(watch.expired()) << "the list and the voice keep a playing sound";

    // Keeps updating until the non-looping sound has ended and the system lets go of it.
    EXPECT_TRUE(updateUntil([&] { return watch.expired(); }));
}

TEST_F(AudioSystemTest, UpdateDropsStoppedAndPausedSourcesFromTheList) {
    SourcePointer created = create(mono16);
    SourcePointer playing = play(mono16);
    SourcePointer paused = play(mono16);
    paused->pause();
    SourcePointer stopped = play(mono16);
    stopped->stop();
    const std::weak_ptr<AudioSource> watchCreated = created, watchPlaying = playing,
                                     watchPaused = paused, watchStopped = stopped;
    created.reset();
    playing.reset();
    paused.reset();
    stopped.reset();
    // stop drops a source from the list at once, so with the test's pointer gone it is already
    // freed.
    EXPECT_TRUE(watchStopped.expired());

    // update drops the paused source from the list but keeps the created and playing ones.
    system_->update();
    EXPECT_FALSE(watchCreated.expired());
    EXPECT_FALSE(watchPlaying.expired());
    // Out of the list, but its voice still holds it, and an engine resume plays it on.
    ASSERT_FALSE(watchPaused.expired());
    const SourcePointer pausedAgain = watchPaused.lock();
    EXPECT_EQ(alStateOf(voiceOf(*pausedAgain)), AL_PAUSED);
    // The engine's suspend and resume still find the paused source through its voice.
    system_->suspend();
    system_->resume();
    EXPECT_EQ(pausedAgain->getState(), AudioSourceState::playing);
    EXPECT_EQ(alStateOf(voiceOf(*pausedAgain)), AL_PLAYING);
}

TEST_F(AudioSystemTest, SuspendPausesPlayingSoundsAndResumeContinuesThem) {
    const SourcePointer playing = play(mono16);
    const SourcePointer pausedByCaller = play(stereo16);
    pausedByCaller->pause();
    const SourcePointer neverStarted = create(mono8);
    const SourcePointer stopped = play(stereo8);
    stopped->stop();

    // Kept so the test can make the context current again just long enough to query OpenAL after
    // suspend releases it.
    ALCcontext* context = alcGetCurrentContext();
    system_->suspend();
    EXPECT_EQ(playing->getState(), AudioSourceState::paused);
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    alcMakeContextCurrent(context);
    EXPECT_EQ(alStateOf(voiceOf(*playing)), AL_PAUSED);
    // Released again so that resume finds no current context, as suspend left it.
    alcMakeContextCurrent(nullptr);

    system_->resume();
    EXPECT_NE(alcGetCurrentContext(), nullptr);
    EXPECT_EQ(playing->getState(), AudioSourceState::playing);
    EXPECT_EQ(alStateOf(voiceOf(*playing)), AL_PLAYING);
    // Every paused source that holds a voice plays on, whoever paused it.
    EXPECT_EQ(pausedByCaller->getState(), AudioSourceState::playing);
    EXPECT_EQ(alStateOf(voiceOf(*pausedByCaller)), AL_PLAYING);
    // Without a voice these are not the engine's to start.
    EXPECT_EQ(neverStarted->getState(), AudioSourceState::created);
    EXPECT_EQ(stopped->getState(), AudioSourceState::stopped);
}

TEST_F(AudioSystemTest, ResumeStartsASourceLeftNotStartedOnItsVoice) {
    const SourcePointer source = play(mono16);
    // Forced back to created while it holds a playing voice.
    source->setState(AudioSourceState::created);
    system_->suspend();
    system_->resume();
    EXPECT_EQ(source->getState(), AudioSourceState::playing);
    EXPECT_EQ(alStateOf(voiceOf(*source)), AL_PLAYING);
}

TEST_F(AudioSystemTest, SoundsAreReadOnceUntilTheCacheIsPurged) {
    const SourcePointer first = create(mono16);
    // The file is deleted after the first read, so only the cache can serve the second create.
    std::filesystem::remove(dataFolder_ / mono16);

    testing::internal::CaptureStderr();
    const SourcePointer cached = create(mono16);
    cached->play();
    EXPECT_TRUE(hasVoice(*cached));
    // No error line means the file was not read again.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    system_->purgeCache();
    testing::internal::CaptureStderr();
    // After the purge, playing first goes back to the deleted file, logs the failure and gets no
    // voice.
    first->play();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(std::string(mono16) + ": file not found"), std::string::npos) << log;
    EXPECT_FALSE(hasVoice(*first));
    EXPECT_TRUE(hasVoice(*cached)) << "a sound in use lives on after the purge";
}

TEST_F(AudioSystemTest, SourcesOutliveTheSystemQuietly) {
    const SourcePointer playing = play(mono16);
    const SourcePointer idle = create(stereo16);
    // With the system gone, calls on sources change only the sources' own state.
    AudioSystem::destroyInstance();
    EXPECT_EQ(playing->getState(), AudioSourceState::playing);

    idle->play();
    playing->pause();
    EXPECT_EQ(idle->getState(), AudioSourceState::playing);
    EXPECT_EQ(playing->getState(), AudioSourceState::paused);
}

TEST_F(AudioSystemTest, DestroyingTheSystemPausesTheMusic) {
    system_->playMusic(music);
    const SourcePointer theme = system_->getMusicSource();
    // Destroying the system leaves the music source paused.
    AudioSystem::destroyInstance();
    EXPECT_EQ(theme->getState(), AudioSourceState::paused);
}

// Without the lock the source list and the voices often come apart here under the sanitizers:
// a voice held twice, a stopped source still holding one, or voices lost to the pools.
TEST_F(AudioSystemTest, ALoaderThreadMakesSourcesWhileTheEngineThreadUpdates) {
    std::atomic<bool> loading = true;
    std::vector<SourcePointer> made;
    // The loader plays 2000 sources of two kinds and stops every third one, while the main thread
    // keeps updating and changing the effects volume.
    std::thread loader([&] {
        for (int i = 0; i < 2000; ++i) {
            const SourcePointer source =
                system_->createSource(i % 2 == 0 ? blip : stereo8, false, 1.0f, {});
            source->play();
            if (i % 3 == 0) {
                source->stop();
            }
            // made is written only by the loader and read only after join, so it needs no lock of
            // its own.
            made.push_back(source);
        }
        loading = false;
    });
    while (loading) {
        system_->update();
        system_->setEffectsVolume(0.5f);
    }
    loader.join();

    std::set<ALuint> voices;
    for (std::size_t i = 0; i < made.size(); ++i) {
        // Every third source was stopped and must hold no voice. Any other source may still hold
        // one, but no voice id may appear twice.
        const std::optional<std::uint32_t> voice = system_->getVoiceOf(*made[i]);
        if (i % 3 == 0) {
            EXPECT_EQ(made[i]->getState(), AudioSourceState::stopped) << i;
            EXPECT_FALSE(voice.has_value()) << i;
        } else if (voice.has_value()) {
            EXPECT_TRUE(voices.insert(*voice).second) << "voice " << *voice << " held twice";
        }
    }
    // The number of voices in use never exceeds the number the system has.
    EXPECT_LE(voices.size(), AudioSystem::voiceCount);

    // Once every sound has ended, all 32 voices are free again, and no more.
    ASSERT_TRUE(updateUntil([&] {
        return std::none_of(made.begin(), made.end(),
                            [&](const SourcePointer& source) { return hasVoice(*source); });
    }));
    // Each pool must then give out exactly its full count again: general voices to mono16 and
    // stereo voices to stereo16, after which one more sound of either kind gets none.
    std::vector<SourcePointer> again;
    for (std::size_t i = 0; i < AudioSystem::generalVoiceCount; ++i) {
        again.push_back(play(mono16));
        EXPECT_TRUE(hasVoice(*again.back())) << i;
    }
    for (std::size_t i = 0; i < AudioSystem::stereoVoiceCount; ++i) {
        again.push_back(play(stereo16));
        EXPECT_TRUE(hasVoice(*again.back())) << i;
    }
    EXPECT_FALSE(hasVoice(*play(mono16)));
    EXPECT_FALSE(hasVoice(*play(stereo16)));
}

}  // namespace
}  // namespace vantrel::audio
