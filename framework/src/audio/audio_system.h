#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "audio/audio_source.h"

namespace vantrel::engine {
class ResourceManager;
}

namespace vantrel::audio {

// Every sound of the program: one OpenAL device and context, 32 voices (OpenAL sources made
// once: 8 for 16-bit stereo sounds, 24 for the others), WAV files loaded through the search
// path and cached by name, the sources handed out, and separate music and effects volumes.
// The gain of a voice is always its category volume (music for the music source, effects for
// the rest) times its source's volume.
//
// Without an OpenAL device the system logs the failure and runs silent: the same interface and
// source states, but no voice is ever had and no sound file is read.
//
// Every operation takes the one audio lock, so sources may be made and driven from any thread.
class AudioSystem {
  public:
    static constexpr std::size_t voiceCount = 32;
    static constexpr std::size_t stereoVoiceCount = 8;
    static constexpr std::size_t generalVoiceCount = voiceCount - stereoVoiceCount;

    // Brings the system up on the named OpenAL device (the default one when empty); sound files
    // are looked up through `resources`. At engine start, before anything uses sound.
    static AudioSystem& createInstance(std::shared_ptr<const engine::ResourceManager> resources,
                                       const std::string& deviceName = {});
    // The system made by createInstance.
    static AudioSystem& instance();
    // Pauses the music, then releases voices, sources still listed and the cache. Sources held
    // elsewhere live on, changing only their own state while no system exists; their buffers
    // close the device last. At engine shutdown, once no other thread uses sound.
    static void destroyInstance();

    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem();

    // A new source, not started; its sound is loaded into the cache unless already there.
    std::shared_ptr<AudioSource> createSource(const std::string& name, bool loop, float volume,
                                              AudioPosition position);
    // Makes the named sound the looping music (a new source unless the music already has that
    // name; the previous music is stopped) and plays it.
    void playMusic(const std::string& name);
    std::shared_ptr<AudioSource> getMusicSource() const;
    // Set once playMusic has been called.
    bool isMusicStarted() const;

    // Clamped to 0..1 and applied at once to the voices of the category.
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    float getMusicVolume() const;
    float getEffectsVolume() const;

    void setListenerPosition(AudioPosition position);
    AudioPosition getListenerPosition() const;

    // Once per frame: frees the voices whose sound has ended (their sources become stopped) and
    // drops stopped and paused sources from the list.
    void update();
    // Engine pause: playing sources are paused and the context suspended.
    void suspend();
    // Engine resume: the context runs again; every source that holds a voice and is paused is
    // resumed, and one never started is played.
    void resume();
    // Empties the sound cache; buffers in use live on with their sources.
    void purgeCache();

    // Per-source services: these leave the source's state to the caller.
    // Plays on the source's voice, or takes one for its sound; none free plays nothing.
    void playSource(const std::shared_ptr<AudioSource>& source);
    // Plays on from the kept offset, the start time moved back by it.
    void resumeSource(const std::shared_ptr<AudioSource>& source);
    // Pauses the voice and keeps its play offset; without a voice nothing happens.
    void pauseSource(const std::shared_ptr<AudioSource>& source);
    // Frees the source's voice and takes it out of the list.
    void stopSource(const std::shared_ptr<AudioSource>& source);
    void updateSourceVolume(const std::shared_ptr<AudioSource>& source);
    void updateSourcePosition(const std::shared_ptr<AudioSource>& source);

    // The OpenAL source of the source's voice; none when it holds no voice.
    std::optional<std::uint32_t> getVoiceOf(const AudioSource& source) const;
    // No OpenAL device could be had.
    bool isSilent() const;

  private:
    friend class AudioSource;
    struct State;
    struct Voice;

    AudioSystem(std::shared_ptr<const engine::ResourceManager> resources,
                const std::string& deviceName);

    // The system if there is one; sources outlive it.
    static AudioSystem* existing();

    void makeContextCurrent() const;
    // The sound from the cache, loaded and cached first when the name is not there yet.
    std::shared_ptr<OpenALSystemBuffer> cachedBuffer(const std::string& name);
    // Plays the source on its voice or on a new one; a resume always seeks to the kept offset.
    void startSource(const std::shared_ptr<AudioSource>& source, bool resuming);
    Voice* findVoice(const AudioSource& source) const;
    // Takes a voice for the source's sound; null when its pool is empty or it has no sound.
    Voice* takeVoice(const std::shared_ptr<AudioSource>& source);
    void freeVoice(Voice& voice);
    // The gain rule.
    void applyGain(const Voice& voice) const;
    void applyPosition(const Voice& voice) const;

    AudioPosition listenerPosition_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::unique_ptr<State> state_;
};

}  // namespace vantrel::audio
