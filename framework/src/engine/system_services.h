#pragma once

#include <memory>
#include <vector>

#include "engine/engine_services.h"

namespace vantrel::user {
class UserServices;
}

namespace vantrel::engine {

// The engine's services on this system: the renderer on the window's main context, the texture
// manager, the drawn mouse cursor, the key table and the local user. Fonts and sound have no
// service in the build yet: their start-up, frame and shutdown steps do nothing until they do.
class SystemServices final : public EngineServices {
  public:
    SystemServices();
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

    std::vector<std::shared_ptr<Invocation>> cachePurges() override;

    void stopAudio() override;
    void stopTextures() override;
    void stopRenderer() override;

  private:
    std::unique_ptr<user::UserServices> userServices_;
};

}  // namespace vantrel::engine
