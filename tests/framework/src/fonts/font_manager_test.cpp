/*
 * Checks the font keys' ordering and the font manager: opening and caching a font by family and
 * style, the fallbacks when a style or family is not listed, how bad entries in the font list are
 * logged and skipped, and how a list the program cannot run with is refused or ends the program.
 * Most tests start the manager's instance through startFonts. The refusal test builds managers
 * straight from the resources, so each list is read anew. The last test checks that a font's glyph
 * page survives a purge of unused textures.
 */
#include "fonts/font_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "font_fixture.h"
#include "fonts/font_key.h"
#include "graphics/texture_formats.h"
#include "graphics/texture_manager.h"
#include "support/unreadable_files.h"

namespace vantrel::graphics {
namespace {

std::string fileOf(const Font& font) {
    // Only the file name is compared, since the full path lies inside the scratch data folder.
    return std::filesystem::path(font.getPath()).filename().string();
}

TEST(FontKeyTest, NamesOrderAsStrncmpThenUprightThenRegular) {
    const FontKey plain("Times", false, false);
    const FontKey bold("Times", true, false);
    const FontKey italic("Times", false, true);
    const FontKey boldItalic("Times", true, true);
    // Every pair is compared both ways, so the vector must be in strict order: names first by byte
    // compare, where 'K' < 'T' and uppercase 'T' < lowercase 't', then upright before italic, then
    // regular before bold within each.
    const std::vector<FontKey> ordered = {
        FontKey("KozGo", true, true),  plain, bold, italic, boldItalic,
        FontKey("times", false, false)};
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        for (std::size_t j = 0; j < ordered.size(); ++j) {
            EXPECT_EQ(ordered[i] < ordered[j], i < j) << i << " < " << j;
        }
    }
}

TEST(FontKeyTest, OnlyTheFirstSixtyFourCharactersCount) {
    // Names alike over their first 64 characters compare equal either way; the 63-character name
    // is a shorter prefix and sorts first.
    const std::string name(64, 'a');
    EXPECT_FALSE(FontKey(name + "b", false, false) < FontKey(name + "c", false, false));
    EXPECT_FALSE(FontKey(name + "c", false, false) < FontKey(name + "b", false, false));
    EXPECT_TRUE(FontKey(name.substr(1), false, false) < FontKey(name, false, false));
}

class FontManagerTest : public FontTest {};

TEST_F(FontManagerTest, OpensAFontOnItsFirstRequestAndKeepsIt) {
    FontManager& manager = startFonts();
    const std::shared_ptr<Font> font = manager.getFont("Times New Roman", false, false);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getName(), "Times New Roman");
    EXPECT_EQ(fileOf(*font), "DejaVuSerif.ttf");
    EXPECT_FALSE(font->isBold());
    EXPECT_FALSE(font->isItalic());
    EXPECT_EQ(font->getSize(), Font::defaultSize);
    // The same key returns the same shared font, opened once.
    EXPECT_EQ(manager.getFont("Times New Roman", false, false), font);
    EXPECT_NE(manager.getFont("Times new roman", false, false), font) << "names keep their case";
}

TEST_F(FontManagerTest, StyleFallbacks) {
    struct Case {
        const char* family;
        bool bold;
        bool italic;
        const char* name;
        const char* file;
        bool fontBold;
        bool fontItalic;
    };
    // Except for an unknown family, the font carries the requested name and style even when a
    // neighbour's file or the plain file serves it; an unknown family takes the first family in
    // its plain style.
    const Case cases[] = {
        {"Times New Roman", true, false, "Times New Roman", "DejaVuSerif-Bold.ttf", true, false},
        {"Times New Roman", false, true, "Times New Roman", "DejaVuSerif-Italic.ttf", false, true},
        // Bold italic is not listed: bold comes first among the neighbours.
        {"Times New Roman", true, true, "Times New Roman", "DejaVuSerif-Bold.ttf", true, true},
        // Only the plain style is listed: it serves under the requested style.
        {"Times new roman", true, false, "Times new roman", "DejaVuSerif.ttf", true, false},
        {"STHeiti", false, true, "STHeiti", "DejaVuSansMono.ttf", false, true},
        // An unknown family gets the first family in key order, in its own style.
        {"Arial", false, false, "KozGo", "DejaVuSans.ttf", false, false},
        {"Arial", true, true, "KozGo", "DejaVuSans.ttf", false, false},
    };
    FontManager& manager = startFonts();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + (c.bold ? " bold" : "") + (c.italic ? " italic" : ""));
        const std::shared_ptr<Font> font = manager.getFont(c.family, c.bold, c.italic);
        EXPECT_EQ(font->getName(), c.name);
        EXPECT_EQ(fileOf(*font), c.file);
        EXPECT_EQ(font->isBold(), c.fontBold);
        EXPECT_EQ(font->isItalic(), c.fontItalic);
        // A fallback is cached under the requested key, so asking again returns the same font.
        EXPECT_EQ(manager.getFont(c.family, c.bold, c.italic), font);
    }
}

TEST_F(FontManagerTest, MalformedEntriesAreLoggedAndSkipped) {
    ::testing::internal::CaptureStderr();
    FontManager& manager = startFonts(R"(<list>
        <image file="DejaVuSans.ttf"/>
        <!-- a comment is no entry -->
        <font family="Mono"/>
        <font file="DejaVuSans.ttf"/>
        <font family="Serif" file="DejaVuSans.ttf" bold="0"/>
        <font family="Serif" file="DejaVuSerif.ttf"/>
    </list>)");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[WARNING - "), std::string::npos);
    EXPECT_NE(log.find("] Current child is not a <font/> node but <image/>\n"), std::string::npos);
    EXPECT_NE(log.find("] Malformed xml, missing attribute \"file\" in a <font /> element.\n"),
              std::string::npos);
    EXPECT_NE(log.find("] Malformed xml, missing attribute \"family\" in a <font /> element.\n"),
              std::string::npos);
    EXPECT_EQ(fileOf(*manager.getFont("Serif", false, false)), "DejaVuSerif.ttf")
        << "the later entry of a family and style wins";
    // Mono was never registered, so it resolves as an unknown family: the first in key order, here
    // Serif, the only family registered.
    EXPECT_EQ(manager.getFont("Mono", false, false)->getName(), "Serif")
        << "an entry without a file registers nothing";
}

// The program cannot run without its fonts: a list it cannot use is refused as a whole.
TEST_F(FontManagerTest, AListTheProgramCannotRunWithIsRefusedWithItsReason) {
    writeDataFile("fonts/broken.ttf", "not a font");
    // locked.ttf holds the same bad bytes but is made unreadable below, so its reason is the
    // failed read rather than the content.
    std::filesystem::copy_file(dataFolder_ / "fonts" / "broken.ttf",
                               dataFolder_ / "fonts" / "locked.ttf");
    struct Case {
        const char* list;  // null: no list at all
        const char* reason;
    };
    // A missing list and unparsable XML share one reason; one missing file refuses the list even
    // beside a good one.
    const Case cases[] = {
        {nullptr, "the font list fonts/fonts.xml is missing or not well-formed XML"},
        {"<fonts><font family=\"A\"",
         "the font list fonts/fonts.xml is missing or not "
         "well-formed XML"},
        {"<fonts/>", "the font list fonts/fonts.xml names no usable font"},
        {"<fonts><font family=\"A\"/></fonts>",
         "the font list fonts/fonts.xml names no usable font"},
        {"<fonts><font family=\"A\" file=\"DejaVuSans.ttf\"/><font family=\"B\" "
         "file=\"missing.ttf\"/></fonts>",
         "the font file fonts/missing.ttf listed in fonts/fonts.xml does not exist"},
        {"<fonts><font family=\"A\" file=\"broken.ttf\"/></fonts>",
         "the font file fonts/broken.ttf listed in fonts/fonts.xml: not a font"},
        {"<fonts><font family=\"A\" file=\"locked.ttf\"/></fonts>",
         "the font file fonts/locked.ttf listed in fonts/fonts.xml: cannot be read"},
    };
    const engine::ResourceManager& resources = startFileSystem();
    // Keeps locked.ttf unreadable for the rest of the test.
    const test::UnreadableFiles locked({dataFolder_ / "fonts" / "locked.ttf"});
    // Each case rewrites or removes the list and builds a fresh manager from the same resources,
    // so no case sees another's list.
    for (const Case& c : cases) {
        if (c.list != nullptr) {
            writeDataFile("fonts/fonts.xml", c.list);
        } else {
            std::filesystem::remove(dataFolder_ / "fonts" / "fonts.xml");
        }
        try {
            // The constructor throws FontListError for a refused list, so the next line runs only
            // when the list was accepted.
            FontManager manager(resources);
            ADD_FAILURE() << "accepted " << (c.list != nullptr ? c.list : "no list");
        } catch (const FontListError& error) {
            EXPECT_EQ(std::string(error.what()), c.reason);
        }
    }
}

TEST_F(FontManagerTest, AnUnusableListEndsTheProgramWithItsReasonAndStatusOne) {
    // The death test runs startFonts in a child process, where the refused list ends the program
    // with status 1 and a fatal log line giving the reason.
    EXPECT_EXIT(startFonts("<fonts/>"), ::testing::ExitedWithCode(1),
                "FATAL - .*\\] Cannot start: the font list fonts/fonts.xml names no usable font");
}

TEST_F(FontManagerTest, TheInstanceNeedsTheEnginesResources) {
    // startFonts is not called, so no resource manager is set and instance() fails its assertion.
    EXPECT_DEATH(FontManager::instance(), "Assertion failed: resourceManager != nullptr");
}

TEST_F(FontManagerTest, EachFontKeepsAGlyphPageThatAPurgeLeaves) {
    const std::shared_ptr<Font> font = startFonts().getFont("KozGo", false, false);
    // The purge drops textures nothing uses; the font's glyph page must still be among the pages.
    TextureManager::instance().purgeUnused();
    const auto& pages = TextureManager::instance().pages();
    // Pages are matched by GL name against the font's glyph page.
    const auto page = std::find_if(pages.begin(), pages.end(), [&](const TexturePage& candidate) {
        return candidate.glName == font->getGlyphPage();
    });
    ASSERT_NE(page, pages.end());
    EXPECT_EQ(page->format, alphaFormatIndex);
    EXPECT_EQ(page->width, 1024.0f);
    EXPECT_EQ(page->height, 1024.0f);
}

}  // namespace
}  // namespace vantrel::graphics
