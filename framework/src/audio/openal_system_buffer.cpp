/*
 * Uploads a parsed WAV file into an OpenAL buffer and deletes that buffer again when the last
 * holder lets go. load reads the file through readWavFile and picks the OpenAL format from the
 * layout. It then checks every OpenAL step and releases whatever it made when a step fails. Each
 * buffer keeps its device alive, so the destructor can delete it on that device's context.
 */
#include "audio/openal_system_buffer.h"

#include <limits>
#include <mutex>

#include "audio/audio_lock.h"
#include "audio/openal_device.h"
#include "audio/wav_file.h"
#include "logging/log.h"

namespace vantrel::audio {
namespace {

// parseWav allows only 8 or 16 bits, so any layout that is not 8-bit is taken as 16-bit. A channel
// count of 2 gives stereo, and anything else gives mono.
ALenum formatOf(const WavLayout& layout) {
    if (layout.bitsPerSample == 8) {
        return layout.channels == 2 ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
    }
    return layout.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// ALsizei is signed, so a larger size would turn negative when cast for alBufferData.
bool fitsALsizei(std::size_t value) {
    return value <= static_cast<std::size_t>(std::numeric_limits<ALsizei>::max());
}

}  // namespace

std::shared_ptr<OpenALSystemBuffer> OpenALSystemBuffer::load(
    std::shared_ptr<OpenALDevice> device, const engine::ResourceManager& resources,
    const std::string& name) {
    const std::optional<WavFile> file = readWavFile(resources, name);
    if (!file) {
        return nullptr;
    }
    const WavLayout& layout = file->layout;
    if (!fitsALsizei(layout.dataSize) || !fitsALsizei(layout.frequency)) {
        VANTREL_LOG(logERROR) << "AudioSystem: " << name << " is too large for OpenAL";
        return nullptr;
    }

    // Clears any earlier pending error so that the checks below see only the errors from these
    // calls.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        VANTREL_LOG(logERROR) << "AudioSystem::playSound(): alGenBuffers error while opening file "
                              << name;
        return nullptr;
    }
    const ALenum format = formatOf(layout);
    alBufferData(buffer, format, file->samples(), static_cast<ALsizei>(layout.dataSize),
                 static_cast<ALsizei>(layout.frequency));
    if (alGetError() != AL_NO_ERROR) {
        VANTREL_LOG(logERROR) << "AudioSystem::playSound(): alBufferData error while opening file "
                              << name;
        // The buffer has no owner if the upload fails, so it is deleted before returning.
        alDeleteBuffers(1, &buffer);
        return nullptr;
    }
    return std::make_shared<OpenALSystemBuffer>(std::move(device), buffer, format);
}

OpenALSystemBuffer::OpenALSystemBuffer(std::shared_ptr<OpenALDevice> device, ALuint buffer,
                                       ALenum format)
    : device(std::move(device)), buffer(buffer), format(format) {}

// The last holder may be any thread, and the system's context need not be current then.
OpenALSystemBuffer::~OpenALSystemBuffer() {
    // The audio lock keeps this deletion from running alongside any other audio operation.
    std::lock_guard guard(audioMutex());
    device->withContext([this] {
        // The buffer is deleted only when the name is still a buffer in this device's context.
        if (alIsBuffer(buffer)) {
            alDeleteBuffers(1, &buffer);
        }
    });
}

}  // namespace vantrel::audio
