#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vantrel::graphics {
class Texture;
}  // namespace vantrel::graphics

// An image of the in-level screens, loaded with the interface's texture options. A missing file
// is logged under the resource name `key`; the texture manager then stops on the empty resource.
std::shared_ptr<vantrel::graphics::Texture> loadInterfaceTexture(std::string_view key,
                                                                 const std::string& file);
