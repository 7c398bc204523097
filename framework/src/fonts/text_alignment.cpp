/*
 * Moves the entries of laid-out lines sideways to align or justify them after layout. Right and
 * center alignment share shiftLines, which moves each line by its slack divided by 1 or 2.
 * Justification spreads each line's slack across its whitespace entries.
 */
#include "fonts/text_alignment.h"

#include <algorithm>
#include <cmath>

#include "graphics/texture.h"

namespace vantrel::graphics {
namespace {

// Truncated towards zero, held within what a 16-bit position can be moved by; NaN gives 0.
int truncated(float value) {
    // The clamp keeps the float-to-int cast defined for huge or infinite values.
    constexpr float limit = 1.0e9f;
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, -limit, limit));
}

void shiftLines(TextLine* lines, float maxWidth, int divisor) {
    for (TextLine* line = lines; line != nullptr; line = line->next.get()) {
        if (line->last == nullptr) {
            continue;
        }
        // Slack is the box width less the last entry's right edge, and is negative for an
        // over-long line. Integer division rounds towards zero, so a slack of 7 centres by 3.
        const int slack = truncated(maxWidth - static_cast<float>(line->last->rightEdge()));
        const int shift = slack / divisor;
        for (GlyphEntry* entry = line->first; entry != nullptr; entry = entry->next) {
            entry->x = static_cast<std::int16_t>(entry->x + shift);
        }
    }
}

bool isWhitespace(const GlyphEntry& entry) {
    return (entry.flags & GlyphEntry::whitespaceFlag) != 0;
}

}  // namespace

void alignLinesRight(TextLine* lines, float maxWidth) {
    shiftLines(lines, maxWidth, 1);
}

void alignLinesCenter(TextLine* lines, float maxWidth) {
    shiftLines(lines, maxWidth, 2);
}

void justifyLines(TextLine* lines, float maxWidth) {
    for (TextLine* line = lines; line != nullptr; line = line->next.get()) {
        const GlyphEntry* last = line->last;
        // The empty glyph that ends a paragraph has no width to measure by.
        if (last == nullptr || isWhitespace(*last) || last->glyph == &emptyGlyph()) {
            continue;
        }
        int spaces = 0;
        for (const GlyphEntry* entry = line->first; entry != nullptr; entry = entry->next) {
            spaces += isWhitespace(*entry) ? 1 : 0;
        }
        if (spaces == 0) {
            continue;
        }
        const Texture* image = last->glyph->texture.get();
        // The width is measured to the right of the last entry's bitmap.
        const float width =
            static_cast<float>(last->x) + (image != nullptr ? image->imageWidth : 0);
        const float extra = (maxWidth - width) / static_cast<float>(spaces);
        int passed = 0;
        for (GlyphEntry* entry = line->first; entry != nullptr; entry = entry->next) {
            entry->x = static_cast<std::int16_t>(
                truncated(static_cast<float>(passed) * extra + static_cast<float>(entry->x)));
            passed += isWhitespace(*entry) ? 1 : 0;
        }
    }
}

}  // namespace vantrel::graphics
