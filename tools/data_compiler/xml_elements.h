#pragma once

#include <tinyxml.h>

#include <string>
#include <vector>

namespace quillmere::data {

// The attribute's value; "" when the element lacks it.
std::string attribute(const TiXmlElement& element, const char* name);

// The child elements, in order; none for no parent.
std::vector<const TiXmlElement*> children(const TiXmlElement* parent);

// Every element below `element`, itself included, depth first.
void forEachElement(const TiXmlElement& element, const auto& visit) {
    visit(element);
    for (const TiXmlElement* child : children(&element)) {
        forEachElement(*child, visit);
    }
}

}  // namespace quillmere::data
