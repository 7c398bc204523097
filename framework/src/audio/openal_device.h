#pragma once

#include <AL/alc.h>

#include <memory>
#include <string>

namespace vantrel::audio {

// An open OpenAL device with its one context. Shared by the audio system and every buffer made
// on it, so buffers that outlive the system are still deleted on their own device; the context
// and the device close with the last of them.
class OpenALDevice {
  public:
    // Opens the named device (the default one when the name is empty), creates its context and
    // makes it current. Logs the failing step and gives none when either cannot be had.
    static std::shared_ptr<OpenALDevice> open(const std::string& deviceName);

    // Takes ownership of both.
    OpenALDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    ~OpenALDevice();

    OpenALDevice(const OpenALDevice&) = delete;
    OpenALDevice& operator=(const OpenALDevice&) = delete;

    ALCcontext* getContext() const { return context_; }

    // Makes the context current unless it already is.
    void makeCurrent() const;

    // Runs `action` with this context current and restores the previous one after.
    template <class Action>
    void withContext(Action&& action) const {
        ALCcontext* previous = alcGetCurrentContext();
        makeCurrent();
        action();
        if (previous != context_) {
            alcMakeContextCurrent(previous);
        }
    }

  private:
    ALCdevice* device_;
    ALCcontext* context_;
};

}  // namespace vantrel::audio
