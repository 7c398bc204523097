#pragma once

#include <mutex>

namespace vantrel::audio {

// The one lock of the audio system, its sources and buffers: the level loader makes sources on
// its own thread while the engine thread updates the system. Recursive, because a source
// dropped inside a system operation releases its buffer there.
std::recursive_mutex& audioMutex();

}  // namespace vantrel::audio
