#pragma once

#include <tinyxml.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "data_compiler/xml_reader.h"

namespace quillmere::data {

// One hand-written XML source, parsed with line numbers so that every refusal names its line.
class SourceDocument {
  public:
    // Reads and parses the file; a missing file or malformed XML is a SourceError.
    explicit SourceDocument(const std::filesystem::path& file);
    // Parses text as if it were the file `name` (for tests and tools that hold the text).
    SourceDocument(std::string name, const std::string& text);

    SourceDocument(const SourceDocument&) = delete;
    SourceDocument& operator=(const SourceDocument&) = delete;

    // The root element, which must carry the tag `tag`.
    const TiXmlElement& root(std::string_view tag) const;
    // The name used in messages.
    const std::string& name() const { return name_; }

    [[noreturn]] void fail(const TiXmlElement& at, const std::string& reason) const;

  private:
    void throwFault(const std::optional<XmlFault>& fault) const;

    std::string name_;
    TiXmlDocument document_;
};

// The attributes of one element of a source. Names outside the allowed list are refused, so
// that a misspelt attribute never goes unnoticed; values that do not parse or fall outside
// their range are refused with the attribute's name.
class ElementReader {
  public:
    ElementReader(const SourceDocument& document, const TiXmlElement& element,
                  std::initializer_list<std::string_view> allowed);

    bool has(const char* name) const { return element_.Attribute(name) != nullptr; }
    std::optional<std::string> text(const char* name) const;
    std::string requireText(const char* name) const;
    // A whole decimal number in [min, max].
    long integer(const char* name, long min, long max, long fallback) const;
    long requireInteger(const char* name, long min, long max) const;
    // A decimal number such as "-12.5", finite.
    double number(const char* name, double fallback) const;

    const TiXmlElement& element() const { return element_; }
    [[noreturn]] void fail(const std::string& reason) const { document_.fail(element_, reason); }

  private:
    long parseInteger(const char* name, const char* value, long min, long max) const;

    const SourceDocument& document_;
    const TiXmlElement& element_;
};

// The element children of an element, for range-for.
class ChildElements {
  public:
    explicit ChildElements(const TiXmlElement& parent) : parent_(parent) {}

    class Iterator {
      public:
        explicit Iterator(const TiXmlElement* at) : at_(at) {}
        const TiXmlElement& operator*() const { return *at_; }
        Iterator& operator++() {
            at_ = at_->NextSiblingElement();
            return *this;
        }
        bool operator!=(const Iterator& other) const { return at_ != other.at_; }

      private:
        const TiXmlElement* at_;
    };

    Iterator begin() const { return Iterator(parent_.FirstChildElement()); }
    Iterator end() const { return Iterator(nullptr); }

  private:
    const TiXmlElement& parent_;
};

}  // namespace quillmere::data
