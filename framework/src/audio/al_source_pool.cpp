/*
 * Owns a fixed batch of OpenAL source names, generated at construction and deleted at destruction,
 * and lends them out last in, first out from a copy of that list. giveBack resets a source before
 * stacking it, so the next borrower finds it stopped and without a buffer.
 */
#include "audio/al_source_pool.h"

#include <algorithm>

#include "logging/assertion.h"
#include "logging/log.h"

namespace vantrel::audio {

ALSourcePool::ALSourcePool(std::size_t count) : names_(count) {
    if (count > 0) {
        // Clears any earlier error, so the check below sees only what alGenSources raised.
        alGetError();
        alGenSources(static_cast<ALsizei>(count), names_.data());
        if (alGetError() != AL_NO_ERROR) {
            VANTREL_LOG(logERROR) << "AudioSystem(): alGenSources failed for " << count
                                  << " sources";
            // With no names kept, the destructor deletes nothing and the free stack starts empty.
            names_.clear();
        }
    }
    freeStack_ = names_;
}

ALSourcePool::~ALSourcePool() {
    if (!names_.empty()) {
        alDeleteSources(static_cast<ALsizei>(names_.size()), names_.data());
    }
}

std::optional<ALuint> ALSourcePool::take() {
    if (freeStack_.empty()) {
        return std::nullopt;
    }
    const ALuint item = freeStack_.back();
    freeStack_.pop_back();
    return item;
}

void ALSourcePool::giveBack(ALuint item) {
    // Named for the pool assertions' texts; here the count of free names, so the second check
    // refuses a full stack.
    const auto available_items = static_cast<std::int32_t>(freeStack_.size());
    const std::size_t pool_size = names_.size();
    VANTREL_ASSERT(own(item));
    VANTREL_ASSERT(available_items < (int32_t)pool_size);
    VANTREL_ASSERT(!isInFreeStack(item));
    alSourceStop(item);
    alSourcei(item, AL_BUFFER, 0);
    freeStack_.push_back(item);
}

bool ALSourcePool::own(ALuint item) const {
    return std::find(names_.begin(), names_.end(), item) != names_.end();
}

bool ALSourcePool::isInFreeStack(ALuint item) const {
    return std::find(freeStack_.begin(), freeStack_.end(), item) != freeStack_.end();
}

}  // namespace vantrel::audio
