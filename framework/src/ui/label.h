#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "fonts/formatters.h"
#include "fonts/text_line.h"
#include "ui/ui_node.h"

namespace vantrel::graphics {
class Font;
}  // namespace vantrel::graphics

namespace vantrel::ui {

// One wide text laid out in a box with a font: given directly, by text id, or as a number or a
// text put into a format that is itself a translatable text. The text is read as BBCode unless
// the layout flags say otherwise. Its colour is the node's colour. Never hidden by the visible
// flag: opacity 0 or leaving the tree hides it.
class Label : public UINode {
  public:
    // Layout flags: the low two bits align the lines, bit 7 reads the text as BBCode.
    static constexpr std::uint32_t kAlignLeft = 0;
    static constexpr std::uint32_t kAlignRight = 1;
    static constexpr std::uint32_t kAlignCenter = 2;
    static constexpr std::uint32_t kJustify = 3;
    static constexpr std::uint32_t kAlignmentMask = 3;
    static constexpr std::uint32_t kBBCode = 0x80;

    struct Size {
        float width;
        float height;
    };

    // The "label" element: the style's font (by language when it names none, at 16 pixels, 14
    // for languages 6 and 7, whatever the style's "fontsize"), box (100 x 100 by default),
    // colour, shadow and text, whose text also becomes the label's format. BBCode, left aligned.
    explicit Label(const UIStyle& style);
    // For widgets made in code: no format, no shadow.
    Label(std::u16string_view text, float width, float height, std::uint32_t colour,
          std::uint32_t layoutFlags, float fontSize, std::shared_ptr<graphics::Font> font);
    // The same with the narrow text widened byte by byte.
    Label(std::string_view text, float width, float height, std::uint32_t colour,
          std::uint32_t layoutFlags, float fontSize, std::shared_ptr<graphics::Font> font);
    ~Label() override;

    bool isVisible(const math::Rect& area) const override;
    // The position and getSize.
    math::Rect getBoundingBox(float factor) override;
    // The glyphs of every line that meets the visible range, each after its shadow when the
    // label has one; grey while disabled.
    void drawSelf() override;

    const std::u16string& getText() const { return text_; }
    // Each lays the text out again only when it changes.
    void setText(std::u16string_view text);
    void setText(std::string_view text);
    // The text of the id from the text lists; no id gives the empty text.
    void setTextId(std::optional<std::string_view> id);
    // The format with the number, or the narrow text widened byte by byte, put in place of its
    // one conversion. A label without a format, or a format that does not fit the value, keeps
    // its text, and the refusal is logged.
    void setValue(std::int32_t value);
    void setValue(std::string_view text);
    // Stores the colour and lays the text out again when it differs.
    void setColor(std::uint32_t rgba);

    std::uint32_t getLayoutFlags() const { return layoutFlags_; }
    void setLayoutFlags(std::uint32_t flags);
    // Frees the lines and lays the text out again in the box.
    void layoutText();

    // The box; a height of 0 (a text not measured yet) becomes the lines' height.
    Size getSize();

    // Each glyph is drawn first in the colour at the offset.
    void setDropShadow(std::uint32_t colour, float x, float y);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Only lines that meet [low, high] in the label's own coordinates are drawn. By default low
    // is the smallest positive float, so lines that end at or above the label's top are not.
    void setVisibleRange(float low, float high);

    // Glyphs drawn with their height negated, upside down about their top edge: upright text
    // under a transform whose y axis points up, as in the level's world.
    void setGlyphFlip(bool flip) { glyphFlip_ = flip; }

    const graphics::TextLine* getLines() const { return lines_.get(); }

  private:
    void setFormattedText(const std::optional<std::u16string>& text);

    std::u16string text_;
    // A copy: the text lists are replaced when the language changes.
    std::optional<std::u16string> format_;
    graphics::FontList fonts_;
    std::unique_ptr<graphics::TextLine> lines_;
    std::uint32_t layoutFlags_ = kBBCode;
    float visibleLow_;
    float visibleHigh_;
    std::uint32_t shadowColour_ = 0;
    float shadowX_ = 0.0f;
    float shadowY_ = 0.0f;
    float width_ = 100.0f;
    float height_ = 100.0f;
    float fontSize_ = 16.0f;
    bool glyphFlip_ = false;
    bool dropShadow_ = false;
    bool enabled_ = true;
};

}  // namespace vantrel::ui
