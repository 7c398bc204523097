/*
 * Parses XML as the game's loaders do, and labels parse faults so callers can tell them apart from
 * unreadable files.
 */
#include "data_compiler/xml_reader.h"

#include <fstream>
#include <sstream>

namespace quillmere::data {

std::optional<XmlFault> parseXml(const std::string& text, TiXmlDocument& document,
                                 TiXmlEncoding encoding) {
    std::optional<XmlFault> fault = vantrel::data::parseXmlContents(text, document, encoding);
    if (fault) {
        fault->reason = "malformed XML: " + fault->reason;
    }
    return fault;
}

std::optional<XmlFault> readXmlFile(const std::filesystem::path& file, TiXmlDocument& document,
                                    TiXmlEncoding encoding) {
    // The file is read in binary so its bytes reach the parser unchanged.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        // Clearing means a failed read leaves no earlier document behind in the caller's object.
        document.Clear();
        return XmlFault{.reason = "cannot be read"};
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return parseXml(text.str(), document, encoding);
}

}  // namespace quillmere::data
