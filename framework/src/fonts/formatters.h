#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/replacement_allocator.h"
#include "fonts/text_line.h"

namespace vantrel::graphics {

class Font;

// Fonts a caller keeps alive for the glyphs of its laid-out text.
using FontList = std::vector<std::shared_ptr<Font>, ReplacementAllocator<std::shared_ptr<Font>>>;

// Lays out characters start to end - 1 of the text with the font at a pixel size, from the pen
// position (x, y) in pixels, into the line linkTo and lines it links after it. A glyph whose pen
// position reaches maxWidth wraps the line at its last space or newline, else before itself;
// a space at the start of a line is dropped. Colour is 0xRRGGBBAA, stored in the entries only
// when hasColour is set. Returns the line on which the next run continues; null for an empty
// text.
TextLine* layoutText(int x, int y, std::u16string_view text, float maxWidth, int size,
                     std::size_t start, std::size_t end, bool hasColour, std::uint32_t colour,
                     TextLine* linkTo, Font& font);

// The whole text in one font, size and no colour of its own, from a first line at y 0.
std::unique_ptr<TextLine> layoutPlainText(std::u16string_view text, float maxWidth, int size,
                                          Font& font);

// Text with BBCode tags, starting in the font at the size. Bad BBCode is shown raw below a
// warning line. Every font that a closing tag leaves is added to fontList, when given, unless
// it is there already.
std::unique_ptr<TextLine> formatBBCode(std::u16string_view text, FontList* fontList, float maxWidth,
                                       int size, const std::shared_ptr<Font>& font);

}  // namespace vantrel::graphics
