#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vantrel::audio {

class AudioSystem;
struct OpenALSystemBuffer;

// A point of the 2-D sound space, in the units of the listener position.
struct AudioPosition {
    float x = 0.0f;
    float y = 0.0f;
};

enum class AudioSourceState : std::uint8_t { stopped = 0, playing = 1, paused = 2, created = 4 };

// One sound instance: a sound file name, a position, a volume, a loop flag and a state. Made
// only by AudioSystem::createSource and held by shared pointer; the system keeps it alive too
// while it holds a voice and while it is playing or not yet started. Every operation goes
// through the audio system under its lock, from any thread.
class AudioSource : public std::enable_shared_from_this<AudioSource> {
  public:
    // Lets only the audio system construct, while the allocator does the constructing.
    class Key {
        Key() = default;
        friend class AudioSystem;
    };
    AudioSource(Key, std::string name, bool loop, float volume, AudioPosition position);

    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Starts on a voice (from the kept offset when that is not 0) and becomes playing, also
    // when no voice was free.
    void play();
    // Only while playing: keeps the play offset and becomes paused.
    void pause();
    // Paused: plays on from the kept offset. Never started: plays. Otherwise nothing.
    void resume();
    // Frees the voice and leaves the system's list; becomes stopped.
    void stop();
    void setVolume(float volume);
    void setPosition(AudioPosition position);

    const std::string& getName() const { return name_; }
    bool isLooping() const { return loop_; }
    AudioSourceState getState() const;
    // For callers that drive the system's per-source services themselves.
    void setState(AudioSourceState state);
    float getVolume() const;
    AudioPosition getPosition() const;
    // Seconds of the engine clock at the last start, less the offset it started from.
    double getStartTime() const;
    // Seconds into the sound at the last pause; 0 until then.
    float getResumeOffset() const;

  private:
    friend class AudioSystem;
    using SystemService = void (AudioSystem::*)(const std::shared_ptr<AudioSource>&);

    // Hands this source to one of the system's per-source services, while there is a system.
    void callSystem(SystemService service);

    AudioPosition position_;
    const std::string name_;
    double startTime_ = 0.0;
    float resumeOffset_ = 0.0f;
    float volume_;
    const bool loop_;
    std::shared_ptr<OpenALSystemBuffer> buffer_;
    AudioSourceState state_ = AudioSourceState::created;
};

}  // namespace vantrel::audio
