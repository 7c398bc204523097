#pragma once

#include <tinyxml.h>

#include <filesystem>
#include <optional>
#include <string>

namespace quillmere::data {

// Why a text is not an XML document the game reads, and on which line (0 for none).
struct XmlFault {
    int line = 0;
    std::string reason;
};

// Parses UTF-8 text into `document` with the checks the game's loader makes before and after
// parsing; the parser never reads past the text. The text ends at its first zero byte, as it
// does for the game.
std::optional<XmlFault> parseXml(const std::string& text, TiXmlDocument& document);

// Reads the file whole and parses it as above; a file that cannot be read is a fault too.
std::optional<XmlFault> readXmlFile(const std::filesystem::path& file, TiXmlDocument& document);

}  // namespace quillmere::data
