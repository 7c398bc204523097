/*
 * Runs the process's single audio system: a fixed array of voices pairs sources with OpenAL
 * sources borrowed from a general or a stereo pool, and a name-keyed cache shares the loaded
 * buffers. Sources call back into the per-source services under the recursive audio lock;
 * startSource finds or takes a voice and starts it, and update reclaims voices whose OpenAL source
 * has stopped and prunes the list that keeps sources alive. With no device opened the system stays
 * silent: the pools are empty, no buffer loads and every start gets no voice.
 */
#include "audio/audio_system.h"

#include <AL/al.h>

#include <algorithm>
#include <array>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <utility>

#include "audio/al_source_pool.h"
#include "audio/audio_lock.h"
#include "audio/openal_device.h"
#include "audio/openal_system_buffer.h"
#include "common/replacement_allocator.h"
#include "engine/resources/resource_manager.h"
#include "logging/assertion.h"
#include "platform/linux/clock.h"

namespace vantrel::audio {
namespace {

std::unique_ptr<AudioSystem> singleton;

// NaN counts as 0.
float clampVolume(float volume) {
    // Clamps to [0, 1]: 1.5 gives 1 and -0.2 gives 0.
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

}  // namespace

// A slot pairing a source with the OpenAL source it plays on; startSource takes a new voice only
// when findVoice finds none, so a source holds at most one.
struct AudioSystem::Voice {
    std::shared_ptr<AudioSource> source;  // null while the voice is free
    ALSourcePool* pool = nullptr;         // where its OpenAL source goes back
    ALuint alSource = 0;
};

// Everything tied to the device sits behind one pointer, which the destructor resets after freeing
// every voice.
struct AudioSystem::State {
    State(std::shared_ptr<const engine::ResourceManager> resources, const std::string& deviceName)
        : resources(std::move(resources)),
          device(OpenALDevice::open(deviceName)),
          generalPool(device != nullptr ? generalVoiceCount : 0),
          stereoPool(device != nullptr ? stereoVoiceCount : 0) {}

    template <class T>
    using Allocator = ReplacementAllocator<T>;
    using BufferPointer = std::shared_ptr<OpenALSystemBuffer>;

    // Members are destroyed bottom up: sources and buffers go before the OpenAL sources and
    // those before the device.
    std::shared_ptr<const engine::ResourceManager> resources;
    std::shared_ptr<OpenALDevice> device;  // null when silent
    ALSourcePool generalPool;
    ALSourcePool stereoPool;
    // A name whose file could not be loaded maps to null until the next purge.
    std::map<std::string, BufferPointer, std::less<>,
             Allocator<std::pair<const std::string, BufferPointer>>>
        cache;
    // Shared owners of sources not yet started or still playing; update drops stopped and paused
    // ones, and stopSource drops a source at once.
    std::list<std::shared_ptr<AudioSource>, Allocator<std::shared_ptr<AudioSource>>> sources;
    std::array<Voice, voiceCount> voices;
    std::shared_ptr<AudioSource> musicSource;
    // Set by playMusic and not cleared here; destroyInstance pauses the music only when it is set.
    bool musicStarted = false;
};

AudioSystem& AudioSystem::createInstance(std::shared_ptr<const engine::ResourceManager> resources,
                                         const std::string& deviceName) {
    std::lock_guard guard(audioMutex());
    // Only one system may exist at a time; destroyInstance empties the slot for another.
    VANTREL_ASSERT(singleton == nullptr);
    singleton.reset(new AudioSystem(std::move(resources), deviceName));
    return *singleton;
}

AudioSystem& AudioSystem::instance() {
    std::lock_guard guard(audioMutex());
    VANTREL_ASSERT(singleton != nullptr);
    return *singleton;
}

void AudioSystem::destroyInstance() {
    std::lock_guard guard(audioMutex());
    if (singleton == nullptr) {
        return;
    }
    // Pausing stores the play offset in the music source, which holders keep after the system is
    // gone.
    if (singleton->state_->musicStarted) {
        singleton->state_->musicSource->pause();
    }
    singleton.reset();
}

AudioSystem* AudioSystem::existing() {
    return singleton.get();
}

AudioSystem::AudioSystem(std::shared_ptr<const engine::ResourceManager> resources,
                         const std::string& deviceName)
    : state_(std::make_unique<State>(std::move(resources), deviceName)) {
    VANTREL_ASSERT(state_->resources != nullptr);
}

AudioSystem::~AudioSystem() {
    std::lock_guard guard(audioMutex());
    // freeVoice issues OpenAL source calls, which act on the current context, so this device's
    // context is made current first.
    makeContextCurrent();
    for (Voice& voice : state_->voices) {
        if (voice.source != nullptr) {
            freeVoice(voice);
        }
    }
    // Reset inside the body, so the state goes while the lock is still held.
    state_.reset();
}

std::shared_ptr<AudioSource> AudioSystem::createSource(const std::string& name, bool loop,
                                                       float volume, AudioPosition position) {
    std::lock_guard guard(audioMutex());
    makeContextCurrent();
    // The Key lets only this class construct a source, through the replacement allocator.
    auto source = std::allocate_shared<AudioSource>(
        ReplacementAllocator<AudioSource>(), AudioSource::Key(), name, loop, volume, position);
    // Loads or reuses the buffer now; takeVoice looks it up again when playing starts.
    source->buffer_ = cachedBuffer(name);
    // The list keeps the source alive until update or stopSource removes it, even if the caller
    // drops it.
    state_->sources.push_back(source);
    return source;
}

void AudioSystem::playMusic(const std::string& name) {
    std::lock_guard guard(audioMutex());
    std::shared_ptr<AudioSource>& music = state_->musicSource;
    // Asking for the music already loaded reuses its source; another name stops the old source and
    // makes a looping one at full volume.
    if (music == nullptr || music->getName() != name) {
        if (music != nullptr) {
            music->stop();
        }
        music = createSource(name, true, 1.0f, AudioPosition{});
    }
    music->play();
    state_->musicStarted = true;
}

std::shared_ptr<AudioSource> AudioSystem::getMusicSource() const {
    std::lock_guard guard(audioMutex());
    return state_->musicSource;
}

bool AudioSystem::isMusicStarted() const {
    std::lock_guard guard(audioMutex());
    return state_->musicStarted;
}

void AudioSystem::setMusicVolume(float volume) {
    std::lock_guard guard(audioMutex());
    // The category volume multiplies each source's own volume in applyGain; only a music source
    // holding a voice hears the change now.
    musicVolume_ = clampVolume(volume);
    if (state_->musicSource == nullptr) {
        return;
    }
    if (const Voice* voice = findVoice(*state_->musicSource)) {
        applyGain(*voice);
    }
}

void AudioSystem::setEffectsVolume(float volume) {
    std::lock_guard guard(audioMutex());
    effectsVolume_ = clampVolume(volume);
    for (const Voice& voice : state_->voices) {
        // Every voiced source but the music takes the new effects volume.
        if (voice.source != nullptr && voice.source != state_->musicSource) {
            applyGain(voice);
        }
    }
}

float AudioSystem::getMusicVolume() const {
    std::lock_guard guard(audioMutex());
    return musicVolume_;
}

float AudioSystem::getEffectsVolume() const {
    std::lock_guard guard(audioMutex());
    return effectsVolume_;
}

void AudioSystem::setListenerPosition(AudioPosition position) {
    std::lock_guard guard(audioMutex());
    listenerPosition_ = position;
    if (!isSilent()) {
        alListener3f(AL_POSITION, position.x, position.y, 0.0f);
    }
}

AudioPosition AudioSystem::getListenerPosition() const {
    std::lock_guard guard(audioMutex());
    return listenerPosition_;
}

void AudioSystem::update() {
    std::lock_guard guard(audioMutex());
    for (Voice& voice : state_->voices) {
        if (voice.source == nullptr) {
            continue;
        }
        // Defaults to playing, so a voice is freed only when OpenAL reports its source stopped or
        // initial.
        ALint state = AL_PLAYING;
        alGetSourcei(voice.alSource, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED || state == AL_INITIAL) {
            voice.source->state_ = AudioSourceState::stopped;
            freeVoice(voice);
        }
    }
    // Paused sources leave the list too; one still on a voice stays alive through that voice.
    state_->sources.remove_if([](const std::shared_ptr<AudioSource>& source) {
        return source->state_ == AudioSourceState::stopped ||
               source->state_ == AudioSourceState::paused;
    });
}

void AudioSystem::suspend() {
    std::lock_guard guard(audioMutex());
    for (const Voice& voice : state_->voices) {
        // Playing sources are paused, which stores their offsets, and marked paused.
        if (voice.source != nullptr && voice.source->state_ == AudioSourceState::playing) {
            pauseSource(voice.source);
            voice.source->state_ = AudioSourceState::paused;
        }
    }
    if (!isSilent()) {
        alcMakeContextCurrent(nullptr);
        alcSuspendContext(state_->device->getContext());
    }
}

void AudioSystem::resume() {
    std::lock_guard guard(audioMutex());
    if (!isSilent()) {
        // The context is current again before any source restarts, since startSource's calls act
        // on it.
        alcMakeContextCurrent(state_->device->getContext());
        alcProcessContext(state_->device->getContext());
    }
    for (const Voice& voice : state_->voices) {
        const std::shared_ptr<AudioSource> source = voice.source;
        if (source == nullptr) {
            continue;
        }
        // Also resumes sources the owner paused before suspend, as their state reads the same.
        if (source->state_ == AudioSourceState::paused) {
            resumeSource(source);
            source->state_ = AudioSourceState::playing;
        } else if (source->state_ == AudioSourceState::created) {
            source->play();
        }
    }
}

void AudioSystem::purgeCache() {
    std::lock_guard guard(audioMutex());
    // Only the cache's references go; voiced sources keep their buffers, and the next lookup of a
    // name loads it again, failed names included.
    state_->cache.clear();
}

void AudioSystem::playSource(const std::shared_ptr<AudioSource>& source) {
    std::lock_guard guard(audioMutex());
    makeContextCurrent();
    // Starts from the beginning, yet a kept offset other than 0 is still applied in startSource.
    startSource(source, false);
}

void AudioSystem::resumeSource(const std::shared_ptr<AudioSource>& source) {
    std::lock_guard guard(audioMutex());
    // Starts from the kept offset and backdates the start time by it.
    startSource(source, true);
}

void AudioSystem::pauseSource(const std::shared_ptr<AudioSource>& source) {
    std::lock_guard guard(audioMutex());
    if (const Voice* voice = findVoice(*source)) {
        alSourcePause(voice->alSource);
        // Read after pausing, so a resume continues where the sound stopped; a source with no
        // voice keeps its old offset.
        alGetSourcef(voice->alSource, AL_SEC_OFFSET, &source->resumeOffset_);
    }
}

void AudioSystem::stopSource(const std::shared_ptr<AudioSource>& source) {
    std::lock_guard guard(audioMutex());
    if (Voice* voice = findVoice(*source)) {
        // giveBack stops the OpenAL source and detaches its buffer.
        freeVoice(*voice);
    }
    auto& sources = state_->sources;
    const auto listed = std::find(sources.begin(), sources.end(), source);
    if (listed != sources.end()) {
        sources.erase(listed);
    }
}

void AudioSystem::updateSourceVolume(const std::shared_ptr<AudioSource>& source) {
    std::lock_guard guard(audioMutex());
    if (const Voice* voice = findVoice(*source)) {
        applyGain(*voice);
    }
}

void AudioSystem::updateSourcePosition(const std::shared_ptr<AudioSource>& source) {
    std::lock_guard guard(audioMutex());
    if (const Voice* voice = findVoice(*source)) {
        applyPosition(*voice);
    }
}

std::optional<std::uint32_t> AudioSystem::getVoiceOf(const AudioSource& source) const {
    std::lock_guard guard(audioMutex());
    if (const Voice* voice = findVoice(source)) {
        return voice->alSource;
    }
    return std::nullopt;
}

bool AudioSystem::isSilent() const {
    return state_->device == nullptr;
}

void AudioSystem::makeContextCurrent() const {
    if (!isSilent()) {
        state_->device->makeCurrent();
    }
}

// A miss is loaded at most once until the next purge; with no device, null is cached without
// trying.
std::shared_ptr<OpenALSystemBuffer> AudioSystem::cachedBuffer(const std::string& name) {
    const auto cached = state_->cache.find(name);
    if (cached != state_->cache.end()) {
        return cached->second;
    }
    std::shared_ptr<OpenALSystemBuffer> buffer;
    if (!isSilent()) {
        makeContextCurrent();
        buffer = OpenALSystemBuffer::load(state_->device, *state_->resources, name);
    }
    state_->cache.emplace(name, buffer);
    return buffer;
}

void AudioSystem::startSource(const std::shared_ptr<AudioSource>& source, bool resuming) {
    Voice* voice = findVoice(*source);
    // A source that already has a voice reuses it, keeping its buffer and looping flag.
    const bool newVoice = voice == nullptr;
    if (newVoice) {
        voice = takeVoice(source);
    }
    const float offset = source->resumeOffset_;
    // Resuming from 2.5 s at clock 100 gives a start time of 97.5; a plain play records 100 even
    // when an offset is applied below.
    source->startTime_ = platform::getTime() - (resuming ? offset : 0.0f);
    // No buffer or no free source: the start time is still recorded and the caller still marks the
    // source playing.
    if (voice == nullptr) {
        return;
    }
    if (newVoice) {
        alSourcei(voice->alSource, AL_LOOPING, source->loop_ ? AL_TRUE : AL_FALSE);
    }
    applyGain(*voice);
    applyPosition(*voice);
    // A plain play after a pause therefore continues from the paused offset.
    if (resuming || offset != 0.0f) {
        alSourcef(voice->alSource, AL_SEC_OFFSET, offset);
    }
    alSourcePlay(voice->alSource);
}

AudioSystem::Voice* AudioSystem::findVoice(const AudioSource& source) const {
    for (Voice& voice : state_->voices) {
        if (voice.source.get() == &source) {
            return &voice;
        }
    }
    return nullptr;
}

AudioSystem::Voice* AudioSystem::takeVoice(const std::shared_ptr<AudioSource>& source) {
    // The cache decides, so a source made before a purge plays the sound read afresh.
    source->buffer_ = cachedBuffer(source->name_);
    if (source->buffer_ == nullptr) {
        return nullptr;
    }
    // Stereo 16-bit buffers take sources from their own pool, every other format from the general
    // pool.
    ALSourcePool& pool =
        source->buffer_->format == AL_FORMAT_STEREO16 ? state_->stereoPool : state_->generalPool;
    const std::optional<ALuint> alSource = pool.take();
    // With that pool empty the source gets no voice and is not heard.
    if (!alSource) {
        return nullptr;
    }
    // The pools together hold no more sources than there are voices.
    const auto idle = std::find_if(state_->voices.begin(), state_->voices.end(),
                                   [](const Voice& voice) { return voice.source == nullptr; });
    VANTREL_ASSERT(idle != state_->voices.end());
    idle->source = source;
    idle->pool = &pool;
    idle->alSource = *alSource;
    alSourcei(*alSource, AL_BUFFER, static_cast<ALint>(source->buffer_->buffer));
    return &*idle;
}

void AudioSystem::freeVoice(Voice& voice) {
    // The name goes back stopped and without a buffer before the slot is cleared.
    voice.pool->giveBack(voice.alSource);
    voice.pool = nullptr;
    voice.alSource = 0;
    // Last, as it may drop the source and with it its buffer, now detached.
    voice.source.reset();
}

void AudioSystem::applyGain(const Voice& voice) const {
    const AudioSource& source = *voice.source;
    // Music uses the music volume, everything else the effects volume: effects 0.5 times a source
    // volume of 0.8 gives a gain of 0.4.
    const float category = &source == state_->musicSource.get() ? musicVolume_ : effectsVolume_;
    alSourcef(voice.alSource, AL_GAIN, category * source.volume_);
}

void AudioSystem::applyPosition(const Voice& voice) const {
    const AudioPosition position = voice.source->position_;
    alSource3f(voice.alSource, AL_POSITION, position.x, position.y, 0.0f);
}

}  // namespace vantrel::audio
