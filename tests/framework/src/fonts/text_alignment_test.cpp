/*
 * Tests the functions that shift laid-out lines inside a box: right and centre alignment on
 * hand-built two-line chains that share one glyph, and justification on lines laid out with the
 * fixture's mono_ font.
 */
#include "fonts/text_alignment.h"

#include <gtest/gtest.h>

#include <vector>

#include "fonts/formatters.h"
#include "graphics/texture.h"
#include "layout_fixture.h"

namespace vantrel::graphics {
namespace {

std::unique_ptr<GlyphEntry> entryAt(int x, const GlyphInfo& glyph) {
    auto entry = std::make_unique<GlyphEntry>();
    entry->x = static_cast<std::int16_t>(x);
    entry->glyph = &glyph;
    return entry;
}

std::vector<int> xsOf(const TextLine& line) {
    std::vector<int> xs;
    for (const GlyphEntry* entry = line.first; entry != nullptr; entry = entry->next) {
        xs.push_back(entry->x);
    }
    return xs;
}

TEST(TextAlignmentTest, RightAndCentreMoveEachLineByItsSlack) {
    // A glyph box from 2 to 43: the lines end 41 pixels right of their last entry's x.
    GlyphInfo glyph;
    glyph.xMin = 2;
    glyph.xMax = 43;
    struct Case {
        std::vector<int> xs;
        float box;
        int right;
        int centre;
    };
    // A line ends at its last x plus the glyph's xMax − xMin of 41, and the shift is the box minus
    // that end, truncated. In the first case 10 + 41 = 51, the slack is 49 and the centre shift is
    // 49 / 2 = 24; in the third, 79 + 41 = 120, so both shifts go left.
    const Case cases[] = {
        {{0, 10}, 100, 49, 24},    // 51 wide
        {{5}, 100.9f, 54, 27},     // slack 54.9 truncated
        {{0, 79}, 100, -20, -10},  // over-long: moves left
        {{0, 80}, 100, -21, -10},  // -21 / 2 truncated towards zero
        {{}, 100, 0, 0},           // an empty line stays
    };
    for (const Case& c : cases) {
        for (bool centre : {false, true}) {
            auto lines = std::make_unique<TextLine>();
            // A second line checks that the whole chain moves, not just its head.
            lines->next = std::make_unique<TextLine>();
            for (int x : c.xs) {
                lines->append(entryAt(x, glyph));
                lines->next->append(entryAt(x, glyph));
            }
            centre ? alignLinesCenter(lines.get(), c.box) : alignLinesRight(lines.get(), c.box);
            std::vector<int> expected;
            for (int x : c.xs) {
                expected.push_back(x + (centre ? c.centre : c.right));
            }
            EXPECT_EQ(xsOf(*lines), expected) << (centre ? "centre " : "right ") << c.box;
            EXPECT_EQ(xsOf(*lines->next), expected) << "every line of the chain";
        }
    }
}

TEST_F(LayoutTest, JustifiedLinesSpreadTheirSlackOverTheirSpaces) {
    constexpr float box = 200;
    const std::unique_ptr<TextLine> line = layoutPlainText(u"a b c", box, 20, *mono_);
    const std::vector<int> before = xsOf(*line);
    ASSERT_EQ(before.size(), 5u);
    const float width = static_cast<float>(line->last->x) + line->last->glyph->texture->imageWidth;
    // "a b c" has two spaces, so each takes half the slack; width runs to the right edge of the
    // last glyph's image.
    const float extra = (box - width) / 2;
    justifyLines(line.get(), box);
    EXPECT_GT(extra, 10);
    // Entries after the first space move by one share and entries after the second by two,
    // truncated to int.
    const std::vector<int> expected = {before[0], before[1], static_cast<int>(extra + before[2]),
                                       static_cast<int>(extra + before[3]),
                                       static_cast<int>(2 * extra + before[4])};
    EXPECT_EQ(xsOf(*line), expected);
}

TEST_F(LayoutTest, LinesThatEndWithASpaceOrAParagraphOrHaveNoSpaceAreNotJustified) {
    // Each text leaves slack in a 200-pixel box but ends with a space, ends a paragraph, or has no
    // space to widen.
    for (const char16_t* text : {u"a b c ", u"a b\n", u"abc"}) {
        const std::unique_ptr<TextLine> line = layoutPlainText(text, 200, 20, *mono_);
        const std::vector<int> before = xsOf(*line);
        justifyLines(line.get(), 200);
        EXPECT_EQ(xsOf(*line), before);
    }
}

}  // namespace
}  // namespace vantrel::graphics
