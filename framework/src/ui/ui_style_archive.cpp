#include "ui/ui_style_archive.h"

#include <tinyxml.h>

#include "engine/resources/resource.h"
#include "engine/resources/resource_error.h"
#include "ui/ui_resources.h"

namespace vantrel::ui {
namespace {

std::unique_ptr<UIStyleArchive> singleton;

}  // namespace

UIStyleArchive& UIStyleArchive::instance() {
    if (singleton == nullptr) {
        // Kept only once its styles are read: a list that cannot be read leaves no archive.
        std::unique_ptr<UIStyleArchive> archive(new UIStyleArchive);
        archive->reloadStyles();
        singleton = std::move(archive);
    }
    return *singleton;
}

void UIStyleArchive::destroyInstance() {
    singleton.reset();
}

void UIStyleArchive::loadStyles(UIStyleList& list) {
    const std::shared_ptr<engine::Resource> resource =
        findResource("stylesResourcePtr", kSharedStylesFile);
    TiXmlDocument document;
    loadXmlFile(resource, kSharedStylesFile, "Style list", document);
    // Read aside, so that a list refused halfway leaves the styles in force whole.
    UIStyleList loaded;
    try {
        loaded.load(*document.RootElement());
    } catch (const InvalidAttribute& invalid) {
        throw engine::ResourceError("Style list " + resource->getName() + ": " + invalid.what());
    }
    list = std::move(loaded);
}

void UIStyleArchive::reloadStyles() {
    loadStyles(sharedStyles_);
}

void UIStyleArchive::setCustomFactory(std::unique_ptr<CustomWidgetFactory> factory) {
    customFactory_ = std::move(factory);
}

void UIStyleArchive::setDesignSize(float width, float height) {
    designWidth_ = width;
    designHeight_ = height;
}

}  // namespace vantrel::ui
