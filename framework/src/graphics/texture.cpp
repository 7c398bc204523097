#include "graphics/texture.h"

#include "graphics/texture_manager.h"

namespace vantrel::graphics {

Texture::~Texture() {
    TextureManager::instance().releaseTexture(*this);
}

}  // namespace vantrel::graphics
