/*
 * Checks how a Label turns a style, or direct arguments, into text, font, colour, size and
 * laid-out lines, and how it draws them. Before each test the fixture writes English and French
 * text lists into the data folder and points the resources at English, so text ids in styles
 * resolve through those lists. getLines returns the lines as a singly linked list, and each line
 * holds its first and last glyph entries with their positions. Several tests read those positions
 * after a layout change or a draw to work out where pixels should land.
 */
#include "ui/label.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "fonts/font.h"
#include "fonts/font_manager.h"
#include "fonts/glyph_info.h"
#include "graphics/texture.h"
#include "ui/current_language.h"
#include "ui/text_manager.h"
#include "ui/ui_style.h"
#include "ui_test_fixture.h"

namespace vantrel::ui {
namespace {

using test::textListXml;

using test::styleOf;

// Counts the laid-out lines by following each line's next pointer until it is null; a label with
// no text gives 0.
int lineCount(const Label& label) {
    int count = 0;
    for (const graphics::TextLine* line = label.getLines(); line != nullptr;
         line = line->next.get()) {
        ++count;
    }
    return count;
}

// Text lists in English and in French, fonts and a window.
class LabelTest : public test::UIDrawTest {
  protected:
    // The base setup prepares the window and data folder; if it failed fatally, writing files
    // would only add noise, so the rest is skipped.
    void SetUp() override {
        UIDrawTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The English list holds %d and %s formats for the setValue tests, plus one %s entry that
        // an integer cannot fill.
        writeDataFile("en/ui/textlist.xml", textListXml({{"level", "%d"},
                                                         {"stage", "\xC3\x89tape %d"},
                                                         {"created", "Created %s"},
                                                         {"greeting", "Hello"},
                                                         {"translated_badly", "Niveau %s"}}));
        writeDataFile("fr/ui/textlist.xml", textListXml({{"stage", "Niveau %d"}}));
        // Both languages get empty secondary lists, so switching the folder to French later finds
        // every file it reads.
        for (const char* language : {"en", "fr"}) {
            writeDataFile(std::string(language) + "/ui/ptextlist.xml", textListXml({}));
            writeDataFile(std::string(language) + "/text/extratextlist.xml", textListXml({}));
        }
        // English is chosen only after all files exist, so every test starts from the English
        // lists.
        resources_->setLanguageFolder("en");
    }

    // Returns the font manager's shared regular face of a family; changes such as setSize act on
    // that shared instance.
    std::shared_ptr<graphics::Font> font(const char* family = "Times New Roman") {
        return graphics::FontManager::instance().getFont(family, false, false);
    }
};

TEST_F(LabelTest, AStyleLabelTakesItsFontAndBoxButNotItsFontSize) {
    Label label(styleOf(R"(<label text="greeting" fontsize="30" fontname="KozGo" width="200"
                                  color="1, 2, 3, 4"/>)"));
    EXPECT_EQ(label.getText(), u"Hello");
    ASSERT_NE(label.getLines(), nullptr);
    // The style asks for 30, yet the glyphs come out at 16: a styled label keeps its own size.
    EXPECT_EQ(label.getLines()->first->glyph->size, 16u);
    EXPECT_EQ(label.getLines()->first->glyph->font->getName(), "KozGo");
    // The four colour components pack one byte each, the first into the highest byte: 1, 2, 3, 4
    // give 0x01020304.
    EXPECT_EQ(label.getColor(), 0x01020304u);
    // With no alignment in the style, only the BBCode flag is set.
    EXPECT_EQ(label.getLayoutFlags(), Label::kBBCode);
    EXPECT_EQ(label.getSize().width, 200.0f);
}

TEST_F(LabelTest, WithoutAFontNameTheLanguageChoosesTheFontAndItsSize) {
    struct Case {
        std::uint32_t language;
        const char* family;
        std::uint32_t size;
    };
    const Case cases[] = {{0, "Times New Roman", 16},
                          {5, "Times New Roman", 16},
                          {6, "KozGo", 14},
                          {7, "STHeiti", 14}};
    for (const Case& c : cases) {
        // currentLanguage is a global that is read when the label is built, so it is set before
        // each construction and put back to 0 after the loop for later tests.
        currentLanguage = c.language;
        const Label label(styleOf(R"(<label text="greeting" fontsize="30"/>)"));
        ASSERT_NE(label.getLines(), nullptr);
        EXPECT_EQ(label.getLines()->first->glyph->font->getName(), c.family) << c.language;
        EXPECT_EQ(label.getLines()->first->glyph->size, c.size) << c.language;
    }
    currentLanguage = 0;
}

TEST_F(LabelTest, ABoxKeepsItsHeightUntilATextIsSet) {
    Label label(styleOf(R"(<label/>)"));
    // With no text there are no lines, and the box keeps its default height of 100.
    EXPECT_EQ(label.getSize().height, 100.0f);
    EXPECT_EQ(label.getLines(), nullptr);
    label.setText("one line");
    const graphics::TextLine* lines = label.getLines();
    // The line height depends on the shared font's current size, so the size is set to the label's
    // 16 before the height is read.
    graphics::Font& times = *font();
    times.setSize(16);
    // Once text is set, the height becomes the number of lines times the line height at size 16.
    EXPECT_EQ(label.getSize().height, static_cast<float>(lineCount(label) * times.getLineHeight()));
    // The line list pointer is saved before this call, so a new layout would show up as a
    // different list.
    label.setText(u"one line");
    EXPECT_EQ(label.getLines(), lines) << "the same text is not laid out again";
}

TEST_F(LabelTest, SetValuePutsTheNumberIntoTheTranslatedFormat) {
    Label level(styleOf(R"(<label text="level"/>)"));
    // A label built from a text id whose entry is a format shows the format itself until a value
    // is given.
    EXPECT_EQ(level.getText(), u"%d");
    level.setValue(7);
    EXPECT_EQ(level.getText(), u"7");

    Label stage(styleOf(R"(<label text="stage"/>)"));
    stage.setValue(12);
    EXPECT_EQ(stage.getText(), u"\u00c9tape 12");

    Label created(styleOf(R"(<label text="created"/>)"));
    // A string value fills a %s format in the same way.
    created.setValue("2024-05-01");
    EXPECT_EQ(created.getText(), u"Created 2024-05-01");
}

TEST_F(LabelTest, AFormatThatDoesNotFitTheValueLeavesTheTextAlone) {
    Label badly(styleOf(R"(<label text="translated_badly"/>)"));
    // An integer does not fit the %s format, so the text keeps its format unchanged.
    badly.setValue(3);
    EXPECT_EQ(badly.getText(), u"Niveau %s");
    Label noFormat(styleOf(R"(<label/>)"));
    // A label with no text has no format, so a value leaves it empty.
    noFormat.setValue(3);
    EXPECT_EQ(noFormat.getText(), u"");
}

TEST_F(LabelTest, TheFormatOutlivesALanguageChange) {
    Label stage(styleOf(R"(<label text="stage"/>)"));
    // Switching the folder and reloading the text manager changes the lists only for lookups made
    // afterwards.
    resources_->setLanguageFolder("fr");
    TextManager::instance().reload();
    // This label took its format when it was built, so the English format still applies.
    stage.setValue(4);
    EXPECT_EQ(stage.getText(), u"\u00c9tape 4");
    // A label built now takes the new language.
    Label rebuilt(styleOf(R"(<label text="stage"/>)"));
    rebuilt.setValue(4);
    EXPECT_EQ(rebuilt.getText(), u"Niveau 4");
}

TEST_F(LabelTest, SetTextIdLooksTheTextUp) {
    // An unknown id gives an empty text rather than the id itself.
    EXPECT_EQ(Label(styleOf(R"(<label text="no_such_text"/>)")).getText(), u"");
    Label label(styleOf(R"(<label/>)"));
    // The id is matched without regard to case.
    label.setTextId("GREETING");
    EXPECT_EQ(label.getText(), u"Hello");
    label.setTextId("no_such_text");
    EXPECT_EQ(label.getText(), u"");
    label.setTextId("greeting");
    // nullopt clears both the id and the text.
    label.setTextId(std::nullopt);
    EXPECT_EQ(label.getText(), u"");
}

TEST_F(LabelTest, CentredLinesStartHalfTheSpareWidthIn) {
    // A single left-aligned line in a box 100 wide; the first glyph's x and the last glyph's right
    // edge give the line's start and width.
    Label label("abcd", 100.0f, 0.0f, 0xFFFFFFFFu, Label::kAlignLeft, 16.0f, font("STHeiti"));
    const int left = label.getLines()->first->x;
    const int width = label.getLines()->last->rightEdge();
    label.setLayoutFlags(Label::kAlignCenter);
    // Centring adds half the spare width with integer division: for a width of 40, that is 30
    // more.
    EXPECT_EQ(label.getLines()->first->x, left + (100 - width) / 2);
    label.setLayoutFlags(Label::kAlignRight);
    // Right alignment adds all of the spare width.
    EXPECT_EQ(label.getLines()->first->x, left + (100 - width));
}

TEST_F(LabelTest, TheShadowIsDrawnFirst) {
    Label label(styleOf(R"(<label text="greeting" x="2" y="2" color="0, 255, 0, 255" dropShadow="1"
                                  shadowColor="255, 0, 0, 255"/>)"));
    drawIn2D(label);
    int green = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 64; ++x) {
            const graphics::Pixel pixel = readPixel(x, y);
            // Under a glyph drawn last, its shadow keeps at most a quarter of its red.
            EXPECT_LE(pixel.red, 72) << "at " << x << ", " << y;
            // Counts clearly green pixels to prove that the text itself, not only its shadow,
            // reached the window.
            green += pixel.green > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(green, 10);
}

TEST_F(LabelTest, OpacityBecomesTheAlphaTruncated) {
    Label label("x", 64.0f, 0.0f, 0xFFFFFFFFu, Label::kAlignLeft, 16.0f, font());
    label.setOpacity(0.5f);
    // 0.5 of 255 is 127.5, and the alpha keeps only the whole part: 127.
    drawIn2D(label);
    // Glyphs are alpha textures: the colour goes to OpenGL as it is.
    EXPECT_PIXEL_NEAR(lastDrawColour(), (graphics::Pixel{255, 255, 255, 127}), 0);
}

TEST_F(LabelTest, OnlyLinesThatMeetTheVisibleRangeAreDrawn) {
    // A width of 12 has room for one "H" only, so the space breaks the text into two lines.
    Label label("H H", 12.0f, 0.0f, 0xFFFFFFFFu, Label::kAlignLeft, 16.0f, font());
    ASSERT_EQ(lineCount(label), 2);
    const graphics::TextLine& first = *label.getLines();
    const graphics::TextLine& second = *first.next;
    // The lines must not share rows, or a lit row could belong to either one.
    ASSERT_LT(first.maxY, second.minY);
    // Counts strongly red pixels in the first 20 columns, on the rows from top to bottom
    // inclusive.
    const auto litRows = [](int top, int bottom) {
        int lit = 0;
        for (int y = top; y <= bottom; ++y) {
            for (int x = 0; x < 20; ++x) {
                lit += readPixel(x, y).red > 128 ? 1 : 0;
            }
        }
        return lit;
    };
    drawIn2D(label);
    // maxY is treated as exclusive, so each line is checked on rows minY to maxY - 1.
    EXPECT_GT(litRows(first.minY, first.maxY - 1), 0);
    EXPECT_GT(litRows(second.minY, second.maxY - 1), 0);

    // The range begins half a unit below the first line's bottom, so the first line falls outside
    // it, while the second stays inside a range that reaches the float maximum.
    label.setVisibleRange(static_cast<float>(first.maxY) + 0.5f, std::numeric_limits<float>::max());
    drawIn2D(label);
    EXPECT_EQ(litRows(first.minY, first.maxY - 1), 0);
    EXPECT_GT(litRows(second.minY, second.maxY - 1), 0);
}

// On the screen, whose y axis points down, a flipped T stands on its head above the glyph's
// top: its bar at the bottom, its stem above.
TEST_F(LabelTest, AFlippedGlyphIsDrawnUpsideDownAboutItsTop) {
    // A size-32 glyph in a box 64 wide at (4, 48), leaving room inside the window for the flipped
    // glyph above its top.
    Label label("T", 64.0f, 0.0f, 0xFFFFFFFFu, Label::kAlignLeft, 32.0f, font("KozGo"));
    label.setPosition(4.0f, 48.0f);
    label.setGlyphFlip(true);
    drawIn2D(label);
    const graphics::GlyphEntry& t = *label.getLines()->first;
    // The glyph's top-left on screen is the label's position plus the glyph's offset within its
    // line.
    const int left = 4 + t.x;
    const int top = 48 + t.y;
    const int width = static_cast<int>(t.glyph->texture->imageWidth);
    const int height = static_cast<int>(t.glyph->texture->imageHeight);
    // The flipped image reaches up its full height from the top, and that must stay at or below
    // row 0 for the reads to fall inside the window.
    ASSERT_GE(top - height, 0);
    const auto lit = [](int x, int y) { return readPixel(x, y).red > 128; };
    EXPECT_TRUE(lit(left + 1, top - 2)) << "the bar's left end, at the bottom";
    EXPECT_FALSE(lit(left + 1, top - height + 2)) << "beside the stem, at the top";
    EXPECT_TRUE(lit(left + width / 2, top - height + 2)) << "the stem's foot, at the top";
    // Every column just below the top is dark, so nothing of the glyph is drawn on the unflipped
    // side.
    for (int x = 0; x < 64; ++x) {
        EXPECT_FALSE(lit(x, top + 2)) << "nothing below the glyph's top, at " << x;
    }
}

}  // namespace
}  // namespace vantrel::ui
