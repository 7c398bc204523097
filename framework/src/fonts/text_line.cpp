/*
 * Owns a line's entries and the lines after it, and keeps the line's vertical extent up to date as
 * entries are added.
 */
#include "fonts/text_line.h"

#include <algorithm>
#include <utility>

namespace vantrel::graphics {

TextLine::~TextLine() {
    for (GlyphEntry* entry = first; entry != nullptr;) {
        delete std::exchange(entry, entry->next);
    }
    // Unlinked one by one, so a long chain does not recurse.
    for (std::unique_ptr<TextLine> rest = std::move(next); rest != nullptr;) {
        rest = std::move(rest->next);
    }
}

void TextLine::append(std::unique_ptr<GlyphEntry> entry) {
    GlyphEntry* added = entry.release();
    added->previous = last;
    added->next = nullptr;
    if (last != nullptr) {
        last->next = added;
    } else {
        first = added;
    }
    last = added;
    // The extent adds the entry's y to its glyph's box, so the glyph must be set before appending.
    minY = std::min(minY, added->y + added->glyph->yMin);
    maxY = std::max(maxY, added->y + added->glyph->yMax);
}

}  // namespace vantrel::graphics
