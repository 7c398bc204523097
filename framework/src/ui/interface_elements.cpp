#include "ui/interface_elements.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>

#include "data/xml_data.h"
#include "engine/resources/resource_error.h"
#include "ui/ui_resources.h"
#include "ui/ui_style_archive.h"
#include "ui/widgets_factory.h"

namespace vantrel::ui {
namespace {

void addOnce(std::vector<std::string>& files, const std::string& file) {
    if (std::find(files.begin(), files.end(), file) == files.end()) {
        files.push_back(file);
    }
}

void addWidgets(const std::string& interfaceFile, const TiXmlElement& element,
                const UIStyleList& sceneStyles, std::vector<WidgetElement>& widgets) {
    WidgetElement& widget =
        widgets.emplace_back(WidgetElement{element.ValueStr(), elementStyle(element, sceneStyles)});
    for (const StyleAttribute image : WidgetsFactory::imagesShown(widget.type)) {
        if (!namesImage(widget.style, image)) {
            throw engine::ResourceError(noImageReason(widget.style, interfaceFile, image));
        }
    }
    for (const TiXmlElement* child = element.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        addWidgets(interfaceFile, *child, sceneStyles, widgets);
    }
}

}  // namespace

bool loadInterfaceFile(const std::string& interfaceFile, TiXmlDocument& document) {
    return data::loadXmlDocumentUtf8(findResource("xmlFileNameResourcePtr", interfaceFile),
                                     document);
}

std::string missingInterfaceFileReason(const std::string& interfaceFile) {
    return "Interface file " + interfaceFile + " is missing or invalid";
}

std::string missingWidgetReason(const std::string& interfaceFile, std::string_view name) {
    return "The interface file " + interfaceFile + " has no widget \"" + std::string(name) + "\"";
}

void forEachTopElement(
    const std::string& interfaceFile, const TiXmlDocument& document,
    const std::function<void(const TiXmlElement& element, const UIStyleList& sceneStyles)>& visit) {
    UIStyleList sceneStyles;
    try {
        for (const TiXmlElement* child = document.RootElement()->FirstChildElement();
             child != nullptr; child = child->NextSiblingElement()) {
            if (std::strcmp(child->Value(), "Styles") == 0) {
                sceneStyles.load(*child);
            } else if (std::strcmp(child->Value(), "Elements") == 0) {
                for (const TiXmlElement* element = child->FirstChildElement(); element != nullptr;
                     element = element->NextSiblingElement()) {
                    visit(*element, sceneStyles);
                }
            }
        }
    } catch (const InvalidAttribute& invalid) {
        throw engine::ResourceError("Interface file " + interfaceFile + ": " + invalid.what());
    }
}

UIStyle elementStyle(const TiXmlElement& element, const UIStyleList& sceneStyles) {
    UIStyle own;
    own.parseAttributes(element);
    const char* styleName = element.Attribute("style");
    if (styleName == nullptr) {
        return own;
    }
    const UIStyle* named = sceneStyles.find(styleName);
    if (named == nullptr) {
        named = UIStyleArchive::instance().getSharedStyles().find(styleName);
    }
    if (named == nullptr) {
        return own;
    }
    UIStyle style = *named;
    style.merge(own);
    return style;
}

std::vector<WidgetElement> interfaceWidgets(const std::string& interfaceFile) {
    TiXmlDocument document;
    if (!loadInterfaceFile(interfaceFile, document)) {
        throw engine::ResourceError(missingInterfaceFileReason(interfaceFile));
    }
    std::vector<WidgetElement> widgets;
    forEachTopElement(interfaceFile, document,
                      [&](const TiXmlElement& element, const UIStyleList& sceneStyles) {
                          addWidgets(interfaceFile, element, sceneStyles, widgets);
                      });
    return widgets;
}

std::vector<std::string> imageFiles(std::span<const WidgetElement> widgets) {
    std::vector<std::string> files;
    for (const WidgetElement& widget : widgets) {
        if (widget.style.has(kTexture)) {
            addOnce(files, widget.style.texture);
        }
        if (widget.style.has(kTexture2)) {
            addOnce(files, widget.style.texture2);
        }
    }
    return files;
}

}  // namespace vantrel::ui
