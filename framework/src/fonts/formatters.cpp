/*
 * Turns UTF-16 text into chains of TextLine records holding positioned glyph entries. layoutText
 * does the core work. It walks a character range with a 26.6 pen and asks FontManager for each
 * cached glyph. It queues entries as pending, and on overflow or a newline it splices a new line
 * after the current one and lays out again from the last break. layoutPlainText runs it once over
 * the whole text. formatBBCode runs it once per text token of the parser, with the font, size and
 * colour held by the tag stacks, and each run continues on the line the previous one returned.
 */
#include "fonts/formatters.h"

#include <algorithm>
#include <array>

#include "fonts/bb_code.h"
#include "fonts/font.h"
#include "fonts/font_manager.h"
#include "graphics/shared_deref.h"
#include "logging/assertion.h"

namespace vantrel::graphics {
namespace {

// Laid out ahead of the raw text when the parser rejects it. The first newline ends the warning's
// line and the second leaves a blank line under it.
constexpr std::u16string_view badBBCodeWarning = u"*** WARNING *** Bad BBCode below.\n\n";

// Slot 0 holds the starting value; nested tags fill the rest.
constexpr std::size_t valueStackSize = 32;
// Each value stack must hold the parser's deepest nesting plus the starting value, so the parser's
// limit and these arrays are tied together here.
static_assert(valueStackSize == BBCodeParser::maxNestedValues + 1);

// An entry that has been laid out but not yet placed on a line. It carries its character's index
// so that a wrap can keep the entries before the break and drop the rest.
struct PendingGlyph {
    std::size_t index;
    std::unique_ptr<GlyphEntry> entry;
};
using PendingGlyphs = std::vector<PendingGlyph, ReplacementAllocator<PendingGlyph>>;

// Counts UTF-16 code units, not code points; layoutText handles each char16_t as one character.
std::size_t utflen(std::u16string_view text) {
    return text.size();
}

// Only space and tab count. Their entries get whitespaceFlag, which justification reads.
bool isWhitespace(char16_t character) {
    return character == u' ' || character == u'\t';
}

// Follows next links to the chain's end; the line must be non-null.
TextLine* lastLineOf(TextLine* line) {
    while (line->next != nullptr) {
        line = line->next.get();
    }
    return line;
}

// Moves the pending entries of the characters before `end` to the line and drops the rest.
void settle(TextLine& line, PendingGlyphs& pending, std::size_t end, bool hasColour,
            std::uint32_t colour) {
    for (PendingGlyph& glyph : pending) {
        // Entries at or after end belong to characters that will be laid out again on the next
        // line, so they are skipped here and destroyed by the clear below.
        if (glyph.index >= end) {
            continue;
        }
        // Colour is 0xRRGGBBAA, and its top three bytes fill red, green and blue: 0xFF804000 gives
        // 255, 128, 64. Alpha is not stored.
        if (hasColour) {
            glyph.entry->flags |= GlyphEntry::ownColourFlag;
            glyph.entry->red = static_cast<std::uint8_t>(colour >> 24);
            glyph.entry->green = static_cast<std::uint8_t>(colour >> 16);
            glyph.entry->blue = static_cast<std::uint8_t>(colour >> 8);
        }
        line.append(std::move(glyph.entry));
    }
    pending.clear();
}

// Marks the end of a paragraph with the empty glyph at the right edge of the line's last entry,
// unless that edge is outside the box.
void appendParagraphEnd(TextLine& line, float maxWidth) {
    auto entry = std::make_unique<GlyphEntry>();
    entry->glyph = &emptyGlyph();
    // With no entry on the line, the marker keeps its default position 0, 0.
    if (const GlyphEntry* last = line.last) {
        const int edge = last->rightEdge();
        // Example: with maxWidth 200, an edge at 200 adds no marker, while an edge at 199 adds one
        // at x 199.
        if (!(static_cast<float>(edge) < maxWidth)) {
            return;
        }
        entry->x = static_cast<std::int16_t>(edge);
        entry->y = last->y;
    }
    line.append(std::move(entry));
}

// The warning, a blank line, then the raw text.
std::unique_ptr<TextLine> formatBadBBCode(std::u16string_view text, float maxWidth, int size,
                                          Font& font) {
    // layoutPlainText always returns a first line, even for empty text.
    std::unique_ptr<TextLine> disclaimer = layoutPlainText(badBBCodeWarning, maxWidth, size, font);
    VANTREL_ASSERT(disclaimer);
    TextLine* last = lastLineOf(disclaimer.get());
    // The raw text starts one line height below the top of the warning's last line, which is the
    // blank line left by the second newline.
    const std::int32_t rawTop = last->y + font.getLineHeight();
    auto raw = std::make_unique<TextLine>(rawTop);
    // The raw text is laid out unparsed, tags included, with no colour of its own.
    layoutText(0, rawTop, text, maxWidth, size, 0, text.size(), false, 0, raw.get(), font);
    last->next = std::move(raw);
    return disclaimer;
}

}  // namespace

// Pending entries are held back until the line they end on is known. A wrap settles the entries
// before the resume point on the finished line, then lays the rest out again from the new line's
// left edge at pen x 0.
TextLine* layoutText(int x, int y, std::u16string_view text, float maxWidth, int size,
                     std::size_t start, std::size_t end, bool hasColour, std::uint32_t colour,
                     TextLine* linkTo, Font& font) {
    VANTREL_ASSERT(linkTo);
    // Returns before the range assertion, so an empty text is accepted with any start and end.
    if (text.empty()) {
        return nullptr;
    }
    // clang-format off
    VANTREL_ASSERT(start < end && end <= utflen( text ));
    // clang-format on

    font.setSize(size);
    // Setting the size first makes the face's size metrics read next belong to this run's pixel
    // size.
    FT_Face face = font.getFace();
    const bool kerning = FT_HAS_KERNING(face);
    const FT_Size_Metrics& metrics = face->size->metrics;
    // Pen positions are 26.6 fixed point.
    FT_Pos penX = FT_Pos{x} * 64;
    FT_Pos penY = FT_Pos{y} * 64;
    // Holds where the current line began: x for the first line, 0 after any wrap. The overflow
    // rule below reads it.
    FT_Pos lineStartPenX = penX;
    std::size_t lineStart = start;
    std::size_t lastBreak = start;
    bool breakSeen = false;
    std::uint32_t previous = 0;
    PendingGlyphs pending;
    TextLine* current = linkTo;

    std::size_t i = start;
    while (i < end) {
        const char16_t character = text[i];
        // A space with the pen at exactly 0 (the left edge after a wrap, or a run starting at x 0)
        // gets no entry and no glyph lookup.
        if (character == u' ' && penX == 0) {
            ++i;
            continue;
        }
        // The glyph comes from the cache and is rendered at this size on first request. A newline
        // gets a glyph and an entry like any other character.
        const GlyphInfo* glyph = FontManager::getGlyph(font, character, size);
        const bool newline = character == u'\n';
        // Only the latest break is remembered; a wrap resumes just after it.
        if (character == u' ' || newline) {
            lastBreak = i;
            breakSeen = true;
        }
        // The space is kept without its face index, so it has no pair to look up.
        if (kerning && previous != 0 && previous != GlyphInfo::noImage && glyph->hasImage()) {
            FT_Vector delta;
            FT_Get_Kerning(face, previous, glyph->glyphIndex, FT_KERNING_DEFAULT, &delta);
            penX += delta.x;
        }
        // Kerning for the next character uses this index. After a wrap previous is reset to 0, so
        // no kerning pair spans two lines.
        previous = glyph->glyphIndex;

        auto entry = std::make_unique<GlyphEntry>();
        entry->glyph = glyph;
        // Example: pen 640 in 26.6 and xMin 1 put the bitmap at x 11.
        entry->x = static_cast<std::int16_t>((penX >> 6) + glyph->xMin);
        // y places the bitmap's top relative to the line's top. With size 16, a descender of -4
        // pixels, yMax 12 and penY 0, y = -4 - 12 + 0 + 16 = 0.
        entry->y =
            static_cast<std::int16_t>((metrics.descender >> 6) - glyph->yMax + (penY >> 6) + size);
        entry->flags = isWhitespace(character) ? GlyphEntry::whitespaceFlag : 0;
        pending.push_back({i, std::move(entry)});

        // The test uses the pen before this glyph's advance. A glyph whose left pen position is
        // still inside the box therefore fits, even if its bitmap reaches past the box.
        const bool fits = static_cast<float>(penX >> 6) < maxWidth;
        if (fits && !newline && i != end - 1) {
            // advanceX is 16.16, and shifting by 10 gives 26.6: 9 pixels, 589824, becomes 576.
            penX += glyph->advanceX >> 10;
            ++i;
            continue;
        }

        // Reached on overflow, on a newline or at the range's last character. finished is the line
        // that the pending entries belong to.
        TextLine* finished = current;
        const bool lineEnds = !fits || newline;
        if (lineEnds) {
            penY += metrics.height;
            // A new line goes in only when more characters follow in the whole text, not just in
            // this range. It is spliced right after current, so lines already after it stay after
            // it, and its top is the new pen y.
            if (i != utflen(text) - 1) {
                auto line = std::make_unique<TextLine>(static_cast<std::int32_t>(penY >> 6));
                line->next = std::move(current->next);
                current->next = std::move(line);
                current = current->next.get();
            } else {
                // The text's last character ends the layout, so no empty trailing line is made.
                current = nullptr;
            }
        }
        // Layout starts again only when a new line was made; the range's last character without a
        // wrap just settles.
        const bool relayout = current != nullptr && lineEnds;
        std::size_t resumeAt = i + 1;
        if (relayout) {
            // Example: a wrap at index 12 with the last space at 8 resumes at 9. With no break
            // seen since the line began, the overflowing character itself moves down.
            resumeAt = breakSeen ? lastBreak + 1 : i;
            // A character that overflows an empty line at the left edge stays on it, so that
            // every line takes one at least.
            if (resumeAt == lineStart && lineStartPenX == 0) {
                resumeAt = i + 1;
            }
        }
        // Entries before resumeAt stay on the finished line. A newline's own entry lands there
        // too, since resumeAt is past it.
        settle(*finished, pending, resumeAt, hasColour, colour);
        if (newline) {
            appendParagraphEnd(*finished, maxWidth);
        }
        if (relayout) {
            // The characters after the break are laid out again on the new line.
            lineStart = i = resumeAt;
            penX = lineStartPenX = 0;
            previous = 0;
            breakSeen = false;
        } else {
            ++i;
        }
    }
    if (!pending.empty()) {
        settle(*current, pending, end, hasColour, colour);
    }
    // A null current means the text's last character ended a line, so the chain's last line is
    // where the next run continues.
    return current != nullptr ? current : lastLineOf(linkTo);
}

std::unique_ptr<TextLine> layoutPlainText(std::u16string_view text, float maxWidth, int size,
                                          Font& font) {
    // A first line exists even for empty text, so callers always get a chain to draw or align.
    auto first = std::make_unique<TextLine>(0);
    if (!text.empty()) {
        layoutText(0, 0, text, maxWidth, size, 0, text.size(), false, 0, first.get(), font);
    }
    return first;
}

std::unique_ptr<TextLine> formatBBCode(std::u16string_view text, FontList* fontList, float maxWidth,
                                       int size, const std::shared_ptr<Font>& font) {
    // An invalid text is shown raw instead of being split into tokens.
    BBCodeParser parser(text);
    if (!parser.isValid()) {
        return formatBadBBCode(text, maxWidth, size, deref(font));
    }

    FontManager& manager = FontManager::instance();
    std::shared_ptr<Font> currentFont = font;
    // Index 0 of each stack holds the starting value. An opening tag pushes, a closing tag pops,
    // and text runs use the top.
    std::array<std::shared_ptr<Font>, valueStackSize> fontStack;
    fontStack[0] = font;
    int fontStackIndex = 0;
    std::array<int, valueStackSize> sizeStack{};
    sizeStack[0] = size;
    int sizeStackIndex = 0;
    // Colour index 0 means the text has no colour of its own; runs pass hasColour only while a
    // colour tag is open.
    std::array<std::uint32_t, valueStackSize> colorStack{};
    int colorStackIndex = 0;
    // Bold and italic are counts, so nested tags of one kind keep the style until the outermost
    // closes: in [b][b]x[/b]y[/b], y is bold too.
    int boldCount = 0;
    int italicCount = 0;
    auto first = std::make_unique<TextLine>(0);
    TextLine* line = first.get();

    // The caller keeps every font that its text used.
    const auto leaveFont = [&] {
        // Records the font about to be replaced, once only, comparing shared pointers by the
        // address they hold.
        if (fontList != nullptr &&
            std::find(fontList->begin(), fontList->end(), currentFont) == fontList->end()) {
            fontList->push_back(currentFont);
        }
    };

    // nextToken yields tokens in text order until it returns nothing.
    while (const std::optional<BBCodeToken> token = parser.nextToken()) {
        const bool opening = !token->closing;
        switch (token->kind) {
            case BBCodeTokenKind::text: {
                int penX = 0;
                // A run continues from the line's last entry: its x plus its advance in whole
                // pixels (16.16 shifted by 16). An empty line starts at 0.
                if (const GlyphEntry* last = line->last) {
                    penX = last->x + (last->glyph->advanceX >> 16);
                }
                // The run starts at the line's top. layoutText returns the line the next run
                // continues on, which is a new line after a wrap.
                line = layoutText(penX, line->y, text, maxWidth, sizeStack[sizeStackIndex],
                                  token->start, token->end, colorStackIndex > 0,
                                  colorStack[colorStackIndex], line, deref(currentFont));
                break;
            }
            case BBCodeTokenKind::bold:
                if (opening) {
                    ++boldCount;
                } else {
                    --boldCount;
                    VANTREL_ASSERT(boldCount >= 0);
                    leaveFont();
                }
                // The font is looked up again by the current family with the new bold state,
                // keeping italic as it is.
                currentFont =
                    manager.getFont(currentFont->getName(), boldCount > 0, currentFont->isItalic());
                break;
            case BBCodeTokenKind::italic:
                if (opening) {
                    ++italicCount;
                } else {
                    --italicCount;
                    VANTREL_ASSERT(italicCount >= 0);
                    leaveFont();
                }
                currentFont =
                    manager.getFont(currentFont->getName(), currentFont->isBold(), italicCount > 0);
                break;
            case BBCodeTokenKind::size:
                if (opening) {
                    VANTREL_ASSERT(sizeStackIndex < 31 &&
                                   "Not enough space! Too many nested sizes");
                    // Pre-increment leaves slot 0 holding the starting size.
                    sizeStack[++sizeStackIndex] = token->size;
                } else {
                    --sizeStackIndex;
                    VANTREL_ASSERT(sizeStackIndex >= 0);
                }
                break;
            case BBCodeTokenKind::colour:
                if (opening) {
                    ++colorStackIndex;
                    VANTREL_ASSERT(colorStackIndex < 32);
                    colorStack[colorStackIndex] = token->colour;
                } else {
                    VANTREL_ASSERT(colorStackIndex > 0);
                    --colorStackIndex;
                }
                break;
            case BBCodeTokenKind::font:
                if (opening) {
                    ++fontStackIndex;
                    VANTREL_ASSERT(fontStackIndex < 32 && "Too many nested fonts!");
                    // A font tag carries the current bold and italic into the new family.
                    fontStack[fontStackIndex] = manager.getFont(
                        token->fontName.data(), currentFont->isBold(), currentFont->isItalic());
                    currentFont = fontStack[fontStackIndex];
                } else {
                    --fontStackIndex;
                    VANTREL_ASSERT(fontStackIndex >= 0);
                    leaveFont();
                    // Bold or italic opened inside the font tag ends with it.
                    currentFont = fontStack[fontStackIndex];
                }
                break;
            case BBCodeTokenKind::none:
                break;
        }
    }
    // A parser that passed its first check is expected to stay valid through every token.
    VANTREL_ASSERT(parser.isValid());
    return first;
}

}  // namespace vantrel::graphics
