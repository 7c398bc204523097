/*
 * Wraps the engine's resource manager and the texture manager for interface code: finding a file,
 * loading an image, parsing an XML file and loading a widget's style image. The XML and
 * style-image loaders raise a ResourceError on failure. Every call reaches the resource manager
 * through engineResources, which asserts that the engine has one.
 */
#include "ui/ui_resources.h"

#include <tinyxml.h>

#include "data/xml_data.h"
#include "engine/resources/resource.h"
#include "engine/resources/resource_error.h"
#include "engine/resources/resource_manager.h"
#include "engine/runtime/engine.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "logging/assertion.h"
#include "logging/log.h"
#include "ui/interface_elements.h"
#include "ui/ui_scene.h"
#include "ui/ui_style.h"

namespace vantrel::ui {

namespace {

const engine::ResourceManager& engineResources() {
    const std::shared_ptr<engine::ResourceManager> resources =
        engine::Engine::instance().getResourceManager();
    VANTREL_ASSERT(resources != nullptr);
    return *resources;
}

}  // namespace

std::shared_ptr<engine::Resource> findResource(std::string_view key, const std::string& name) {
    // A null result is logged with the key and then returned, so the caller decides whether a
    // missing file is an error.
    std::shared_ptr<engine::Resource> resource = engineResources().getResource(name);
    if (!resource) {
        VANTREL_LOG(logERROR) << "Resource not found (name: " << key << "): " << name;
    }
    return resource;
}

std::shared_ptr<graphics::Texture> loadImageFile(const std::string& name,
                                                 const graphics::TextureOptions& options) {
    return graphics::TextureManager::instance().loadTexture(options, engineResources(), name);
}

void loadXmlFile(const std::shared_ptr<engine::Resource>& resource, const std::string& name,
                 std::string_view what, TiXmlDocument& document) {
    // Any fault from the XML check becomes a ResourceError. The message names the resource's own
    // file when there is one, else the requested name.
    if (const auto fault = data::xmlFileFault(resource, document, TIXML_ENCODING_UTF8)) {
        const std::string& file = resource != nullptr ? resource->getName() : name;
        throw engine::ResourceError(std::string(what) + " " + file + " " + fault->reason);
    }
}

std::shared_ptr<graphics::Texture> loadStyleTexture(const UIStyle& style, const UIScene& scene,
                                                    StyleAttribute image) {
    // A style without the image attribute throws before any load is tried, naming the scene's
    // interface file.
    if (!namesImage(style, image)) {
        throw engine::ResourceError(
            interfaceFileReason(scene.getInterfaceFile(), noImageReason(style, image)));
    }
    return loadImageFile(imageFile(style, image), scene.getTextureOptions());
}

}  // namespace vantrel::ui
