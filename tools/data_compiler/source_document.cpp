/*
 * Pairs a parsed TinyXML document with the source's name so that each refusal becomes a
 * SourceError carrying the file and the element's row. ElementReader checks an element's attribute
 * names once, when it is constructed. After that it parses typed values on request and sends every
 * failure through SourceDocument::fail.
 */
#include "data_compiler/source_document.h"

#include <charconv>
#include <cmath>

#include "data_compiler/source_error.h"

namespace quillmere::data {

SourceDocument::SourceDocument(const std::filesystem::path& file) : name_(file.string()) {
    // Construction either ends with a parsed document or throws the parser's fault as a
    // SourceError.
    throwFault(readXmlFile(file, document_));
}

SourceDocument::SourceDocument(std::string name, const std::string& text) : name_(std::move(name)) {
    throwFault(parseXml(text, document_));
}

void SourceDocument::throwFault(const std::optional<XmlFault>& fault) const {
    if (fault) {
        throw SourceError(name_, fault->line, fault->reason);
    }
}

const TiXmlElement& SourceDocument::root(std::string_view tag) const {
    const TiXmlElement& element = *document_.RootElement();
    // The tag must match exactly.
    if (element.ValueStr() != tag) {
        fail(element, "the root element must be <" + std::string(tag) + ">, not <" +
                          element.ValueStr() + ">");
    }
    return element;
}

void SourceDocument::fail(const TiXmlElement& at, const std::string& reason) const {
    // The element's row serves as the line in the message.
    throw SourceError(name_, at.Row(), reason);
}

ElementReader::ElementReader(const SourceDocument& document, const TiXmlElement& element,
                             std::initializer_list<std::string_view> allowed)
    : document_(document), element_(element) {
    // Every attribute is checked against the allowed names, and the first unknown one is refused
    // with its element's tag.
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next()) {
        bool known = false;
        for (std::string_view name : allowed) {
            known = known || name == attribute->Name();
        }
        if (!known) {
            fail("<" + element.ValueStr() + "> has no attribute \"" + attribute->Name() + "\"");
        }
    }
}

std::optional<std::string> ElementReader::text(const char* name) const {
    // A null result means the attribute is absent. An attribute written as an empty string comes
    // back as an empty string, not as none.
    const char* value = element_.Attribute(name);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

std::string ElementReader::requireText(const char* name) const {
    std::optional<std::string> value = text(name);
    if (!value) {
        // fail does not return, so the dereference below only runs with a value.
        fail("<" + element_.ValueStr() + "> needs the attribute \"" + name + "\"");
    }
    return *value;
}

long ElementReader::parseInteger(const char* name, const char* value, long min, long max) const {
    const std::string_view text(value);
    long result = 0;
    // from_chars reads base 10 and accepts a leading '-', but not '+' or spaces.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    // The whole text must be consumed, so "12x" and " 12" are refused, as is a value that
    // overflows long.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        fail("\"" + std::string(name) + "\" must be a whole number, not \"" + value + "\"");
    }
    if (result < min || result > max) {
        fail("\"" + std::string(name) + "\" is " + std::to_string(result) + ", outside " +
             std::to_string(min) + ".." + std::to_string(max));
    }
    return result;
}

long ElementReader::integer(const char* name, long min, long max, long fallback) const {
    const char* value = element_.Attribute(name);
    // An absent attribute returns the fallback without checking it against min and max.
    return value == nullptr ? fallback : parseInteger(name, value, min, max);
}

long ElementReader::requireInteger(const char* name, long min, long max) const {
    // This reports a missing attribute by name before parseInteger is given a null pointer.
    requireText(name);
    return parseInteger(name, element_.Attribute(name), min, max);
}

double ElementReader::number(const char* name, double fallback) const {
    const char* value = element_.Attribute(name);
    if (value == nullptr) {
        return fallback;
    }
    const std::string_view text(value);
    double result = 0.0;
    // from_chars also parses "inf" and "nan", which the isfinite check below refuses.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
        !std::isfinite(result)) {
        fail("\"" + std::string(name) + "\" must be a number, not \"" + std::string(text) + "\"");
    }
    return result;
}

}  // namespace quillmere::data
