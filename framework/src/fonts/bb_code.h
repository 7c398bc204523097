#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vantrel::graphics {

enum class BBCodeTokenKind : std::int32_t {
    text = 0,
    bold = 1,
    italic = 2,
    size = 3,
    colour = 4,
    font = 5,
    none = 7,
};

// One run of text or one tag of a BBCode text.
struct BBCodeToken {
    BBCodeTokenKind kind = BBCodeTokenKind::none;
    // Character indices into the text; end is exclusive.
    std::size_t start = 0;
    std::size_t end = 0;
    // The parameter of an opening tag: a zero-terminated font name, a size, or 0xRRGGBBFF.
    std::array<char, 32> fontName{};
    std::int32_t size = 0;
    std::uint32_t colour = 0;
    bool closing = false;
};

// Reads [b] [i] [size=N] [color=#RRGGBB] [font=NAME] and their closing forms, tag names in any
// case; anything else is text. Keeps the open tags to tell whether the text is well formed.
// A size above maxTextSize makes the text bad BBCode.
class BBCodeParser {
  public:
    static constexpr std::size_t tokenStackSize = 32;
    // The formatter holds this many nested sizes, colours or fonts above its starting ones.
    static constexpr std::size_t maxNestedValues = 31;
    // The largest [size=N], in pixels: the height of the 1024 x 768 design area, so no line of
    // text outgrows the screen. Its glyphs still fit a glyph page and render in a millisecond or
    // so, where unbounded sizes cost FreeType seconds and hundreds of megabytes a glyph.
    static constexpr std::int32_t maxTextSize = 768;

    explicit BBCodeParser(std::u16string_view text) : text_(text) {}

    // The token at the current position, which moves past it; nothing at the end of the text.
    std::optional<BBCodeToken> nextToken();

    // Reads on to the end of the text: true when every closing tag matched the innermost open
    // one, no tag nested deeper than the formatter can hold and none is left open. The
    // position goes back to the start.
    bool isValid();

  private:
    BBCodeToken readTag() const;
    BBCodeToken textUntil(std::size_t end) const;
    void track(const BBCodeToken& token);
    std::size_t openCount(BBCodeTokenKind kind) const;

    std::u16string_view text_;
    std::size_t position_ = 0;
    bool valid_ = true;
    std::array<BBCodeTokenKind, tokenStackSize> stack_{};
    std::size_t stackSize = 0;
};

}  // namespace vantrel::graphics
