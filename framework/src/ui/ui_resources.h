#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "graphics/texture_options.h"
#include "ui/ui_style.h"

class TiXmlDocument;

namespace vantrel::engine {
class Resource;
}  // namespace vantrel::engine

namespace vantrel::graphics {
class Texture;
}  // namespace vantrel::graphics

namespace vantrel::ui {

class UIScene;

// How interface images load once their scene is active: format index 6, linear filtering, a
// texture of their own.
inline constexpr graphics::TextureOptions interfaceTextureOptions{
    .format = 6, .filter = 1, .pack = false, .preferredWidth = 2048.0f, .preferredHeight = 2048.0f};

// The named file through the engine's resource manager. When it exists nowhere, logs
// "Resource not found (name: <key>): <name>" and answers empty.
std::shared_ptr<engine::Resource> findResource(std::string_view key, const std::string& name);

// The named image through the engine's resource manager and the texture manager. One found
// nowhere, or one that cannot be loaded, throws engine::ResourceError naming the file.
std::shared_ptr<graphics::Texture> loadImageFile(const std::string& name,
                                                 const graphics::TextureOptions& options);

// Reads the resource's file, which findResource found for `name`, as UTF-8 XML into the document.
// A file that is missing (no resource), cannot be read, such as one the player may not read, or
// is malformed throws engine::ResourceError "<what> <file> <reason>" (data::XmlFileFault), naming
// the copy that the language folder picked, or `name` when there is none.
void loadXmlFile(const std::shared_ptr<engine::Resource>& resource, const std::string& name,
                 std::string_view what, TiXmlDocument& document);

// The image that a widget's style names as its "texture" or "texture2", as loadImageFile loads it
// with the scene's texture options. A style that names none throws engine::ResourceError with
// noImageReason, naming the scene's interface file.
std::shared_ptr<graphics::Texture> loadStyleTexture(const UIStyle& style, const UIScene& scene,
                                                    StyleAttribute image = kTexture);

}  // namespace vantrel::ui
