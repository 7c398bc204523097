#pragma once

#include <memory>
#include <string>

namespace vantrel::graphics {
class Texture;
}  // namespace vantrel::graphics

// An image of the in-level screens, loaded with the interface's texture options. One found
// nowhere or that cannot be loaded throws vantrel::engine::ResourceError naming the file.
std::shared_ptr<vantrel::graphics::Texture> loadInterfaceTexture(const std::string& file);
