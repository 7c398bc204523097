#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class TiXmlElement;

namespace vantrel::ui {

// The has-bit of each attribute of the interface vocabulary: bits 0-7 are the first byte of the
// has-flags, 8-15 the second and 16-23 the third.
enum StyleAttribute : std::uint32_t {
    kStyleName = 0x000001,
    kX = 0x000002,
    kY = 0x000004,
    kZIndex = 0x000008,
    kAngle = 0x000010,
    kName = 0x000020,
    kOpacity = 0x000040,
    kWidth = 0x000080,
    kHeight = 0x000100,
    kColor = 0x000200,
    kTexture = 0x000400,
    kTexture2 = 0x000800,
    kText = 0x001000,
    kFontName = 0x002000,
    kFontSize = 0x004000,
    kBold = 0x008000,
    kItalic = 0x010000,
    kDropShadow = 0x020000,
    kShadowColor = 0x040000,
    kShadowX = 0x080000,
    kShadowY = 0x100000,
};

// The attribute that names a widget's image: "texture" (kTexture) or "texture2" (kTexture2).
constexpr const char* imageAttributeName(StyleAttribute image) {
    return image == kTexture2 ? "texture2" : "texture";
}

// An attribute that cannot be read as its kind; the message names the element and its line, and
// whoever reads the element adds the file.
class InvalidAttribute : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What an element of an interface file says about its widget: one field per attribute, and a
// has-bit per attribute telling whether it was given. Widgets copy out what they use; none keeps
// a style. Colours are 0xRRGGBBAA.
struct UIStyle {
    // Reads the element's attributes in the vocabulary's order. An attribute that is absent, or
    // a number that does not read, leaves its field and bit as they are. A colour of fewer than
    // four numbers throws InvalidAttribute.
    void parseAttributes(const TiXmlElement& element);
    // Copies every attribute but "stylename" that `other` gives, with its bit.
    void merge(const UIStyle& other);

    bool has(StyleAttribute attribute) const { return (hasFlags & attribute) != 0; }

    std::string stylename;
    std::uint32_t hasFlags = 0;
    float x = 0.0f;
    float y = 0.0f;
    float zIndex = 0.0f;
    float angle = 0.0f;
    std::string name;
    float opacity = 1.0f;
    float width = 100.0f;
    float height = 75.0f;
    std::uint32_t color = 0xFFFFFFFFu;
    std::string texture;
    std::string texture2;
    // The id of a text of the text lists, looked up when the widget is built: a language change
    // replaces the texts while a style may still be held.
    std::string textId;
    std::string fontname = "Times New Roman";
    std::int32_t fontsize = 14;
    bool bold = false;
    bool italic = false;
    bool dropShadow = false;
    std::uint32_t shadowColor = 0;
    float shadowX = 0.0f;
    float shadowY = 0.0f;
};

// The file the style gives in that image attribute.
const std::string& imageFile(const UIStyle& style, StyleAttribute image);
// Whether the style names an image in that attribute: given and not empty.
bool namesImage(const UIStyle& style, StyleAttribute image);

// The styles of a "Styles" element, or of the root of the shared style file, in document order.
class UIStyleList {
  public:
    // One style per child element of `element`, whatever its tag; replaces what was there.
    void load(const TiXmlElement& element);
    // The first style whose "stylename" is exactly `name`, or null.
    const UIStyle* find(std::string_view name) const;

    std::size_t size() const { return styles_.size(); }

  private:
    std::vector<UIStyle> styles_;
};

}  // namespace vantrel::ui
