#include "data/xml_data.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/resources/resource.h"
#include "logging/log.h"
#include "platform/linux/file_io.h"
#include "platform/linux/file_system.h"

namespace vantrel::data {
namespace {

std::optional<std::string> readWholeFile(const std::string& name) {
    PHYSFS_File* handle = platform::openFileForRead(name);
    if (handle == nullptr) {
        VANTREL_LOG(logERROR) << "Cannot open " << name << ": " << platform::lastFileSystemError();
        return std::nullopt;
    }
    std::string contents;
    std::array<char, 16384> chunk;
    PHYSFS_sint64 count = 0;
    while ((count = PHYSFS_readBytes(handle, chunk.data(), chunk.size())) > 0) {
        contents.append(chunk.data(), static_cast<std::size_t>(count));
    }
    if (count < 0) {
        VANTREL_LOG(logERROR) << "Cannot read " << name << ": " << platform::lastFileSystemError();
    }
    platform::closeFile(handle);
    if (count < 0) {
        return std::nullopt;
    }
    return contents;
}

// Line ends become "\n", as TinyXML's own file loader makes them.
std::string normalizeLineEnds(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            result += text[i];
        } else {
            result += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        }
    }
    return result;
}

bool loadXml(const std::shared_ptr<engine::Resource>& resource, TiXmlDocument& document,
             TiXmlEncoding encoding) {
    document.Clear();
    if (resource == nullptr) {
        VANTREL_LOG(logERROR) << "No XML file to load: the resource was not found";
        return false;
    }
    const std::string& name = resource->getName();
    document.SetValue(name);
    const std::optional<std::string> contents = readWholeFile(name);
    if (!contents) {
        return false;
    }
    document.Parse(normalizeLineEnds(*contents).c_str(), nullptr, encoding);
    if (document.Error()) {
        VANTREL_LOG(logERROR) << "Malformed XML in " << name << ": " << document.ErrorDesc()
                              << " (line " << document.ErrorRow() << ", column "
                              << document.ErrorCol() << ")";
        document.Clear();
        return false;
    }
    if (document.RootElement() == nullptr) {
        VANTREL_LOG(logERROR) << "Malformed XML in " << name << ": no root element";
        document.Clear();
        return false;
    }
    return true;
}

// A decimal integer as "%d" reads one: leading blanks and a sign allowed, anything may follow the
// digits. Values beyond the int range saturate.
std::optional<int> parseDecimal(const char* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text) {
        return std::nullopt;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace

bool loadXmlDocument(const std::shared_ptr<engine::Resource>& resource, TiXmlDocument& document) {
    return loadXml(resource, document, TIXML_DEFAULT_ENCODING);
}

bool loadXmlDocumentUtf8(const std::shared_ptr<engine::Resource>& resource,
                         TiXmlDocument& document) {
    return loadXml(resource, document, TIXML_ENCODING_UTF8);
}

int countChildElements(const TiXmlNode* node) {
    if (node == nullptr) {
        return 0;
    }
    int count = 0;
    for (const TiXmlElement* child = node->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        ++count;
    }
    return count;
}

int getIndexAttribute(const TiXmlElement* element) {
    if (element == nullptr) {
        return 0;
    }
    return parseDecimal(element->Attribute("index")).value_or(0);
}

bool getFlagAttribute(const TiXmlElement* element, const char* name) {
    if (element == nullptr) {
        return false;
    }
    return parseDecimal(element->Attribute(name)).value_or(0) != 0;
}

}  // namespace vantrel::data
