#include "data_compiler/xml_reader.h"

#include <fstream>
#include <sstream>

#include "data/xml_data.h"

namespace quillmere::data {

std::optional<XmlFault> parseXml(const std::string& text, TiXmlDocument& document) {
    document.Clear();
    if (vantrel::data::endsInsideCharacter(text.c_str())) {
        return XmlFault{0, "malformed XML: the text ends inside a multi-byte character"};
    }
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error()) {
        return XmlFault{document.ErrorRow(), std::string("malformed XML: ") + document.ErrorDesc()};
    }
    if (document.RootElement() == nullptr) {
        return XmlFault{0, "malformed XML: no root element"};
    }
    return std::nullopt;
}

std::optional<XmlFault> readXmlFile(const std::filesystem::path& file, TiXmlDocument& document) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        document.Clear();
        return XmlFault{0, "cannot be read"};
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return parseXml(text.str(), document);
}

}  // namespace quillmere::data
