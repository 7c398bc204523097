/*
 * Loads one interface image through the UI loader with the interface's texture options.
 */
#include "interface/interface_texture.h"

#include "ui/ui_resources.h"

std::shared_ptr<vantrel::graphics::Texture> loadInterfaceTexture(const std::string& file) {
    return vantrel::ui::loadImageFile(file, vantrel::ui::interfaceTextureOptions);
}
