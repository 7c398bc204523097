/*
 * Destroying a texture hands it back to its manager, if that manager still exists.
 */
#include "graphics/texture.h"

#include "graphics/texture_manager.h"

namespace vantrel::graphics {

Texture::~Texture() {
    if (const std::shared_ptr<TextureManager> owner = manager.lock()) {
        owner->releaseTexture(*this);
    }
}

}  // namespace vantrel::graphics
