#include "interface/interface_texture.h"

#include "graphics/texture_manager.h"
#include "ui/ui_resources.h"

std::shared_ptr<vantrel::graphics::Texture> loadInterfaceTexture(std::string_view key,
                                                                 const std::string& file) {
    return vantrel::graphics::TextureManager::instance().loadTexture(
        vantrel::ui::interfaceTextureOptions, vantrel::ui::findResource(key, file));
}
