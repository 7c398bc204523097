/*
 * Reads interface-file attributes into UIStyle through one table of rules. Each rule pairs an
 * attribute name with its has-bit, a text format and the UIStyle member it fills. parseAttributes
 * walks the table, and parseAttribute parses each attribute that is present by its format, then
 * stores it through the member pointer and sets the bit. merge walks the same table to copy the
 * attributes another style gives. UIStyleList holds one style per child element and finds them by
 * stylename.
 */
#include "ui/ui_style.h"

#include <tinyxml.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>

namespace vantrel::ui {
namespace {

// How an attribute's text becomes its field; it also fixes the value type that store passes, so
// each rule's format and member type must agree: text to string, real to float, integer to
// int32_t, flag to bool, colour to uint32_t.
enum class Format {
    // Copied whenever present.
    text,
    // Copied only when not empty.
    nonEmptyText,
    // "%lf", kept as a float.
    real,
    // "%d".
    integer,
    // "%d", non-zero is true.
    flag,
    // "%d, %d, %d, %d": red, green, blue, alpha, each kept as its low 8 bits.
    color,
};

using Field = std::variant<std::string UIStyle::*, float UIStyle::*, std::int32_t UIStyle::*,
                           bool UIStyle::*, std::uint32_t UIStyle::*>;

// One row of the attribute table; bit goes into hasFlags whenever field is set.
struct AttributeRule {
    const char* name;
    StyleAttribute bit;
    Format format;
    Field field;
};

// In the order the attributes are read.
const std::array<AttributeRule, 21> rules{{
    {"stylename", kStyleName, Format::text, &UIStyle::stylename},
    {"x", kX, Format::real, &UIStyle::x},
    {"y", kY, Format::real, &UIStyle::y},
    {"zIndex", kZIndex, Format::real, &UIStyle::zIndex},
    {"angle", kAngle, Format::real, &UIStyle::angle},
    {"opacity", kOpacity, Format::real, &UIStyle::opacity},
    {"name", kName, Format::text, &UIStyle::name},
    {"width", kWidth, Format::real, &UIStyle::width},
    {"height", kHeight, Format::real, &UIStyle::height},
    {"color", kColor, Format::color, &UIStyle::color},
    {"texture", kTexture, Format::nonEmptyText, &UIStyle::texture},
    {"texture2", kTexture2, Format::nonEmptyText, &UIStyle::texture2},
    {"text", kText, Format::text, &UIStyle::textId},
    {"fontname", kFontName, Format::text, &UIStyle::fontname},
    {"fontsize", kFontSize, Format::integer, &UIStyle::fontsize},
    {"bold", kBold, Format::flag, &UIStyle::bold},
    {"italic", kItalic, Format::flag, &UIStyle::italic},
    {"dropShadow", kDropShadow, Format::flag, &UIStyle::dropShadow},
    {"shadowColor", kShadowColor, Format::color, &UIStyle::shadowColor},
    {"shadowX", kShadowX, Format::real, &UIStyle::shadowX},
    {"shadowY", kShadowY, Format::real, &UIStyle::shadowY},
}};

// One decimal integer as "%d" reads it (blanks, a sign, digits), moving the cursor past it. Values
// beyond 32 bits are clamped rather than left undefined.
std::optional<std::int32_t> readIntegerAt(const char*& cursor) {
    char* end = nullptr;
    const long long value = std::strtoll(cursor, &end, 10);
    // No digits were read, so the cursor stays put and nothing is returned; callers then treat the
    // attribute as if it were absent.
    if (end == cursor) {
        return std::nullopt;
    }
    cursor = end;
    // Example: "5000000000" reads as 2147483647, and "-7px" gives -7 with the cursor left on "p".
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// Text after the number is ignored, so "12abc" reads as 12.
std::optional<std::int32_t> readInteger(const char* text) {
    return readIntegerAt(text);
}

// Trailing text is ignored, and exponents are read, so "1.5e2" gives 150.
std::optional<float> readReal(const char* text) {
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

// Four integers, each but the first after a comma; the blank in "%d, %d" matches any run of
// white space, none included.
std::optional<std::uint32_t> readColor(const char* text) {
    // Each component is shifted in from the low end, so "255, 128, 0, 64" gives 0xFF800040, and
    // "-1, 0, 0, 256" gives 0xFF000000 because only the low 8 bits count.
    std::uint32_t rgba = 0;
    for (int component = 0; component < 4; ++component) {
        if (component > 0) {
            // The cursor sits right after the previous number, so a blank before the comma fails
            // ("1 ,2,3,4"), while strtoll skips blanks after it.
            if (*text != ',') {
                return std::nullopt;
            }
            ++text;
        }
        const std::optional<std::int32_t> value = readIntegerAt(text);
        if (!value) {
            return std::nullopt;
        }
        rgba = (rgba << 8) | (static_cast<std::uint32_t>(*value) & 0xFFu);
    }
    // Anything after the fourth number is left unread.
    return rgba;
}

// T picks the variant alternative, so the rule's member must have exactly type T or std::get
// throws std::bad_variant_access; every store also sets the rule's bit.
template <class T>
void store(UIStyle& style, const AttributeRule& rule, T value) {
    style.*std::get<T UIStyle::*>(rule.field) = std::move(value);
    style.hasFlags |= rule.bit;
}

void parseAttribute(UIStyle& style, const AttributeRule& rule, const TiXmlElement& element) {
    const char* value = element.Attribute(rule.name);
    // An absent attribute leaves both field and bit untouched, so defaults or values already in
    // the style stay.
    if (value == nullptr) {
        return;
    }
    switch (rule.format) {
        case Format::text:
            store(style, rule, std::string(value));
            break;
        case Format::nonEmptyText:
            // An empty value counts as absent, and the bit stays clear.
            if (*value != '\0') {
                store(style, rule, std::string(value));
            }
            break;
        case Format::real:
            if (const std::optional<float> number = readReal(value)) {
                store(style, rule, *number);
            }
            break;
        case Format::integer:
            if (const std::optional<std::int32_t> number = readInteger(value)) {
                store(style, rule, *number);
            }
            break;
        case Format::flag:
            if (const std::optional<std::int32_t> number = readInteger(value)) {
                // "2" and "-1" both give true; a value that is not a number leaves the flag as it
                // was.
                store(style, rule, *number != 0);
            }
            break;
        case Format::color: {
            const std::optional<std::uint32_t> rgba = readColor(value);
            if (!rgba) {
                // Unlike numbers, a colour that does not read throws instead of being skipped,
                // with the element's tag and line in the message.
                throw InvalidAttribute(
                    "invalid colour \"" + std::string(value) + "\" in attribute \"" + rule.name +
                    "\" of <" + element.ValueStr() + "> on line " + std::to_string(element.Row()));
            }
            store(style, rule, *rgba);
            break;
        }
    }
}

}  // namespace

// Reads over the current values, so calling it on a copy of a base style lays the element's
// attributes over that base.
void UIStyle::parseAttributes(const TiXmlElement& element) {
    for (const AttributeRule& rule : rules) {
        parseAttribute(*this, rule, element);
    }
}

void UIStyle::merge(const UIStyle& other) {
    for (const AttributeRule& rule : rules) {
        // stylename is skipped so the style keeps its own name; fields that other does not give
        // keep this style's values.
        if (rule.bit == kStyleName || !other.has(rule.bit)) {
            continue;
        }
        // visit hands the lambda the member pointer of the rule's own type, so one lambda copies
        // any kind of field.
        std::visit([&](auto field) { this->*field = other.*field; }, rule.field);
        hasFlags |= rule.bit;
    }
}

const std::string& imageFile(const UIStyle& style, StyleAttribute image) {
    // Any attribute but kTexture2 picks texture.
    return image == kTexture2 ? style.texture2 : style.texture;
}

bool namesImage(const UIStyle& style, StyleAttribute image) {
    return style.has(image) && !imageFile(style, image).empty();
}

void UIStyleList::load(const TiXmlElement& element) {
    // Cleared first, so a throw from a later child leaves only the styles read before it.
    styles_.clear();
    for (const TiXmlElement* child = element.FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        // Each style starts from UIStyle's defaults; the child's tag is never looked at.
        styles_.emplace_back().parseAttributes(*child);
    }
}

const UIStyle* UIStyleList::find(std::string_view name) const {
    const auto found = std::find_if(styles_.begin(), styles_.end(), [name](const UIStyle& style) {
        // Linear search where the first match wins, so a later style of the same name is never
        // found.
        return style.stylename == name;
    });
    return found != styles_.end() ? &*found : nullptr;
}

}  // namespace vantrel::ui
