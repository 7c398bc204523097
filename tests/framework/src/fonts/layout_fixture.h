#pragma once

#include <string>
#include <vector>

#include "font_fixture.h"
#include "fonts/text_line.h"

namespace vantrel::graphics {

// Fonts started from the fixture list, and a way to read laid-out lines back as characters.
class LayoutTest : public FontTest {
  protected:
    void SetUp() override {
        FontTest::SetUp();
        if (!HasFatalFailure()) {
            fonts_ = &startFonts();
            mono_ = fonts_->getFont("STHeiti", false, false);
        }
    }

    // The character whose glyph an entry shows: printable ASCII, '\n' (the face has no glyph
    // for it), or u'¶' for the empty glyph that ends a paragraph.
    static char16_t characterOf(const GlyphEntry& entry) {
        if (entry.glyph == &emptyGlyph()) {
            return u'\u00b6';
        }
        if (!entry.glyph->hasImage()) {
            return u' ';
        }
        FT_Face face = entry.glyph->font->getFace();
        for (char16_t c = 0x21; c < 0x7F; ++c) {
            if (FT_Get_Char_Index(face, c) == entry.glyph->glyphIndex) {
                return c;
            }
        }
        return entry.glyph->glyphIndex == 0 ? u'\n' : u'?';
    }

    static std::vector<const GlyphEntry*> entriesOf(const TextLine& line) {
        std::vector<const GlyphEntry*> entries;
        for (const GlyphEntry* entry = line.first; entry != nullptr; entry = entry->next) {
            entries.push_back(entry);
        }
        return entries;
    }

    static std::vector<std::u16string> spelled(const TextLine* lines) {
        std::vector<std::u16string> result;
        for (const TextLine* line = lines; line != nullptr; line = line->next.get()) {
            std::u16string text;
            for (const GlyphEntry* entry : entriesOf(*line)) {
                text += characterOf(*entry);
            }
            result.push_back(text);
        }
        return result;
    }

    // Where the pen stands, in whole pixels, after `count` advances of the mono font's glyphs.
    int monoPen(int count, int size) const {
        const GlyphInfo* glyph = FontManager::getGlyph(*mono_, u'a', size);
        return static_cast<int>((count * (glyph->advanceX >> 10)) >> 6);
    }

    FontManager* fonts_ = nullptr;
    std::shared_ptr<Font> mono_;
};

}  // namespace vantrel::graphics
