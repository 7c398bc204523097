#pragma once

#include <tinyxml.h>

#include <filesystem>
#include <optional>
#include <string>

#include "data/xml_data.h"

namespace quillmere::data {

// Why a text is not an XML document the game reads, and on which line (0 for none); the reason
// starts "malformed XML: " or says that the file cannot be read.
using XmlFault = vantrel::data::XmlFault;

// Parses text as the game's loaders parse a file's contents (vantrel::data::parseXmlContents),
// in the encoding given.
std::optional<XmlFault> parseXml(const std::string& text, TiXmlDocument& document,
                                 TiXmlEncoding encoding = TIXML_ENCODING_UTF8);

// Reads the file whole and parses it as above; a file that cannot be read is a fault too.
std::optional<XmlFault> readXmlFile(const std::filesystem::path& file, TiXmlDocument& document,
                                    TiXmlEncoding encoding = TIXML_ENCODING_UTF8);

}  // namespace quillmere::data
