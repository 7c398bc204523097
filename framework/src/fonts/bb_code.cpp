/*
 * Splits UTF-16 BBCode into tokens one at a time. nextToken takes either a run of plain text up to
 * the next '[' or, through readTag, a tag matched against a 32-character 8-bit window. track keeps
 * a stack of open tag kinds to judge nesting. Unknown or malformed tags come back as text that is
 * at least one character long, so the position always advances. isValid drains all tokens and
 * reports the outcome.
 */
#include "fonts/bb_code.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace vantrel::graphics {
namespace {

// Tags are read from the first 32 characters at the position, as 8-bit characters.
constexpr std::size_t windowSize = 32;

// The same six blanks that isspace accepts in the C locale.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Returns -1 for a character that is not a hex digit; upper and lower case both count.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = lowerCase(c);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

class TagWindow {
  public:
    TagWindow(std::u16string_view text, std::size_t position) {
        // Near the end of the text the window is shorter; nextToken keeps the position below the
        // text size, so this subtraction does not wrap.
        const std::size_t count = std::min(windowSize, text.size() - position);
        for (std::size_t i = 0; i < count; ++i) {
            const char16_t unit = text[position + i];
            // A character beyond 8 bits is never part of a tag name.
            chars_[i] = unit <= 0xFF ? static_cast<char>(unit) : '?';
        }
        view_ = std::string_view(chars_.data(), count);
    }

    // Only the window character is lowered, so tags must be given in lower case; "[B]" then
    // matches "[b]".
    bool startsWith(std::string_view tag) const {
        return view_.size() >= tag.size() &&
               std::equal(tag.begin(), tag.end(), view_.begin(),
                          [](char a, char b) { return a == lowerCase(b); });
    }

    // The offset of the first ']' at or after `from`, if the window holds one.
    std::optional<std::size_t> closingBracket(std::size_t from) const {
        const std::size_t found = view_.find(']', from);
        return found != std::string_view::npos ? std::optional(found) : std::nullopt;
    }

    // A decimal integer after optional blanks and a sign, as "%d" reads it; nothing when there
    // is none or it does not fit an int.
    std::optional<std::int32_t> readInteger(std::size_t& at) const {
        skipBlanks(at);
        bool negative = false;
        if (at < view_.size() && (view_[at] == '+' || view_[at] == '-')) {
            negative = view_[at++] == '-';
        }
        long long value = 0;
        const std::size_t digitsFrom = at;
        for (; at < view_.size() && view_[at] >= '0' && view_[at] <= '9'; ++at) {
            value = value * 10 + (view_[at] - '0');
            // The limit allows one past INT_MAX so that -2147483648 still reads, and a long run of
            // digits stops early instead of overflowing.
            if (value > static_cast<long long>(INT_MAX) + 1) {
                return std::nullopt;
            }
        }
        if (at == digitsFrom) {
            return std::nullopt;
        }
        value = negative ? -value : value;
        // Only +2147483648 can get here out of range.
        if (value > INT_MAX) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(value);
    }

    // One or two hexadecimal digits after optional blanks, as "%2x" reads them.
    std::optional<std::uint8_t> readHexByte(std::size_t& at) const {
        skipBlanks(at);
        int value = 0;
        const std::size_t digitsFrom = at;
        // At most two digits are read per call: for "#FF8000" the three calls read FF, 80 and 00.
        for (; at < view_.size() && at < digitsFrom + 2 && hexValue(view_[at]) >= 0; ++at) {
            value = value * 16 + hexValue(view_[at]);
        }
        if (at == digitsFrom) {
            return std::nullopt;
        }
        return static_cast<std::uint8_t>(value);
    }

    std::string_view view() const { return view_; }

  private:
    void skipBlanks(std::size_t& at) const {
        while (at < view_.size() && isBlank(view_[at])) {
            ++at;
        }
    }

    std::array<char, windowSize> chars_{};
    std::string_view view_;
};

bool holdsValue(BBCodeTokenKind kind) {
    return kind == BBCodeTokenKind::size || kind == BBCodeTokenKind::colour ||
           kind == BBCodeTokenKind::font;
}

}  // namespace

std::optional<BBCodeToken> BBCodeParser::nextToken() {
    if (position_ >= text_.size()) {
        return std::nullopt;
    }
    BBCodeToken token;
    if (text_[position_] == u'[') {
        token = readTag();
    } else {
        const std::size_t bracket = text_.find(u'[', position_);
        token = textUntil(bracket != std::u16string_view::npos ? bracket : text_.size());
    }
    // The position moves past the token before track runs, so every token, valid or not, is
    // consumed.
    position_ = token.end;
    track(token);
    return token;
}

bool BBCodeParser::isValid() {
    while (nextToken()) {
    }
    // Both a wrong nesting and an unclosed tag count: "[b]x" ends with stackSize 1 and is invalid.
    const bool valid = valid_ && stackSize == 0;
    position_ = 0;
    return valid;
}

BBCodeToken BBCodeParser::textUntil(std::size_t end) const {
    BBCodeToken token;
    token.kind = BBCodeTokenKind::text;
    token.start = position_;
    token.end = end;
    return token;
}

BBCodeToken BBCodeParser::readTag() const {
    const TagWindow window(text_, position_);
    BBCodeToken token;
    token.start = position_;
    const auto tag = [&](BBCodeTokenKind kind, std::size_t length, bool closing) {
        token.kind = kind;
        token.end = position_ + length;
        token.closing = closing;
        return token;
    };
    // A tag whose parameter does not read is text up to the next blank.
    const auto malformed = [&] {
        // The '[' at the position is not a blank, so the text token covers at least that
        // character.
        const std::size_t blank = text_.find_first_of(u" \n\t\r", position_);
        return textUntil(blank != std::u16string_view::npos ? blank : text_.size());
    };

    if (window.startsWith("[b]")) {
        return tag(BBCodeTokenKind::bold, 3, false);
    }
    if (window.startsWith("[i]")) {
        return tag(BBCodeTokenKind::italic, 3, false);
    }
    if (window.startsWith("[font=")) {
        constexpr std::size_t nameStart = 6;
        // The name ends at the first ']' inside the window, so it has at most 25 characters and
        // leaves fontName's last bytes zero.
        const std::optional<std::size_t> close = window.closingBracket(nameStart);
        if (!close) {
            return malformed();
        }
        const std::string_view name = window.view().substr(nameStart, *close - nameStart);
        std::copy(name.begin(), name.end(), token.fontName.begin());
        return tag(BBCodeTokenKind::font, *close + 1, false);
    }
    if (window.startsWith("[size=")) {
        std::size_t at = 6;
        // For "[size=12]", readInteger stops at offset 8, the ']' is found at 8, and the tag is 9
        // characters long.
        const std::optional<std::int32_t> size = window.readInteger(at);
        const std::optional<std::size_t> close = window.closingBracket(at);
        if (!size || !close) {
            return malformed();
        }
        token.size = *size;
        return tag(BBCodeTokenKind::size, *close + 1, false);
    }
    if (window.startsWith("[color=#")) {
        std::size_t at = 8;
        std::uint32_t colour = 0;
        for (int channel = 0; channel < 3; ++channel) {
            const std::optional<std::uint8_t> value = window.readHexByte(at);
            if (!value) {
                return malformed();
            }
            // Each channel shifts the earlier ones up a byte: FF, 80, 00 give 0xFF8000.
            colour = colour << 8 | *value;
        }
        const std::optional<std::size_t> close = window.closingBracket(at);
        if (!close) {
            return malformed();
        }
        // The opaque alpha byte is appended, so 0xFF8000 becomes 0xFF8000FF.
        token.colour = colour << 8 | 0xFF;
        return tag(BBCodeTokenKind::colour, *close + 1, false);
    }
    constexpr std::pair<std::string_view, BBCodeTokenKind> closingTags[] = {
        {"[/b]", BBCodeTokenKind::bold},    {"[/i]", BBCodeTokenKind::italic},
        {"[/size]", BBCodeTokenKind::size}, {"[/color]", BBCodeTokenKind::colour},
        {"[/font]", BBCodeTokenKind::font},
    };
    for (const auto& [name, kind] : closingTags) {
        if (window.startsWith(name)) {
            return tag(kind, name.size(), true);
        }
    }
    // Not a tag: the bracket shows as text.
    const std::size_t bracket = text_.find(u'[', position_ + 1);
    return textUntil(bracket != std::u16string_view::npos ? bracket : text_.size());
}

void BBCodeParser::track(const BBCodeToken& token) {
    if (token.kind == BBCodeTokenKind::text) {
        return;
    }
    if (!token.closing) {
        // Nesting deeper than the formatter can hold makes the text bad BBCode, as does a size
        // too large to draw.
        if (stackSize == tokenStackSize ||
            (holdsValue(token.kind) && openCount(token.kind) == maxNestedValues) ||
            (token.kind == BBCodeTokenKind::size && token.size > maxTextSize)) {
            // A refused opening tag is not pushed, and valid_ stays false for the rest of the
            // text.
            valid_ = false;
            return;
        }
        stack_[stackSize++] = token.kind;
        return;
    }
    // A closing tag must match the innermost open tag: "[b][i][/b]" fails here.
    if (stackSize > 0 && stack_[stackSize - 1] == token.kind) {
        --stackSize;
    } else {
        valid_ = false;
    }
}

std::size_t BBCodeParser::openCount(BBCodeTokenKind kind) const {
    // Only the open entries below stackSize are counted.
    return static_cast<std::size_t>(std::count(stack_.begin(), stack_.begin() + stackSize, kind));
}

}  // namespace vantrel::graphics
