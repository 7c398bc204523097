/*
 * Implements a text widget that lays its text out into a linked list of lines of positioned glyphs
 * and draws those glyphs, with an optional shadow, under the node's matrix. Constructors and
 * setters store the text, box, colour and flags and call layoutText, which rebuilds lines_ from
 * text_ and then aligns the lines in the box width. setText zeroes the height so that getSize
 * measures it again from the line count, and getBoundingBox takes its size from there. Formatted
 * values go through the stored format text and replace the text only when formatting succeeds.
 */
#include "ui/label.h"

#include <cmath>
#include <limits>

#include "fonts/font.h"
#include "fonts/font_manager.h"
#include "fonts/text_alignment.h"
#include "graphics/filter_registry.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "logging/log.h"
#include "math/strings.h"
#include "ui/current_language.h"
#include "ui/text_manager.h"
#include "ui/ui_style.h"
#include "ui/value_format.h"

namespace vantrel::ui {
namespace {

constexpr std::uint32_t opaqueWhite = 0xFFFFFFFFu;
constexpr std::uint32_t opaqueBlack = 0x000000FFu;

// Japanese and Chinese take fonts of their own, at a smaller size.
bool isEastAsian(std::uint32_t language) {
    return language == 6 || language == 7;
}

// A font the style names wins over the language default; without one, the language picks the face,
// never bold or italic.
std::shared_ptr<graphics::Font> styleFont(const UIStyle& style, std::uint32_t language) {
    graphics::FontManager& fonts = graphics::FontManager::instance();
    if (style.has(kFontName)) {
        return fonts.getFont(style.fontname, style.bold, style.italic);
    }
    switch (language) {
        case 6:
            return fonts.getFont("KozGo", false, false);
        case 7:
            return fonts.getFont("STHeiti", false, false);
        default:
            return fonts.getFont("Times New Roman", false, false);
    }
}

int pixelSize(float fontSize) {
    return static_cast<int>(std::lround(fontSize));
}

}  // namespace

Label::Label(const UIStyle& style)
    : UINode(style),
      visibleLow_(std::numeric_limits<float>::min()),
      visibleHigh_(std::numeric_limits<float>::max()),
      shadowColour_(style.shadowColor),
      shadowX_(style.shadowX),
      shadowY_(style.shadowY),
      width_(style.has(kWidth) ? style.width : 100.0f),
      height_(style.has(kHeight) ? style.height : 100.0f),
      dropShadow_(style.dropShadow) {
    // The language is read once here, so a later change of language does not change this label's
    // font or size.
    const std::uint32_t language = currentLanguage.load();
    fontSize_ = isEastAsian(language) ? 14.0f : 16.0f;
    fonts_.push_back(styleFont(style, language));
    color_ = style.has(kColor) ? style.color : opaqueWhite;
    if (style.has(kText)) {
        // The format text is shown as it stands until setValue fills it in.
        format_ = TextManager::instance().getText(style.textId);
        setText(*format_);
    }
}

Label::Label(std::string_view text, float width, float height, std::uint32_t colour,
             std::uint32_t layoutFlags, float fontSize, std::shared_ptr<graphics::Font> font)
    : Label(math::widen(text), width, height, colour, layoutFlags, fontSize, std::move(font)) {}

Label::Label(std::u16string_view text, float width, float height, std::uint32_t colour,
             std::uint32_t layoutFlags, float fontSize, std::shared_ptr<graphics::Font> font)
    : layoutFlags_(layoutFlags),
      visibleLow_(std::numeric_limits<float>::min()),
      visibleHigh_(std::numeric_limits<float>::max()),
      shadowColour_(opaqueBlack),
      width_(width),
      height_(height),
      fontSize_(fontSize) {
    fonts_.push_back(std::move(font));
    color_ = colour;
    setText(text);
}

Label::~Label() = default;

bool Label::isVisible(const math::Rect&) const {
    return true;
}

math::Rect Label::getBoundingBox(float) {
    const Size size = getSize();
    return {x_, y_, size.width, size.height};
}

void Label::setText(std::u16string_view text) {
    // Equal text returns early, so repeated sets cost no layout and keep the measured height.
    if (text == text_) {
        return;
    }
    text_ = text;
    // Zeroing the height makes the next getSize count the new lines; any box height set earlier is
    // replaced by that count.
    height_ = 0.0f;
    layoutText();
}

void Label::setText(std::string_view text) {
    setText(math::widen(text));
}

void Label::setTextId(std::optional<std::string_view> id) {
    if (!id) {
        setText(std::u16string_view());
        return;
    }
    // A copy: setText may not keep a reference into the text lists.
    const std::u16string text = TextManager::instance().getText(*id);
    setText(text);
}

void Label::setValue(std::int32_t value) {
    if (!format_) {
        VANTREL_LOG(logERROR) << "A label without a format was given the value " << value;
        return;
    }
    setFormattedText(formatNumber(*format_, value));
}

void Label::setValue(std::string_view text) {
    if (!format_) {
        VANTREL_LOG(logERROR) << "A label without a format was given the value \"" << text << "\"";
        return;
    }
    setFormattedText(formatText(*format_, math::widen(text)));
}

void Label::setFormattedText(const std::optional<std::u16string>& text) {
    // An empty result leaves text_ and its layout as they were.
    if (text) {
        setText(*text);
    }
}

void Label::setColor(std::uint32_t rgba) {
    if (rgba != color_) {
        color_ = rgba;
        layoutText();
    }
}

void Label::setLayoutFlags(std::uint32_t flags) {
    if (flags != layoutFlags_) {
        layoutFlags_ = flags;
        layoutText();
    }
}

void Label::setDropShadow(std::uint32_t colour, float x, float y) {
    dropShadow_ = true;
    shadowColour_ = colour;
    shadowX_ = x;
    shadowY_ = y;
}

void Label::setVisibleRange(float low, float high) {
    visibleLow_ = low;
    visibleHigh_ = high;
}

void Label::layoutText() {
    lines_.reset();
    const int size = pixelSize(fontSize_);
    // BBCode layout gets the whole font list with the first font as its default; plain text uses
    // only the first font.
    if ((layoutFlags_ & kBBCode) != 0) {
        lines_ = graphics::formatBBCode(text_, &fonts_, width_, size, fonts_.front());
    } else {
        lines_ = graphics::layoutPlainText(text_, width_, size, *fonts_.front());
    }
    // Only the low two bits choose alignment: kAlignLeft (0) takes the default and leaves lines
    // where layout put them, and flags 0x82 still centre.
    switch (layoutFlags_ & kAlignmentMask) {
        case kAlignRight:
            graphics::alignLinesRight(lines_.get(), width_);
            break;
        case kAlignCenter:
            graphics::alignLinesCenter(lines_.get(), width_);
            break;
        case kJustify:
            graphics::justifyLines(lines_.get(), width_);
            break;
        default:
            break;
    }
}

Label::Size Label::getSize() {
    // Only an unmeasured height is computed; with no lines the height stays 0.
    if (height_ == 0.0f && lines_) {
        graphics::Font& font = *fonts_.front();
        // The shared font's size is set first because its line height depends on it; 3 lines at a
        // line height of 18 give a height of 54.
        font.setSize(pixelSize(fontSize_));
        int count = 0;
        for (const graphics::TextLine* line = lines_.get(); line != nullptr;
             line = line->next.get()) {
            ++count;
        }
        height_ = static_cast<float>(count * font.getLineHeight());
    }
    return {width_, height_};
}

void Label::drawSelf() {
    if (!lines_) {
        return;
    }
    graphics::Renderer& renderer = graphics::Renderer::instance();
    // While disabled, every glyph, shadows included, passes through the grayscale filter, which is
    // popped after the loop so pushes and pops stay paired.
    if (!enabled_) {
        renderer.pushFilter(graphics::FilterManager::getFilter("grayscale"));
    }
    const std::uint32_t colour = colorWithOpacity();
    const std::uint32_t shadow = colorWithOpacity(shadowColour_);
    for (const graphics::TextLine* line = lines_.get(); line != nullptr; line = line->next.get()) {
        // A line is drawn when its vertical span [minY, maxY] overlaps the visible range at all,
        // even at a single end.
        if (!(visibleLow_ <= static_cast<float>(line->maxY) &&
              static_cast<float>(line->minY) <= visibleHigh_)) {
            continue;
        }
        for (const graphics::GlyphEntry* entry = line->first; entry != nullptr;
             entry = entry->next) {
            const std::shared_ptr<graphics::Texture>& texture = entry->glyph->texture;
            // A glyph without a texture is skipped; the others keep their places, since positions
            // come from the layout.
            if (!texture) {
                continue;
            }
            const float x = entry->x;
            const float y = entry->y;
            const float width = texture->imageWidth;
            const float height = texture->imageHeight;
            const math::Rect source{0.0f, 0.0f, width, height};
            const float drawnHeight = glyphFlip_ ? -height : height;
            // The shadow is drawn first so the glyph covers it, with the same source and size
            // moved by the shadow offset, in the shadow colour with the node's opacity applied.
            if (dropShadow_) {
                renderer.drawTexture(matrix_, shadow, texture, source,
                                     {x + shadowX_, y + shadowY_, width, drawnHeight});
            }
            // A glyph with its own colour takes its RGB from the entry and its alpha from the
            // label: label colour 0x80FF40C0 with entry 0x10, 0x20, 0x30 gives 0x102030C0.
            const std::uint32_t glyphColour =
                (entry->flags & graphics::GlyphEntry::ownColourFlag) != 0
                    ? (std::uint32_t{entry->red} << 24 | std::uint32_t{entry->green} << 16 |
                       std::uint32_t{entry->blue} << 8 | (colour & 0xFFu))
                    : colour;
            renderer.drawTexture(matrix_, glyphColour, texture, source, {x, y, width, drawnHeight});
        }
    }
    if (!enabled_) {
        renderer.popFilter();
    }
}

}  // namespace vantrel::ui
