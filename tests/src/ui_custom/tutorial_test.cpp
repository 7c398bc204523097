#include "ui_custom/tutorial.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "graphics/texture.h"
#include "src/front_end_fixture.h"
#include "ui/image.h"
#include "ui/ui_style.h"

namespace tav::test {
namespace {

using ui_custom::chooseTutorialEntry;
using ui_custom::Tutorial;

// The picture name of the entry chosen for the level, "-" for none.
std::string chosen(const char* list, std::int32_t level, unsigned random) {
    TiXmlDocument document;
    document.Parse(list);
    const TiXmlElement* entry = chooseTutorialEntry(document.FirstChildElement(), level, random);
    return entry == nullptr ? "-" : entry->Attribute("filename");
}

TEST(TutorialChoiceTest, ALevelShowsItsFirstEntryElseAnyEntryAtRandom) {
    const char* list = R"(<t><!-- a comment -->
        <p level_id="2" filename="a"/>
        <p level_id="2" filename="b"/>
        <p filename="c"/>
        <p level_id="x" filename="d"/>
        <other level_id=" 3z" filename="e"/>
    </t>)";
    struct Case {
        std::int32_t level;
        unsigned random;
        const char* picture;
    };
    const Case cases[] = {
        // The first of several entries, whatever the draw.
        {2, 0, "a"},
        {2, 4, "a"},
        // "%d" reads leading blanks and stops at the first non-digit; the tag is not examined.
        {3, 0, "e"},
        // No entry: the draw picks among all five, those of other levels included.
        {1, 0, "a"},
        {1, 1, "b"},
        {1, 2, "c"},
        {1, 3, "d"},
        {1, 4, "e"},
        {1, 5, "a"},
        {1, UINT_MAX, "a"},
        // An entry without a readable id belongs to no level, not even to -1.
        {-1, 1, "b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chosen(list, c.level, c.random), c.picture)
            << "level " << c.level << ", draw " << c.random;
    }
}

TEST(TutorialChoiceTest, AnEmptyListChoosesNothing) {
    EXPECT_EQ(chosen("<t/>", 1, 7), "-");
    EXPECT_EQ(chosen("<t><!-- only a comment --></t>", 1, 0), "-");
    EXPECT_EQ(chooseTutorialEntry(nullptr, 1, 0), nullptr);
}

// The widget over the game's data, or over a list of the test's own found first.
class TutorialTest : public FrontEndTest {
  protected:
    void useList(const std::string& xml) {
        const auto folder = root_ / "Quillmere" / "en" / "config";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "tutorial.xml") << xml;
    }
    static std::string pictureOf(const Tutorial& tutorial) {
        return tutorial.page() != nullptr ? tutorial.page()->getTexture()->name : "";
    }

    vantrel::ui::UIStyle style_;
};

// A level without a picture of its own would show one drawn from the whole list, which can be a
// later level's answer: every level of the campaign has its own.
TEST_F(TutorialTest, EveryLevelShowsItsOwnPicture) {
    for (int level = 1; level <= 60; ++level) {
        Tutorial tutorial(style_);
        tutorial.loadForLevel(level);
        ASSERT_EQ(tutorial.getChildCount(), 1u) << "level " << level;
        EXPECT_EQ(tutorial.getFirstChild(), tutorial.page());
        const std::string own =
            std::string(level < 10 ? "tutorial_0" : "tutorial_") + std::to_string(level) + ".png";
        EXPECT_NE(pictureOf(tutorial).find("ui_custom/tutorial/" + own), std::string::npos)
            << "level " << level << " shows " << pictureOf(tutorial);
    }
}

TEST_F(TutorialTest, ALevelMissingFromTheListShowsOneOfItsPictures) {
    useList(R"(<t><p level_id="1" filename="tutorial_01.png"/>
        <p level_id="2" filename="tutorial_02.png"/>
        <p level_id="3" filename="tutorial_03.png"/></t>)");
    std::set<std::string> shown;
    for (int loading = 0; loading < 40; ++loading) {
        Tutorial tutorial(style_);
        tutorial.loadForLevel(40);
        ASSERT_NE(tutorial.page(), nullptr);
        shown.insert(pictureOf(tutorial));
    }
    EXPECT_GT(shown.size(), 1u);
}

TEST_F(TutorialTest, ABadListOrAMissingPictureShowsNothing) {
    const std::string longName(108, 'a');
    const std::string lists[] = {
        "<t/>",
        "<t><p level_id=\"1\"/></t>",
        "<t><p level_id=\"1\" filename=\"nowhere.png\"/></t>",
        "<t><p level_id=\"1\" filename=\"" + longName + "\"/></t>",
        "<t><p level_id=\"1\"",
    };
    for (const std::string& list : lists) {
        useList(list);
        Tutorial tutorial(style_);
        tutorial.loadForLevel(1);
        EXPECT_EQ(tutorial.getChildCount(), 0u) << list;
        EXPECT_EQ(tutorial.page(), nullptr) << list;
    }
}

}  // namespace
}  // namespace tav::test
