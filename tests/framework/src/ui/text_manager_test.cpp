#include "ui/text_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/resources/resource_error.h"
#include "math/strings.h"
#include "support/colliding_text_ids.h"
#include "support/unreadable_files.h"
#include "ui_test_fixture.h"

namespace vantrel::ui {
namespace {

using test::textListXml;

// English and French copies of the three lists, each in its language folder.
class TextManagerTest : public test::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        writeDataFile("en/ui/textlist.xml",
                      textListXml({{"Play_Title", "Play"}, {"shared", "from the first list"}}));
        writeDataFile("en/ui/ptextlist.xml",
                      textListXml({{"SHARED", "from the second list"}, {"profile", "Profile"}}));
        writeDataFile("en/text/extratextlist.xml", textListXml({{"story_1", "Once"}}));
        writeDataFile("fr/ui/textlist.xml",
                      textListXml({{"play_title", "Jouer \xC3\xA0 l'\xC3\xA9t\xC3\xA9"},
                                   {"euro", "5 \xE2\x82\xAC"},
                                   {"cut",
                                    "a\xC3"
                                    "b"},
                                   {"empty", ""}}));
        writeDataFile("fr/ui/ptextlist.xml", textListXml({{"profile", "Profil"}}));
        writeDataFile("fr/text/extratextlist.xml", textListXml({}));
        startEngine();
        resources_->setLanguageFolder("en");
    }
};

TEST_F(TextManagerTest, TextsAreFoundInListOrderWhateverTheCaseOfTheirIds) {
    const TextManager& texts = TextManager::instance();
    EXPECT_EQ(texts.getText("play_title"), u"Play");
    EXPECT_EQ(texts.getText("PLAY_TITLE"), u"Play");
    EXPECT_EQ(texts.findText(math::hashName("Play_Title")), u"Play");
    EXPECT_EQ(texts.getText("Shared"), u"from the first list");
    EXPECT_EQ(texts.getText("profile"), u"Profile");
    EXPECT_EQ(texts.getText("story_1"), u"Once");
}

TEST_F(TextManagerTest, AnUnknownIdGivesTheEmptyText) {
    EXPECT_EQ(TextManager::instance().getText("no_such_text"), u"");
}

TEST_F(TextManagerTest, ReloadReadsTheListsOfTheNewLanguage) {
    TextManager& texts = TextManager::instance();
    resources_->setLanguageFolder("fr");
    texts.reload();
    EXPECT_EQ(texts.getText("play_title"), u"Jouer \u00e0 l'\u00e9t\u00e9");
    EXPECT_EQ(texts.getText("euro"), u"5 \u20ac");
    EXPECT_EQ(texts.getText("profile"), u"Profil");
    EXPECT_EQ(texts.getText("empty"), u"");
    // Gone with the English lists.
    EXPECT_EQ(texts.getText("story_1"), u"");
}

TEST_F(TextManagerTest, ABrokenCharacterBecomesTheReplacementCharacter) {
    resources_->setLanguageFolder("fr");
    EXPECT_EQ(TextManager::instance().getText("cut"), u"a\uFFFDb");
}

TEST_F(TextManagerTest, TextsOverTheLimitsAreCut) {
    // 1,000 two-byte characters: 2,000 bytes, cut to 511 whole characters.
    std::string longText;
    for (int i = 0; i < 1000; ++i) {
        longText += "\xC3\xA9";
    }
    writeDataFile("en/ui/textlist.xml", textListXml({{"long", longText}, {"short", "ok"}}));
    const TextManager& texts = TextManager::instance();
    EXPECT_EQ(texts.getText("long"), std::u16string(TextManager::kMaxTextCharacters, u'\u00e9'));
    EXPECT_EQ(texts.getText("short"), u"ok");
}

// A list that cannot be used is refused with the reason, naming the copy the language folder
// holds, or the list when there is none; a reload refused so keeps the texts it had. One the
// player may not read is told apart from a broken one.
TEST_F(TextManagerTest, AMissingOrBrokenListIsRefusedNamingIt) {
    TextManager& texts = TextManager::instance();
    writeDataFile("fr/ui/ptextlist.xml", "<texts><t id=\"a\">open");
    resources_->setLanguageFolder("fr");
    EXPECT_THAT([&] { texts.reload(); },
                testing::ThrowsMessage<engine::ResourceError>(
                    testing::StrEq("Text list fr/ui/ptextlist.xml is malformed: Error reading "
                                   "Element value. (line 0, column 0)")));
    EXPECT_EQ(texts.getText("play_title"), u"Play");
    TextManager::destroyInstance();
    resources_->setLanguageFolder("en");
    std::filesystem::remove(dataFolder_ / "en/ui/ptextlist.xml");
    EXPECT_THAT([] { TextManager::instance(); },
                testing::ThrowsMessage<engine::ResourceError>(
                    testing::StrEq("Text list ui/ptextlist.xml is missing")));
    const vantrel::test::UnreadableFiles locked({dataFolder_ / "en/ui/textlist.xml"});
    EXPECT_THAT([] { TextManager::instance(); },
                testing::ThrowsMessage<engine::ResourceError>(
                    testing::StrEq("Text list en/ui/textlist.xml cannot be read")));
}

// The lists give the texts by hash only: of two ids that share one, the later would show the
// earlier's text. A language whose lists give such a pair, in one list or across two, is refused
// naming both and the list at fault, and a reload refused so keeps the texts it had. One id
// given again in another case is the same id, whose first text stands.
TEST_F(TextManagerTest, IdsThatShareAHashAreRefusedNamingBoth) {
    const auto [first, second] = vantrel::test::kCollidingTextIds;
    ASSERT_EQ(math::hashName(first), math::hashName(second));
    const std::string collide =
        " and \"text_1159\" collide: they share one hash, so one would show the text of the other";
    TextManager& texts = TextManager::instance();
    resources_->setLanguageFolder("fr");
    writeDataFile("fr/ui/textlist.xml",
                  textListXml({{"play_title", "Jouer"}, {first, "un"}, {second, "deux"}}));
    EXPECT_THAT([&] { texts.reload(); },
                testing::ThrowsMessage<engine::ResourceError>(testing::StrEq(
                    "Text list fr/ui/textlist.xml: the text ids \"text_1046\"" + collide)));
    EXPECT_EQ(texts.getText("play_title"), u"Play");

    writeDataFile("fr/ui/textlist.xml", textListXml({{first, "un"}}));
    writeDataFile("fr/text/extratextlist.xml", textListXml({{second, "deux"}}));
    EXPECT_THAT([&] { texts.reload(); },
                testing::ThrowsMessage<engine::ResourceError>(
                    testing::StrEq("Text list fr/text/extratextlist.xml: the text ids "
                                   "\"text_1046\" (fr/ui/textlist.xml)" +
                                   collide)));

    writeDataFile("fr/ui/textlist.xml", textListXml({{"un", "one"}}));
    writeDataFile("fr/text/extratextlist.xml", textListXml({{"UN", "again"}}));
    texts.reload();
    EXPECT_EQ(texts.getText("Un"), u"one");
}

}  // namespace
}  // namespace vantrel::ui
