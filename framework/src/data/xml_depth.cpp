#include "data/xml_depth.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vantrel::data {
namespace {

// The parser's own steps over blanks, names and fixed words, which it keeps to its nodes.
class Lexer : public TiXmlBase {
  public:
    using TiXmlBase::IsAlpha;
    using TiXmlBase::ReadName;
    using TiXmlBase::SkipWhiteSpace;
    using TiXmlBase::StringEqual;
};

bool startsWithByteOrderMark(const char* text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    return bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF;
}

// The encoding the document goes on in after its first declaration, when none was given.
TiXmlEncoding declaredEncoding(const TiXmlDeclaration& declaration) {
    const char* name = declaration.Encoding();
    return *name == '\0' || Lexer::StringEqual(name, "UTF-8", true, TIXML_ENCODING_UNKNOWN) ||
                   Lexer::StringEqual(name, "UTF8", true, TIXML_ENCODING_UNKNOWN)
               ? TIXML_ENCODING_UTF8
               : TIXML_ENCODING_LEGACY;
}

// The document's reader as far as the depth goes: the parser's Document, Element and ReadValue
// steps in one loop, with a list of open elements where the parser has its call stack. Every
// step returns where the parser goes on, or null where it stops.
class DepthScan {
  public:
    DepthScan(const char* text, TiXmlEncoding encoding) : text_(text), encoding_(encoding) {
        if (encoding_ == TIXML_ENCODING_UNKNOWN && startsWithByteOrderMark(text)) {
            encoding_ = TIXML_ENCODING_UTF8;
        }
    }

    std::optional<std::size_t> firstDeeperThan(int limit) {
        const char* p = Lexer::SkipWhiteSpace(text_, encoding_);
        while (p != nullptr && *p != '\0') {
            if (*p != '<') {
                if (open_.empty()) {
                    // Text beside the root ends the document.
                    return std::nullopt;
                }
                TiXmlText text("");
                p = text.Parse(p, nullptr, encoding_);
            } else if (!open_.empty() && Lexer::StringEqual(p, "</", false, encoding_)) {
                p = readEndTag(p);
            } else if (Lexer::IsAlpha(static_cast<unsigned char>(p[1]), encoding_) || p[1] == '_') {
                if (open_.size() >= static_cast<std::size_t>(limit)) {
                    return static_cast<std::size_t>(p - text_);
                }
                p = readStartTag(p);
            } else {
                p = readOtherNode(p);
            }
            if (p != nullptr) {
                p = Lexer::SkipWhiteSpace(p, encoding_);
            }
        }
        return std::nullopt;
    }

  private:
    // An element's name and attributes up to the end of its start tag; an element with content
    // stays open.
    const char* readStartTag(const char* p) {
        std::string name;
        p = Lexer::ReadName(Lexer::SkipWhiteSpace(p + 1, encoding_), &name, encoding_);
        std::vector<std::string> attributes;
        while (p != nullptr && *p != '\0') {
            // Null at the text's end, as the parser's own step is.
            p = Lexer::SkipWhiteSpace(p, encoding_);
            if (p == nullptr) {
                return nullptr;
            }
            if (*p == '/') {
                return p[1] == '>' ? p + 2 : nullptr;
            }
            if (*p == '>') {
                open_.push_back(std::move(name));
                return p + 1;
            }
            TiXmlAttribute attribute;
            p = attribute.Parse(p, nullptr, encoding_);
            if (p == nullptr || std::find(attributes.begin(), attributes.end(),
                                          attribute.NameTStr()) != attributes.end()) {
                return nullptr;
            }
            attributes.push_back(attribute.NameTStr());
        }
        return nullptr;
    }

    // The end tag of the innermost open element, which closes it; any other stops the parser.
    const char* readEndTag(const char* p) {
        const std::string endTag = "</" + open_.back();
        open_.pop_back();
        if (!Lexer::StringEqual(p, endTag.c_str(), false, encoding_)) {
            return nullptr;
        }
        p = Lexer::SkipWhiteSpace(p + endTag.size(), encoding_);
        return p != nullptr && *p == '>' ? p + 1 : nullptr;
    }

    // A declaration, comment, CDATA section or other markup, which holds no element.
    const char* readOtherNode(const char* p) {
        if (Lexer::StringEqual(p, "<?xml", true, encoding_)) {
            TiXmlDeclaration declaration;
            p = declaration.Parse(p, nullptr, encoding_);
            if (open_.empty() && encoding_ == TIXML_ENCODING_UNKNOWN) {
                encoding_ = declaredEncoding(declaration);
            }
            return p;
        }
        if (Lexer::StringEqual(p, "<!--", false, encoding_)) {
            TiXmlComment comment;
            return comment.Parse(p, nullptr, encoding_);
        }
        if (Lexer::StringEqual(p, "<![CDATA[", false, encoding_)) {
            TiXmlText section("");
            section.SetCDATA(true);
            return section.Parse(p, nullptr, encoding_);
        }
        TiXmlUnknown unknown;
        return unknown.Parse(p, nullptr, encoding_);
    }

    const char* text_;
    TiXmlEncoding encoding_;
    std::vector<std::string> open_;  // the names of the open elements, the innermost last
};

}  // namespace

std::optional<std::size_t> firstElementDeeperThan(const char* text, TiXmlEncoding encoding,
                                                  int limit) {
    return DepthScan(text, encoding).firstDeeperThan(limit);
}

}  // namespace vantrel::data
