#pragma once

#include "fonts/text_line.h"

namespace vantrel::graphics {

// Left alignment is the layout itself. Each of these moves the entries of every line of the
// chain in place, within a box maxWidth pixels wide; an over-long line moves left.
void alignLinesRight(TextLine* lines, float maxWidth);
void alignLinesCenter(TextLine* lines, float maxWidth);

// Spreads the spare width of each line over its spaces. A line that ends with a space or ends
// a paragraph, or has no space, stays as laid out.
void justifyLines(TextLine* lines, float maxWidth);

}  // namespace vantrel::graphics
