/*
 * Keeps a list of live LastWords under a mutex: each object adds itself on construction and
 * removes itself on destruction.
 */
#include "logging/last_words.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace vantrel::logging {
namespace {

std::mutex registryMutex;
std::vector<const LastWords*> registered;

}  // namespace

LastWords::LastWords(std::function<void()> words) : words_(std::move(words)) {
    const std::lock_guard lock(registryMutex);
    registered.push_back(this);
}

LastWords::~LastWords() {
    const std::lock_guard lock(registryMutex);
    std::erase(registered, this);
}

void sayLastWords() {
    // The lock is held across every call, so no object can leave the list while the words run.
    const std::lock_guard lock(registryMutex);
    for (const LastWords* words : registered) {
        words->words_();
    }
}

}  // namespace vantrel::logging
