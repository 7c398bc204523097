/*
 * Small TinyXML helpers that turn a missing attribute into an empty string and a parent's child
 * elements into a vector.
 */
#include "data_compiler/xml_elements.h"

namespace quillmere::data {

std::string attribute(const TiXmlElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value != nullptr ? value : "";
}

std::vector<const TiXmlElement*> children(const TiXmlElement* parent) {
    std::vector<const TiXmlElement*> result;
    // A null parent yields an empty vector rather than a dereference.
    for (const TiXmlElement* child = parent != nullptr ? parent->FirstChildElement() : nullptr;
         child != nullptr; child = child->NextSiblingElement()) {
        result.push_back(child);
    }
    return result;
}

}  // namespace quillmere::data
