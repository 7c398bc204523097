#pragma once

#include <memory>
#include <string>

#include "engine/runtime/engine_services.h"

namespace vantrel::user {
class UserServices;
}

namespace vantrel::engine {

class ResourceManager;

// The engine's services on this system: the renderer on the window's main context, the texture
// manager, FreeType and the font manager, the drawn mouse cursor, the key table, the local user
// and the audio system.
class SystemServices final : public EngineServices {
  public:
    // Sound files are looked up through the engine's resource manager and play on the named
    // OpenAL device, the default one when the name is empty.
    explicit SystemServices(std::shared_ptr<const ResourceManager> resources,
                            std::string audioDevice = {});
    ~SystemServices() override;

    double now() override;

    void startRenderer() override;
    void startFonts() override;
    void startAudio() override;
    void startUserServices() override;

    void beginFrame() override;
    // The cursor image at the cursor's position, its own size, untinted, in a 2-D pass; nothing
    // while no image has been set.
    void drawMouseCursor() override;
    void swapBuffers() override;
    void dumpTexturesIfRequested() override;
    void updateInput() override;
    void updateUserServices() override;
    void updateAudio() override;

    void suspendAudio() override;
    void resumeAudio() override;

    std::shared_ptr<Invocation> textureCachePurge() override;
    std::shared_ptr<Invocation> soundCachePurge() override;

    void stopAudio() override;
    void stopTextures() override;
    void stopRenderer() override;

  private:
    std::shared_ptr<const ResourceManager> resources_;
    std::string audioDevice_;
    std::unique_ptr<user::UserServices> userServices_;
};

}  // namespace vantrel::engine
