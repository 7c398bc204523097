#include "ui/interface_elements.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>

#include "data/xml_data.h"
#include "ui/ui_resources.h"
#include "ui/ui_style_archive.h"

namespace vantrel::ui {
namespace {

void addOnce(std::vector<std::string>& files, const std::string& file) {
    if (std::find(files.begin(), files.end(), file) == files.end()) {
        files.push_back(file);
    }
}

void addImages(const TiXmlElement& element, const UIStyleList& sceneStyles,
               std::vector<std::string>& files) {
    const UIStyle style = elementStyle(element, sceneStyles);
    if (style.has(kTexture)) {
        addOnce(files, style.texture);
    }
    if (style.has(kTexture2)) {
        addOnce(files, style.texture2);
    }
    for (const TiXmlElement* child = element.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        addImages(*child, sceneStyles, files);
    }
}

}  // namespace

bool loadInterfaceFile(const std::string& interfaceFile, TiXmlDocument& document) {
    return data::loadXmlDocumentUtf8(findResource("xmlFileNameResourcePtr", interfaceFile),
                                     document);
}

void forEachTopElement(
    const TiXmlDocument& document,
    const std::function<void(const TiXmlElement& element, const UIStyleList& sceneStyles)>& visit) {
    UIStyleList sceneStyles;
    for (const TiXmlElement* child = document.RootElement()->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        if (std::strcmp(child->Value(), "Styles") == 0) {
            sceneStyles.load(*child);
        } else if (std::strcmp(child->Value(), "Elements") == 0) {
            for (const TiXmlElement* element = child->FirstChildElement(); element != nullptr;
                 element = element->NextSiblingElement()) {
                visit(*element, sceneStyles);
            }
        }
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

std::vector<std::string> interfaceImageFiles(const std::string& interfaceFile) {
    TiXmlDocument document;
    std::vector<std::string> files;
    if (!loadInterfaceFile(interfaceFile, document)) {
        return files;
    }
    forEachTopElement(document,
                      [&files](const TiXmlElement& element, const UIStyleList& sceneStyles) {
                          addImages(element, sceneStyles, files);
                      });
    return files;
}

}  // namespace vantrel::ui
