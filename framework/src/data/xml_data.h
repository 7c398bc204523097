#pragma once

#include <tinyxml.h>

#include <memory>
#include <optional>
#include <string>

namespace vantrel::engine {
class Resource;
}

namespace vantrel::data {

// Reads the resource's file through PhysFS and parses it into `document`, detecting the encoding.
// Returns false, with the reason logged and the document left without nodes, when there is no
// resource, the file cannot be read, or it is not well-formed XML.
bool loadXmlDocument(const std::shared_ptr<engine::Resource>& resource, TiXmlDocument& document);

// Why a file gives no document. The reason follows the file's name in a line: "is missing" (no
// resource), "cannot be read", or "is malformed: " and the parser's reason with where it stopped.
struct XmlFileFault {
    std::string reason;
};

// The same in the encoding given, saying why the file gives no document; none when `document`
// holds the file.
std::optional<XmlFileFault> xmlFileFault(const std::shared_ptr<engine::Resource>& resource,
                                         TiXmlDocument& document, TiXmlEncoding encoding);

// The deepest that elements may nest in a document the game reads. The parser, the widget build
// and the data check's walks recurse once a level, each level costing at most a few KiB of stack
// with the sanitizers' frames, so 256 levels keep far within the 8 MiB that the main thread and
// the engine's threads have; real files nest 6 deep at most.
inline constexpr int kMaxElementDepth = 256;

// Why a text is not an XML document the loaders take: the parser's description, with where it
// stopped (line 0 when it could not tell), or the loaders' own reason, with the line of the
// fault where there is one.
struct XmlFault {
    int line = 0;
    int column = 0;
    std::string reason;
    bool fromParser = false;
};

// Parses zero-terminated text into `document`, named `name` in log lines, with the same checks
// and results as the loaders. The text is read up to its terminating zero and never past it.
bool parseXmlText(const char* text, const std::string& name, TiXmlDocument& document,
                  TiXmlEncoding encoding);

// Parses a file's whole contents as the loaders do, logging nothing: its line ends made "\n",
// the text ended at its first zero byte, then the checks of parseXmlText. On a fault the
// document is left without nodes.
std::optional<XmlFault> parseXmlContents(const std::string& contents, TiXmlDocument& document,
                                         TiXmlEncoding encoding);

// Whether the text's last bytes announce a multi-byte character that the text cuts off. The XML
// parser steps over such a character by the length its first byte announces and would read past
// the terminating zero, so every reader refuses such a text before parsing it.
bool endsInsideCharacter(const char* text);

// The number of children that are elements; text, comments and the like do not count. 0 for a
// null node.
int countChildElements(const TiXmlNode* node);

// The n-th child that is an element, counted from 1 in file order; null for a null node or an n
// outside 1..the number of such children.
const TiXmlElement* nthChildElement(const TiXmlNode* node, int n);

// A decimal integer as "%d" reads one: leading blanks and a sign allowed, anything may follow the
// digits. Values beyond the int range saturate. None for a null text or one without digits.
std::optional<int> parseDecimal(const char* text);

// The "index" attribute read as a decimal integer; 0 when absent or not a number.
int getIndexAttribute(const TiXmlElement* element);

// Whether the named attribute is a decimal integer other than 0; false when absent.
bool getFlagAttribute(const TiXmlElement* element, const char* name);

}  // namespace vantrel::data
