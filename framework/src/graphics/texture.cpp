#include "graphics/texture.h"

#include "common/resizable_pool.h"
#include "graphics/texture_manager.h"
#include "logging/assertion.h"

namespace vantrel::graphics {
namespace {

LockedResizablePool<Texture, 256>& texturePool() {
    static LockedResizablePool<Texture, 256> pool;
    return pool;
}

}  // namespace

Texture::~Texture() {
    TextureManager::instance().releaseTexture(*this);
}

void* Texture::operator new(std::size_t size) {
    VANTREL_ASSERT(size == sizeof(Texture));
    return texturePool().allocate();
}

void Texture::operator delete(void* texture) {
    texturePool().free(texture);
}

}  // namespace vantrel::graphics
