/*
 * Reads XML with TinyXML behind checks. A file is read whole and its line ends normalized. Before
 * the parser runs, the text is refused if it ends inside a multi-byte character or nests deeper
 * than kMaxElementDepth. Each fault leaves the document without content and comes back as a
 * reason, with a line and column where known; the named entry points log it.
 */
#include "data/xml_data.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "data/xml_depth.h"
#include "engine/resources/resource.h"
#include "logging/log.h"
#include "platform/linux/file_io.h"

namespace vantrel::data {
namespace {

// Line ends become "\n", as TinyXML's own file loader makes them.
std::string normalizeLineEnds(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            result += text[i];
        } else {
            result += '\n';
            // "a\r\nb" and "a\rb" both become "a\nb".
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        }
    }
    return result;
}

// Parses the text, with the checks the loaders make before and after the parser.
std::optional<XmlFault> parseText(const char* text, TiXmlDocument& document,
                                  TiXmlEncoding encoding) {
    // The parser would step past the terminating zero of such a text, so the text is refused
    // before parsing.
    if (endsInsideCharacter(text)) {
        document.Clear();
        return XmlFault{.reason = "the text ends inside a multi-byte character"};
    }
    // The parser recurses once a level, without a bound of its own.
    if (const auto deep = firstElementDeeperThan(text, encoding, kMaxElementDepth)) {
        document.Clear();
        return XmlFault{
            .line = 1 + static_cast<int>(std::count(text, text + *deep, '\n')),
            .reason = "the text nests elements deeper than " + std::to_string(kMaxElementDepth)};
    }
    document.Parse(text, nullptr, encoding);
    std::optional<XmlFault> fault;
    // Parser faults carry TinyXML's row and column; a parse without error but without a root
    // element is refused too.
    if (document.Error()) {
        fault = XmlFault{.line = document.ErrorRow(),
                         .column = document.ErrorCol(),
                         .reason = document.ErrorDesc(),
                         .fromParser = true};
    } else if (document.RootElement() == nullptr) {
        fault = XmlFault{.reason = "no root element"};
    }
    if (fault) {
        document.Clear();
    }
    return fault;
}

// Parses as parseXmlText does; on a fault gives the reason it logged, with where the parser
// stopped.
std::optional<std::string> parseLogged(const char* text, const std::string& name,
                                       TiXmlDocument& document, TiXmlEncoding encoding) {
    document.Clear();
    const std::optional<XmlFault> fault = parseText(text, document, encoding);
    // Set on success and on fault alike.
    document.SetValue(name);
    if (!fault) {
        return std::nullopt;
    }
    std::string place;
    if (fault->fromParser) {
        place = " (line " + std::to_string(fault->line) + ", column " +
                std::to_string(fault->column) + ")";
    } else if (fault->line > 0) {
        place = " (line " + std::to_string(fault->line) + ")";
    }
    VANTREL_LOG(logERROR) << "Malformed XML in " << name << ": " << fault->reason << place;
    return fault->reason + place;
}

}  // namespace

bool parseXmlText(const char* text, const std::string& name, TiXmlDocument& document,
                  TiXmlEncoding encoding) {
    return !parseLogged(text, name, document, encoding);
}

std::optional<XmlFileFault> xmlFileFault(const std::shared_ptr<engine::Resource>& resource,
                                         TiXmlDocument& document, TiXmlEncoding encoding) {
    document.Clear();
    // A missing resource is logged here; a read failure is not logged, but it still names the
    // document.
    if (resource == nullptr) {
        VANTREL_LOG(logERROR) << "No XML file to load: the resource was not found";
        return XmlFileFault{"is missing"};
    }
    const std::string& name = resource->getName();
    const std::optional<std::string> contents = platform::readWholeFile(name);
    if (!contents) {
        document.SetValue(name);
        return XmlFileFault{"cannot be read"};
    }
    if (const std::optional<std::string> fault =
            parseLogged(normalizeLineEnds(*contents).c_str(), name, document, encoding)) {
        return XmlFileFault{"is malformed: " + *fault};
    }
    return std::nullopt;
}

std::optional<XmlFault> parseXmlContents(const std::string& contents, TiXmlDocument& document,
                                         TiXmlEncoding encoding) {
    return parseText(normalizeLineEnds(contents).c_str(), document, encoding);
}

// TinyXML steps over a UTF-8 sequence by the length its lead byte announces, without looking for
// the terminating zero in between. Every other step of the parser reads byte by byte, so a text
// whose last bytes announce no more than remains is read only up to its end.
bool endsInsideCharacter(const char* text) {
    // Only lead bytes among the last three are examined: for length 10, positions 7 to 9. A lead
    // at 8 announcing 3 bytes would need position 10, past the end.
    const std::size_t length = std::strlen(text);
    for (std::size_t i = length > 3 ? length - 3 : 0; i < length; ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (i + static_cast<std::size_t>(TiXmlBase::utf8ByteTable[lead]) > length) {
            return true;
        }
    }
    return false;
}

bool loadXmlDocument(const std::shared_ptr<engine::Resource>& resource, TiXmlDocument& document) {
    return !xmlFileFault(resource, document, TIXML_DEFAULT_ENCODING);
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

const TiXmlElement* nthChildElement(const TiXmlNode* node, int n) {
    if (node == nullptr || n < 1) {
        return nullptr;
    }
    const TiXmlElement* child = node->FirstChildElement();
    // One-based: n=1 gives the first child element and n=3 steps twice; an n past the last child
    // gives null.
    for (; child != nullptr && n > 1; --n) {
        child = child->NextSiblingElement();
    }
    return child;
}

std::optional<int> parseDecimal(const char* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    char* end = nullptr;
    // strtol skips leading whitespace and stops at the first non-digit, so "12abc" gives 12; text
    // with no digits gives empty.
    const long value = std::strtol(text, &end, 10);
    if (end == text) {
        return std::nullopt;
    }
    // Values outside int are clamped to its limits rather than truncated.
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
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
    // Any nonzero number sets the flag: "2" and "-1" are true, while "0", "yes" and a missing
    // attribute are false.
    return parseDecimal(element->Attribute(name)).value_or(0) != 0;
}

}  // namespace vantrel::data
