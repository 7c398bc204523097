#include "audio/audio_lock.h"

namespace vantrel::audio {

std::recursive_mutex& audioMutex() {
    // Never destroyed: sounds held in global pointers are released during static destruction.
    static std::recursive_mutex* const mutex = new std::recursive_mutex;
    return *mutex;
}

}  // namespace vantrel::audio
