/*
 * Runs the source's state machine: each operation takes the audio lock, forwards to the matching
 * AudioSystem service while a system exists, and then records the new state. The getters take the
 * same lock, because the system writes startTime_, resumeOffset_ and state_ under it.
 */
#include "audio/audio_source.h"

#include <mutex>
#include <utility>

#include "audio/audio_lock.h"
#include "audio/audio_system.h"

namespace vantrel::audio {

AudioSource::AudioSource(Key, std::string name, bool loop, float volume, AudioPosition position)
    : position_(position), name_(std::move(name)), volume_(volume), loop_(loop) {}

// A source that outlives the audio system only keeps its own fields from then on.
void AudioSource::callSystem(SystemService service) {
    // shared_from_this needs a shared owner, which createSource provides; without a system the
    // service is skipped, yet the caller still changes its own state.
    if (AudioSystem* system = AudioSystem::existing()) {
        (system->*service)(shared_from_this());
    }
}

void AudioSource::play() {
    std::lock_guard guard(audioMutex());
    callSystem(&AudioSystem::playSource);
    // Set whether or not the system found a voice for the source.
    state_ = AudioSourceState::playing;
}

void AudioSource::pause() {
    std::lock_guard guard(audioMutex());
    if (state_ != AudioSourceState::playing) {
        return;
    }
    callSystem(&AudioSystem::pauseSource);
    state_ = AudioSourceState::paused;
}

void AudioSource::resume() {
    std::lock_guard guard(audioMutex());
    if (state_ == AudioSourceState::created) {
        // The lock is recursive, so play can take it again here.
        play();
        return;
    }
    if (state_ != AudioSourceState::paused) {
        return;
    }
    callSystem(&AudioSystem::resumeSource);
    state_ = AudioSourceState::playing;
}

void AudioSource::stop() {
    std::lock_guard guard(audioMutex());
    // The system frees the voice and drops the source from its list before the state reads
    // stopped.
    callSystem(&AudioSystem::stopSource);
    state_ = AudioSourceState::stopped;
}

void AudioSource::setVolume(float volume) {
    std::lock_guard guard(audioMutex());
    volume_ = volume;
    callSystem(&AudioSystem::updateSourceVolume);
}

void AudioSource::setPosition(AudioPosition position) {
    std::lock_guard guard(audioMutex());
    position_ = position;
    callSystem(&AudioSystem::updateSourcePosition);
}

AudioSourceState AudioSource::getState() const {
    std::lock_guard guard(audioMutex());
    return state_;
}

// Writes only the field; no system service follows.
void AudioSource::setState(AudioSourceState state) {
    std::lock_guard guard(audioMutex());
    state_ = state;
}

float AudioSource::getVolume() const {
    std::lock_guard guard(audioMutex());
    return volume_;
}

AudioPosition AudioSource::getPosition() const {
    std::lock_guard guard(audioMutex());
    return position_;
}

double AudioSource::getStartTime() const {
    std::lock_guard guard(audioMutex());
    return startTime_;
}

float AudioSource::getResumeOffset() const {
    std::lock_guard guard(audioMutex());
    return resumeOffset_;
}

}  // namespace vantrel::audio
