/*
 * Opens and closes one OpenAL device together with its context. The device is closed only after
 * its context has been destroyed, and an open step that fails leaves nothing open behind it.
 */
#include "audio/openal_device.h"

#include "logging/log.h"

namespace vantrel::audio {

std::shared_ptr<OpenALDevice> OpenALDevice::open(const std::string& deviceName) {
    // An empty name passes null, which asks OpenAL for its default device.
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (device == nullptr) {
        VANTREL_LOG(logERROR) << "AudioSystem(): alcOpenDevice failed!";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr) {
        VANTREL_LOG(logERROR) << "AudioSystem(): alcCreateContext failed!";
        // No OpenALDevice owns the device yet, so it is closed here.
        alcCloseDevice(device);
        return nullptr;
    }
    auto opened = std::make_shared<OpenALDevice>(device, context);
    opened->makeCurrent();
    return opened;
}

OpenALDevice::~OpenALDevice() {
    // The context is released first if it is current, so no destroyed context is left current.
    if (alcGetCurrentContext() == context_) {
        alcMakeContextCurrent(nullptr);
    }
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenALDevice::makeCurrent() const {
    if (alcGetCurrentContext() != context_) {
        alcMakeContextCurrent(context_);
    }
}

}  // namespace vantrel::audio
