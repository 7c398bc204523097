/*
 * Builds indented XML text by appending to one string. open and close move the indent depth, four
 * spaces per level, so every open must be matched by a close with the same tag. For example,
 * open("a"), leaf("b"), close("a") gives "<a>", "    <b/>" and "</a>" on three lines.
 */
#include "data_compiler/xml_text.h"

namespace quillmere::data {
namespace {

std::string escaped(const std::string& value) {
    std::string result;
    for (char c : value) {
        switch (c) {
            case '&':
                result += "&amp;";
                break;
            case '<':
                result += "&lt;";
                break;
            case '>':
                result += "&gt;";
                break;
            case '"':
                result += "&quot;";
                break;
            default:
                // Control bytes become numeric references; a tab becomes "&#9;".
                if (static_cast<unsigned char>(c) < 0x20) {
                    result += "&#" + std::to_string(static_cast<int>(c)) + ";";
                } else {
                    result += c;
                }
        }
    }
    return result;
}

}  // namespace

void XmlText::comment(const std::string& text) {
    // Comment text is written unescaped, unlike attribute values.
    text_ += std::string(static_cast<std::size_t>(depth_) * 4, ' ') + "<!-- " + text + " -->\n";
}

void XmlText::element(const std::string& tag, const Attributes& attributes, const char* end) {
    text_ += std::string(static_cast<std::size_t>(depth_) * 4, ' ') + "<" + tag;
    for (const auto& [name, value] : attributes) {
        text_ += " " + name + "=\"" + escaped(value) + "\"";
    }
    text_ += end;
}

void XmlText::open(const std::string& tag, const Attributes& attributes) {
    element(tag, attributes, ">\n");
    ++depth_;
}

void XmlText::leaf(const std::string& tag, const Attributes& attributes) {
    element(tag, attributes, "/>\n");
}

void XmlText::close(const std::string& tag) {
    // Depth drops first so the closing tag lines up with its opening tag.
    --depth_;
    text_ += std::string(static_cast<std::size_t>(depth_) * 4, ' ') + "</" + tag + ">\n";
}

}  // namespace quillmere::data
