#pragma once

#include "graphics/texture_options.h"

// How the images of object files and of their layers' clips are loaded: format 0, linear
// filtering, packed into atlas pages of 1024 x 1024.
inline constexpr vantrel::graphics::TextureOptions objectImageRequest{0, 1, true, 1024.0f, 1024.0f};
