#pragma once

#include <GL/glew.h>

#include <cstdint>

#include "graphics/texture_atlas_node.h"

namespace vantrel::graphics {

struct TextureSize {
    float width = 0.0f;
    float height = 0.0f;
};

// One OpenGL texture shared by many small images of one format and filter; its packing tree
// says which rectangles are taken.
struct TexturePage {
    GLuint glName = 0;
    std::uint32_t format = 0;
    std::uint32_t filter = 0;
    // Powers of two, at most 1024.
    float width = 0.0f;
    float height = 0.0f;
    // Regions handed out and not yet released.
    std::uint32_t useCount = 0;
    // Covers the whole page.
    TextureAtlasNode root;
};

// Where allocateRegion put an image.
struct AtlasRegion {
    TexturePage* page = nullptr;
    TextureAtlasNode* node = nullptr;
};

}  // namespace vantrel::graphics
