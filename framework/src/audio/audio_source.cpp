#include "audio/audio_source.h"

#include <mutex>

#include "audio/audio_lock.h"
#include "audio/audio_system.h"
#include "audio/openal_system_buffer.h"

namespace vantrel::audio {

// A source that outlives the audio system only keeps its own fields from then on.

AudioSource::AudioSource(Key, std::string name, bool loop, float volume, AudioPosition position)
    : position_(position), name_(std::move(name)), volume_(volume), loop_(loop) {}

void AudioSource::play() {
    std::lock_guard guard(audioMutex());
    if (AudioSystem* system = AudioSystem::existing()) {
        system->playSource(shared_from_this());
    }
    state_ = AudioSourceState::playing;
}

void AudioSource::pause() {
    std::lock_guard guard(audioMutex());
    if (state_ != AudioSourceState::playing) {
        return;
    }
    if (AudioSystem* system = AudioSystem::existing()) {
        system->pauseSource(shared_from_this());
    }
    state_ = AudioSourceState::paused;
}

void AudioSource::resume() {
    std::lock_guard guard(audioMutex());
    if (state_ == AudioSourceState::created) {
        play();
        return;
    }
    if (state_ != AudioSourceState::paused) {
        return;
    }
    if (AudioSystem* system = AudioSystem::existing()) {
        system->resumeSource(shared_from_this());
    }
    state_ = AudioSourceState::playing;
}

void AudioSource::stop() {
    std::lock_guard guard(audioMutex());
    if (AudioSystem* system = AudioSystem::existing()) {
        system->stopSource(shared_from_this());
    }
    state_ = AudioSourceState::stopped;
}

void AudioSource::setVolume(float volume) {
    std::lock_guard guard(audioMutex());
    volume_ = volume;
    if (AudioSystem* system = AudioSystem::existing()) {
        system->updateSourceVolume(shared_from_this());
    }
}

void AudioSource::setPosition(AudioPosition position) {
    std::lock_guard guard(audioMutex());
    position_ = position;
    if (AudioSystem* system = AudioSystem::existing()) {
        system->updateSourcePosition(shared_from_this());
    }
}

AudioSourceState AudioSource::getState() const {
    std::lock_guard guard(audioMutex());
    return state_;
}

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
