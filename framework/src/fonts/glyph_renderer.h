#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <optional>

#include "fonts/glyph_info.h"

namespace vantrel::graphics {

class Font;

// Renders one glyph of the font at the face's current size: its advance, its control box and
// its bitmap in an alpha texture (none for an empty bitmap). Key fields are left to the caller.
// Nothing, with the reason logged, when FreeType cannot render it.
std::optional<GlyphInfo> renderGlyph(const Font& font, FT_UInt glyphIndex);

}  // namespace vantrel::graphics
