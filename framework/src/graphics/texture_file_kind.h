#pragma once

#include <string_view>

namespace vantrel::graphics {

// The files TextureManager::loadTexture makes textures of, told by the text after the last "."
// of the file's path, in any case: ".raw" alpha images and ".png" images. Any other is unknown
// to it. Tools that judge the data tell the formats the same way.
enum class TextureFileKind { raw, png, unknown };

TextureFileKind textureFileKind(std::string_view path);

}  // namespace vantrel::graphics
