/*
 * An XML writer that grows one string, starting with a UTF-8 declaration. Callers nest open and
 * close in pairs and read the finished document through text().
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace quillmere::data {

// Writes indented XML, escaping attribute values, for the dumps of binary files.
class XmlText {
  public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    XmlText() : text_("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") {}

    void comment(const std::string& text);
    void open(const std::string& tag, const Attributes& attributes);
    void leaf(const std::string& tag, const Attributes& attributes);
    void close(const std::string& tag);

    const std::string& text() const { return text_; }

  private:
    void element(const std::string& tag, const Attributes& attributes, const char* end);

    std::string text_;
    // The nesting level: open raises it and close lowers it.
    int depth_ = 0;
};

}  // namespace quillmere::data
