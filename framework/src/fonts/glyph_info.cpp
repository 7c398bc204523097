/*
 * Holds one glyph with no image, no texture and a zero box and advance.
 */
#include "fonts/glyph_info.h"

namespace vantrel::graphics {

const GlyphInfo& emptyGlyph() {
    static const GlyphInfo empty;
    return empty;
}

}  // namespace vantrel::graphics
