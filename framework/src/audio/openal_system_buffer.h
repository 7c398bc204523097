#pragma once

#include <AL/al.h>

#include <memory>
#include <string>

namespace vantrel::engine {
class ResourceManager;
}

namespace vantrel::audio {

class OpenALDevice;

// One sound file uploaded into an OpenAL buffer, shared by the sound cache and by the sources
// made from it.
struct OpenALSystemBuffer {
    // Reads the named WAV file and uploads it on `device`, whose context must be current. None
    // when the file is missing or bad or OpenAL refuses it; the reason is logged.
    static std::shared_ptr<OpenALSystemBuffer> load(std::shared_ptr<OpenALDevice> device,
                                                    const engine::ResourceManager& resources,
                                                    const std::string& name);

    OpenALSystemBuffer(std::shared_ptr<OpenALDevice> device, ALuint buffer, ALenum format);
    ~OpenALSystemBuffer();

    OpenALSystemBuffer(const OpenALSystemBuffer&) = delete;
    OpenALSystemBuffer& operator=(const OpenALSystemBuffer&) = delete;

    std::shared_ptr<OpenALDevice> device;
    ALuint buffer;
    ALenum format;  // AL_FORMAT_MONO8, AL_FORMAT_MONO16, AL_FORMAT_STEREO8 or AL_FORMAT_STEREO16
};

}  // namespace vantrel::audio
