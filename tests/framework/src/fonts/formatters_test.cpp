/*
 * Tests the text layout functions through the LayoutTest fixture. layoutPlainText wraps a string
 * into a chain of TextLine objects, each holding a linked list of GlyphEntry placed in pixels.
 * layoutText adds one run to an existing line and returns the line the next run should continue
 * on. formatBBCode parses colour, size, font, bold and italic tags into such runs. The fixture's
 * spelled reads each line back as characters, with ¶ for the empty glyph that ends a paragraph,
 * and monoPen turns counts of mono_ advances into box widths, so expected wrapping is written in
 * characters rather than pixels.
 */
#include "fonts/formatters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "fonts/glyph_cache.h"
#include "layout_fixture.h"

namespace vantrel::graphics {
namespace {

// Pixel size for most layouts here; the baseline test checks that the mono_ line height exceeds
// it.
constexpr int size = 20;
// The first line formatBBCode produces for input it rejects: the message, its newline and the ¶ of
// the paragraph end all spell as one line.
const std::u16string warning = u"*** WARNING *** Bad BBCode below.\n\u00b6";

using Lines = std::vector<std::u16string>;

TEST_F(LayoutTest, PlainLayout) {
    struct Case {
        const char* what;
        std::u16string text;
        // The box is this many advances of the mono font wide.
        int boxInAdvances;
        Lines lines;
    };
    // Widths count mono_ advances, so a box of 5 holds exactly five glyphs, and "abcdefghijklmno",
    // having no space, splits 5, 5, 5. A space that would start a line is dropped, but one that
    // only overflows stays at the end of its line, so "aaaa bbbb" in a box of 4 still gives "aaaa
    // ". A box of 0 still puts one character on each line.
    const Case cases[] = {
        {"one line", u"abc def", 40, {u"abc def"}},
        {"wraps at the last space", u"aaaa bbbb", 6, {u"aaaa ", u"bbbb"}},
        {"a space that overflows stays on its line", u"aaaa bbbb", 4, {u"aaaa ", u"bbbb"}},
        {"spaces that start a line are dropped", u"aaaa   bb", 5, {u"aaaa  ", u"bb"}},
        {"spaces that start the text are dropped", u"  ab", 40, {u"ab"}},
        {"a word wider than the box breaks before the character that reaches it",
         u"abcdefghijklmno",
         5,
         {u"abcde", u"fghij", u"klmno"}},
        {"newlines end lines and paragraphs", u"ab\ncd", 40, {u"ab\n\u00b6", u"cd"}},
        {"a final newline makes no extra line", u"ab\n", 40, {u"ab\n\u00b6"}},
        {"empty paragraphs", u"ab\n\ncd", 40, {u"ab\n\u00b6", u"\n\u00b6", u"cd"}},
        {"the end of a paragraph outside the box is left out", u"abcd\nx", 4, {u"abcd\n", u"x"}},
        {"a box of no width takes one character a line", u"abc", 0, {u"a", u"b", u"c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // monoPen gives the pen in whole pixels after that many advances, so the box's right edge
        // falls exactly where the last fitting glyph's advance ends.
        const auto width = static_cast<float>(monoPen(c.boxInAdvances, size));
        const std::unique_ptr<TextLine> lines = layoutPlainText(c.text, width, size, *mono_);
        EXPECT_EQ(spelled(lines.get()), c.lines);
    }
}

TEST_F(LayoutTest, EntriesSitOnTheirLinesBaseline) {
    const std::unique_ptr<TextLine> lines =
        layoutPlainText(u"ab cd", static_cast<float>(monoPen(3, size)), size, *mono_);
    ASSERT_EQ(spelled(lines.get()), (Lines{u"ab ", u"cd"}));
    const int lineHeight = mono_->getLineHeight();
    // FreeType size metrics are in 26.6 fixed point; shifting by 6 gives whole pixels.
    const int descender = static_cast<int>(mono_->getFace()->size->metrics.descender >> 6);
    EXPECT_GT(lineHeight, size);
    const TextLine* second = lines->next.get();
    EXPECT_EQ(lines->y, 0);
    EXPECT_EQ(second->y, lineHeight);
    for (const TextLine* line : {static_cast<const TextLine*>(lines.get()), second}) {
        int column = 0;
        int minY = INT32_MAX;
        int maxY = INT32_MIN;
        for (const GlyphEntry* entry : entriesOf(*line)) {
            const GlyphInfo& glyph = *entry->glyph;
            // The expected x takes every column to be one 'a' advance wide, so the pen before
            // column n is monoPen(n), plus the glyph's left bearing xMin.
            EXPECT_EQ(entry->x, monoPen(column++, size) + glyph.xMin);
            // Entry y is the glyph's top edge: the baseline lies size + descender below the line's
            // top, and the glyph's yMax above the baseline is subtracted from it.
            EXPECT_EQ(entry->y, descender - glyph.yMax + line->y + size);
            // Glyphs without an image, here the space, are flagged as whitespace; all others carry
            // no flags.
            EXPECT_EQ(entry->flags, glyph.hasImage() ? 0 : GlyphEntry::whitespaceFlag);
            minY = std::min(minY, entry->y + glyph.yMin);
            maxY = std::max(maxY, entry->y + glyph.yMax);
        }
        EXPECT_EQ(line->minY, minY);
        EXPECT_EQ(line->maxY, maxY);
    }
}

TEST_F(LayoutTest, KerningPairsMoveTheSecondGlyph) {
    const std::shared_ptr<Font> sans = fonts_->getFont("KozGo", false, false);
    // The sans face has kerning and mono_ has not, so the mono_ pass expects the plain advance,
    // with kerning left at zero.
    ASSERT_TRUE(FT_HAS_KERNING(sans->getFace()));
    ASSERT_FALSE(FT_HAS_KERNING(mono_->getFace()));
    for (const char16_t* pair : {u"AV", u"To", u"LT", u"Ta"}) {
        SCOPED_TRACE(std::string(pair, pair + 2));
        for (Font* font : {sans.get(), mono_.get()}) {
            const std::unique_ptr<TextLine> line = layoutPlainText(pair, 1000, 24, *font);
            const GlyphInfo* left = FontManager::getGlyph(*font, pair[0], 24);
            const GlyphInfo* right = FontManager::getGlyph(*font, pair[1], 24);
            FT_Vector kerning{0, 0};
            if (font == sans.get()) {
                FT_Get_Kerning(font->getFace(), left->glyphIndex, right->glyphIndex,
                               FT_KERNING_DEFAULT, &kerning);
                EXPECT_LT(kerning.x, 0);
            }
            // advanceX >> 10 turns the 16.16 advance into 26.6, the units FT_Get_Kerning returns
            // with FT_KERNING_DEFAULT, so the two add before >> 6 drops to whole pixels.
            const auto pen = static_cast<int>(((left->advanceX >> 10) + kerning.x) >> 6);
            ASSERT_EQ(entriesOf(*line).size(), 2u);
            // The first glyph's pen is 0, so the second glyph's x is the kerned pen plus its own
            // xMin.
            EXPECT_EQ(line->last->x, pen + right->xMin);
        }
    }
}

TEST_F(LayoutTest, ARunContinuesAtThePenAndAppendsLines) {
    TextLine first(7);
    const int x = 30;
    // An empty text returns nullptr at once, before the range assert that rejects start == end on
    // other text.
    EXPECT_EQ(layoutText(x, 7, u"", 100, size, 0, 0, false, 0, &first, *mono_), nullptr);
    // Start 2 skips "xx"; the box ends three advances past the pen at 30, so "abc" fills the first
    // line and "def" wraps.
    TextLine* continued = layoutText(x, 7, u"xxabcdef", static_cast<float>(x + monoPen(3, size)),
                                     size, 2, 8, true, 0x11223344, &first, *mono_);
    EXPECT_EQ(spelled(&first), (Lines{u"abc", u"def"}));
    ASSERT_NE(first.next, nullptr);
    EXPECT_EQ(continued, first.next.get()) << "the next run goes on from the second line";
    // The wrapped line starts one line height below the first line's y of 7.
    EXPECT_EQ(first.next->y, 7 + mono_->getLineHeight());
    EXPECT_EQ(first.first->x, x + first.first->glyph->xMin);
    for (const TextLine* line = &first; line != nullptr; line = line->next.get()) {
        for (const GlyphEntry* entry : entriesOf(*line)) {
            // The colour splits by byte from the top: 0x11 red, 0x22 green, 0x33 blue, and every
            // entry on both lines carries it.
            EXPECT_EQ(entry->flags, GlyphEntry::ownColourFlag);
            EXPECT_EQ(entry->red, 0x11);
            EXPECT_EQ(entry->green, 0x22);
            EXPECT_EQ(entry->blue, 0x33);
        }
    }
}

TEST_F(LayoutTest, ALineAndARangeAreRequired) {
    TextLine line;
    EXPECT_DEATH(layoutText(0, 0, u"abc", 100, size, 0, 3, false, 0, nullptr, *mono_),
                 "Assertion failed: linkTo");
    EXPECT_DEATH(layoutText(0, 0, u"abc", 100, size, 2, 4, false, 0, &line, *mono_),
                 "Assertion failed: start < end && end <= utflen\\( text \\)");
    EXPECT_DEATH(layoutText(0, 0, u"abc", 100, size, 2, 2, false, 0, &line, *mono_),
                 "Assertion failed: start < end");
}

TEST_F(LayoutTest, BBCodeColourRunsAndThePenBetweenRuns) {
    const std::unique_ptr<TextLine> lines =
        formatBBCode(u"ab[color=#ff8000]cd[/color]e", nullptr, 1000, size, mono_);
    ASSERT_EQ(spelled(lines.get()), (Lines{u"abcde"}));
    const std::vector<const GlyphEntry*> entries = entriesOf(*lines);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Entries 2 and 3 are c and d, inside the color tag; #ff8000 gives 255, 128, 0.
        const bool coloured = i == 2 || i == 3;
        EXPECT_EQ(entries[i]->flags, coloured ? GlyphEntry::ownColourFlag : 0) << i;
        if (coloured) {
            EXPECT_EQ(entries[i]->red, 255);
            EXPECT_EQ(entries[i]->green, 128);
            EXPECT_EQ(entries[i]->blue, 0);
        }
    }
    // A run goes on from the last entry's x and its glyph's whole advance.
    const GlyphEntry& b = *entries[1];
    EXPECT_EQ(entries[2]->x, b.x + (b.glyph->advanceX >> 16) + entries[2]->glyph->xMin);
}

TEST_F(LayoutTest, BBCodeSizeRunsNest) {
    const std::unique_ptr<TextLine> lines =
        formatBBCode(u"a[size=40]b[SIZE=8]c[/size]d[/size]e", nullptr, 1000, size, mono_);
    ASSERT_EQ(spelled(lines.get()), (Lines{u"abcde"}));
    std::vector<std::uint32_t> sizes;
    for (const GlyphEntry* entry : entriesOf(*lines)) {
        sizes.push_back(entry->glyph->size);
    }
    // Each closing tag returns to the size of the enclosing run, so sizes go 20, 40, 8, 40, 20;
    // the upper-case SIZE tag is read the same way.
    EXPECT_EQ(sizes, (std::vector<std::uint32_t>{20, 40, 8, 40, 20}));
}

TEST_F(LayoutTest, BBCodeFontRunsAndTheFontsTheyLeave) {
    const std::shared_ptr<Font> sans = fonts_->getFont("KozGo", false, false);
    FontList used;
    const std::unique_ptr<TextLine> lines =
        formatBBCode(u"a[font=STHeiti]b[/font]c[font=STHeiti]d[/font][font=Nowhere]e[/font]", &used,
                     1000, size, sans);
    ASSERT_EQ(spelled(lines.get()), (Lines{u"abcde"}));
    std::vector<const Font*> fonts;
    for (const GlyphEntry* entry : entriesOf(*lines)) {
        fonts.push_back(entry->glyph->font);
    }
    const std::shared_ptr<Font> nowhere = fonts_->getFont("Nowhere", false, false);
    // After each font run the base font returns; an unknown name still lays out, with the font the
    // manager returns for that name.
    EXPECT_EQ(fonts, (std::vector<const Font*>{sans.get(), mono_.get(), sans.get(), mono_.get(),
                                               nowhere.get()}));
    // used lists each font other than the base once, though mono_ served two runs; in this test
    // and the next, its order matches the order in which the runs close.
    EXPECT_EQ(used, (FontList{mono_, nowhere}));
}

TEST_F(LayoutTest, BBCodeBoldAndItalicPickTheFamilysStyles) {
    const std::shared_ptr<Font> times = fonts_->getFont("Times New Roman", false, false);
    const std::shared_ptr<Font> bold = fonts_->getFont("Times New Roman", true, false);
    const std::shared_ptr<Font> boldItalic = fonts_->getFont("Times New Roman", true, true);
    const std::shared_ptr<Font> italic = fonts_->getFont("Times New Roman", false, true);
    FontList used;
    const std::unique_ptr<TextLine> lines =
        formatBBCode(u"[b]a[i]b[/i][/b]c[I]d[/I]", &used, 1000, size, times);
    ASSERT_EQ(spelled(lines.get()), (Lines{u"abcd"}));
    std::vector<const Font*> fonts;
    for (const GlyphEntry* entry : entriesOf(*lines)) {
        fonts.push_back(entry->glyph->font);
    }
    // [b] gives the bold face, [i] inside it bold italic, and upper-case [I] plain italic.
    EXPECT_EQ(fonts,
              (std::vector<const Font*>{bold.get(), boldItalic.get(), times.get(), italic.get()}));
    EXPECT_EQ(used, (FontList{boldItalic, bold, italic}));
}

TEST_F(LayoutTest, BadBBCodeIsShownRawBelowAWarning) {
    auto repeated = [](std::u16string_view part, int count) {
        std::u16string text;
        for (int i = 0; i < count; ++i) {
            text += part;
        }
        return text;
    };
    const std::u16string tooDeep = repeated(u"[size=9]", 32) + u"x" + repeated(u"[/size]", 32);
    // Rejected inputs: a close that does not match its open, an unclosed tag, a size of 20000 left
    // open, a size of 6660 closed properly, and size tags nested 32 deep or bold tags 33 deep.
    for (const std::u16string& text :
         {std::u16string(u"[b]x[/i]"), std::u16string(u"[b]open"), std::u16string(u"[size=20000]W"),
          std::u16string(u"[size=6660]x[/size]"), tooDeep,
          repeated(u"[b]", 33) + u"x" + repeated(u"[/b]", 33)}) {
        SCOPED_TRACE(
            std::string(text.begin(), text.begin() + std::min<std::size_t>(20, text.size())));
        const std::unique_ptr<TextLine> lines = formatBBCode(text, nullptr, 10000, size, mono_);
        const Lines spelledLines = spelled(lines.get());
        ASSERT_EQ(spelledLines.size(), 3u);
        EXPECT_EQ(spelledLines[0], warning);
        EXPECT_EQ(spelledLines[1], u"\n\u00b6");
        EXPECT_EQ(spelledLines[2], text) << "the raw text, on the line after the blank one";
        const int lineHeight = mono_->getLineHeight();
        EXPECT_EQ(lines->next->y, lineHeight);
        EXPECT_EQ(lines->next->next->y, 2 * lineHeight);
        EXPECT_EQ(lines->next->next->first->flags, 0) << "no colour of its own";
    }
}

}  // namespace
}  // namespace vantrel::graphics
