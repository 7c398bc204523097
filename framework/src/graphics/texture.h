#pragma once

#include <GL/glew.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "common/pool_allocated.h"
#include "common/resizable_pool.h"

namespace vantrel::graphics {

struct TextureAtlasNode;
class TextureManager;

// An image on the GPU: either an OpenGL texture of its own with power-of-two sides, or an
// exact-size region of a shared atlas page. Held by shared pointer; when the last holder lets
// go, the texture manager deletes the texture or gives the region back to its page.
// Textures live in the locked texture pool.
class Texture : public PoolAllocated<Texture, LockedResizablePool<Texture, 256>> {
  public:
    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    // The OpenGL texture it lives in: its own, or its atlas page's.
    GLuint glName = 0;
    // The load request's format index.
    std::uint32_t format = 0;
    // The cache key it was registered under; may be empty.
    std::string name;
    // The region of its atlas page, null for an own texture.
    TextureAtlasNode* atlasNode = nullptr;
    // The pixel size of the image.
    float imageWidth = 0.0f;
    float imageHeight = 0.0f;
    // The size of the OpenGL texture it lives in (power-of-two size, or the page size).
    float textureWidth = 0.0f;
    float textureHeight = 0.0f;
    // The manager that made it. A texture that outlives it leaves its OpenGL name to the end
    // of the context, and never releases into a manager made later.
    std::weak_ptr<TextureManager> manager;
};

}  // namespace vantrel::graphics
