/*
 * Tests the data-folder check against small folders built by the DataCheckTest fixture, each test
 * writing or breaking a few files and comparing the problem lines that check() returns. Most tests
 * build the exact expected list; the order the lines are written in is the order the test expects
 * the check to report them. Some tests only look for chosen lines among all the problems, and
 * others match only prefixes where the message ends in computed numbers. expectEach runs labelled
 * cases, each pairing a setup lambda with the problems it should yield. The last test runs
 * checkDataFolder on the game's real built data folder with the references collected from its
 * code.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "data/xml_data.h"
#include "data_compiler/data_check.h"
#include "data_compiler/level_file.h"
#include "data_compiler/level_source.h"
#include "data_compiler/object_file.h"
#include "data_compiler/object_source.h"
#include "elements/catalog/level_table.h"
#include "math/strings.h"
#include "support/colliding_text_ids.h"
#include "support/unreadable_files.h"
#include "tools/data_compiler/data_check_fixture.h"
#include "tools/data_compiler/data_fixtures.h"

namespace quillmere::data {
namespace {

using test::DataCheckTest;

// The fixture's folder is taken as consistent as written, so every other test changes only what it
// names and can expect just those lines.
TEST_F(DataCheckTest, AConsistentFolderPasses) {
    EXPECT_EQ(check(), std::vector<std::string>{});
}

// A text id counts as used if the text lists, an interface file or a source file in code_ names
// it, and each use is reported with the languages that lack it.
TEST_F(DataCheckTest, TextIdsMustExistInEveryLanguage) {
    // Russian gains "bye" and keeps "hello", so "bye" is missing everywhere else; Japanese gets an
    // empty list, so it lacks both.
    writeTexts("ru", "<t id=\"hello\">Привет</t><t id=\"bye\">Пока</t>");
    writeTexts("jp", "");
    write("ui/menu/menu.xml",
          "<scene><Elements><label text=\"later\" y=\"100\"/></Elements></scene>");
    // A source file's use of an id is reported under the source's full path, with no line number.
    std::ofstream(code_ / "menu.cpp") << "auto text = getText(\"hello\");";
    // The languages in each message follow one fixed order, with the language that has the id left
    // out.
    EXPECT_EQ(check(),
              (std::vector<std::string>{
                  "text lists: the text id \"bye\" is missing in en, fr, de, es, it, jp, cn",
                  "text lists: the text id \"hello\" is missing in jp",
                  "ui/menu/menu.xml:1: the text id \"later\" is missing in en, fr, de, es, "
                  "it, ru, jp, cn",
                  (code_ / "menu.cpp").string() + ": the text id \"hello\" is missing in jp",
              }));
}

// Each fr entry breaks one rule: no id, an empty text, 1024 bytes against the 1023-byte limit, and
// an id repeated with other letter case.
TEST_F(DataCheckTest, TextsMustBeWhatTheTextManagerHolds) {
    // "HELLO" is reported as given twice, so ids within one language are compared without regard
    // to letter case.
    writeTexts("fr",
               "<t id=\"hello\">Salut</t><t>no id</t><t id=\"empty\"></t>"
               "<t id=\"long\">" +
                   std::string(1024, 'x') + "</t><t id=\"HELLO\">Again</t>");
    const std::vector<std::string> problems = check();
    // Only these lines are required; other problems the French list causes, such as ids now
    // missing from fr, may also appear.
    for (const char* expected :
         {"fr/ui/textlist.xml:1: an entry without an \"id\"",
          "fr/ui/textlist.xml:1: \"empty\" has no text",
          "fr/ui/textlist.xml:1: \"long\" is longer than 1023 bytes or 511 characters",
          "fr/ui/textlist.xml:1: the id \"HELLO\" is given twice in this language"}) {
        // The streamed message names the missing line when the search fails.
        EXPECT_NE(std::find(problems.begin(), problems.end(), expected), problems.end())
            << expected;
    }
}

// Two ids that share a hash, in one list or across two of a language, which the game refuses:
// both are named, with where the earlier stands.
TEST_F(DataCheckTest, TextIdsThatShareAHashAreNamedBoth) {
    // The pair comes from a support header; the test depends only on their hashes being equal, not
    // on what the ids are.
    const auto [first, second] = vantrel::test::kCollidingTextIds;
    // ASSERT stops the test if the pair no longer collides, since every expectation below would
    // then be meaningless.
    ASSERT_EQ(vantrel::math::hashName(first), vantrel::math::hashName(second));
    // Every language has the first; French has the second too, after `french`.
    const auto texts = [&](const std::string& french) {
        for (const char* language : languageFolders) {
            writeTexts(language, std::string("<t id=\"hello\">Hi</t><t id=\"") + first +
                                     "\">un</t>" + (language == std::string("fr") ? french : ""));
        }
    };
    // Shared tail of both expected lines; each line names the earlier id with its file and line in
    // brackets and the later one where it stands.
    const std::string collide =
        " and \"text_1159\" collide: they share one hash, so one would show the text of the other";
    expectEach({
        {"in one list",
         [&] { texts(std::string("\n<t id=\"") + second + "\">deux</t>"); },
         {"fr/ui/textlist.xml:2: the text ids \"text_1046\" (fr/ui/textlist.xml:1)" + collide}},
        {"across two lists",
         [&] {
             texts("");
             // A second list under fr/text counts as part of the French texts, so its ids are
             // compared with those in fr/ui/textlist.xml.
             write("fr/text/extratextlist.xml",
                   std::string("<texts><t id=\"") + second + "\">deux</t></texts>");
         },
         {"fr/text/extratextlist.xml:1: the text ids \"text_1046\" (fr/ui/textlist.xml:1)" +
          collide}},
    });
}

// Every file the check reads may be one the player cannot read: each is reported as such, and
// the check goes on with the rest. A folder that cannot be read hides its files, as from the game.
// The level table's entry for the level that cannot be read has a description, whose goals are
// not looked for in it.
TEST_F(DataCheckTest, EveryFileThatCannotBeReadIsReported) {
    // An empty level body and a table entry whose texts exist, so a locked level file yields only
    // its unreadable line and no goal problems.
    writeLevel("levels/l1.level", "");
    write("config/levels.xml",
          "<levels><level filename=\"l1.level\" partime=\"60\" title_text=\"hello\" "
          "description_text=\"hello\"/></levels>");
    // Each file is first written so it exists; UnreadableFiles then removes read access, so only
    // the unreadable lines remain.
    writeLayers("obstacles/wall.albo", 1);
    write("audio/sfx/click.wav", "RIFF");
    writeBytes("level_images/spot.raw", {0, 1, 0, 1, 9});
    write("ui/extra.xml", "<x/>");
    write("ui/locked/hidden.xml", "<x/>");
    // The fixture's bg.png, serif.ttf and init.dat are locked alongside the new files, and locking
    // the ui/locked folder should hide hidden.xml so that no line names it.
    std::vector<std::filesystem::path> locked;
    for (const char* file :
         {"levels/l1.level", "obstacles/wall.albo", "audio/sfx/click.wav", "level_images/spot.raw",
          "ui/extra.xml", "ui/menu/bg.png", "fonts/serif.ttf", "init.dat", "ui/locked"}) {
        locked.push_back(data_ / file);
    }
    // The locks last for the scope of this object, so check() runs while all these paths are
    // unreadable.
    const vantrel::test::UnreadableFiles unreadable(locked);
    // A texture or font that cannot be read is reported under the file that names it, with that
    // file's line; other files are reported under their own path.
    EXPECT_EQ(check(), (std::vector<std::string>{
                           "ui/extra.xml:0: cannot be read",
                           "ui/menu/menu.xml:1: the texture ui/menu/bg.png: cannot be read",
                           "fonts/fonts.xml:1: the font file fonts/serif.ttf: cannot be read",
                           "obstacles/wall.albo: cannot be read",
                           "levels/l1.level: cannot be read",
                           "audio/sfx/click.wav: cannot be read",
                           "level_images/spot.raw: cannot be read",
                           "init.dat: cannot be read",
                       }));
}

// A data folder that the game cannot read stops it at start-up with one line naming it: the check
// gives that line alone, whether the folder is missing, has no permissions, or can be entered
// but not listed.
TEST_F(DataCheckTest, ADataFolderThatCannotBeReadIsOneLineNamingIt) {
    // The path is captured before removal because each expected message names it in full.
    const std::string folder = data_.string();
    // With the folder gone, the single "does not exist" line is all the check returns.
    std::filesystem::remove_all(data_);
    EXPECT_EQ(check(), std::vector<std::string>{"the data folder " + folder + " does not exist"});
    // The folder is rebuilt before the permission cases, which need a folder that exists.
    reset();
    using std::filesystem::perms;
    // perms::none blocks entering and listing; execute-only lets the folder be entered but not
    // listed. Both should give the same one line.
    for (const perms mode :
         {perms::none, perms::owner_exec | perms::group_exec | perms::others_exec}) {
        // mode is applied to data_ for this loop pass only; the streamed value names the mode when
        // the expectation fails.
        const vantrel::test::UnreadableFiles locked({data_}, mode);
        EXPECT_EQ(check(), std::vector<std::string>{"the data folder " + folder +
                                                    " cannot be read: Permission denied"})
            << static_cast<unsigned>(mode);
    }
}

// Each XML file is read as the game reads it: the font list in the encoding it declares, the
// interface files and text lists as UTF-8 whatever they declare.
TEST_F(DataCheckTest, XmlFilesAreReadInTheEncodingTheGameReadsThemIn) {
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    expectEach({
        {"a Latin-1 font list naming a file that ends in a byte above 127",
         [&] {
             // Three family spellings differing only in case, and two families sharing one .ttc
             // file, are all expected to pass.
             write("fonts/fonts.xml",
                   latin1 +
                       "<fonts><font family=\"Times New Roman\" file=\"s\xE9rif\xE9\"/>"
                       "<font family=\"Times new roman\" file=\"s\xE9rif\xE9\"/>"
                       "<font family=\"times new roman\" file=\"s\xE9rif\xE9\"/>"
                       "<font family=\"KozGo\" file=\"cjk.ttc\"/>"
                       "<font family=\"STHeiti\" file=\"cjk.ttc\"/></fonts>");
             // The font file's name carries the same non-ASCII bytes as the attribute, so the name
             // only matches if the list was decoded as it declares.
             write("fonts/s\xE9rif\xE9", test::tinyFont());
         },
         {}},
        {"a Latin-1 interface file",
         [&] {
             write("ui/menu/menu.xml",
                   latin1 +
                       "<scene><Elements><image texture=\"ui/menu/bg.png\" y=\"100\" "
                       "name=\"caf\xE9\"/></Elements></scene>");
         },
         {"ui/menu/menu.xml:2: malformed XML: Error parsing Element."}},
    });
}

// The check reads a screen as the game does: nested as deep as the game reads, it passes; a level
// deeper, or far deeper, it is refused with the line where the limit is passed.
TEST_F(DataCheckTest, AScreenNestedPastTheGamesLimitIsRefused) {
    const auto nestedImages = [](int depth) {
        std::string xml = "<scene><Elements>";
        for (int i = 0; i < depth; ++i) {
            // Each image needs a texture that exists and a y inside the shown rows; otherwise the
            // passing case would report them.
            xml += "<image texture=\"ui/menu/bg.png\" y=\"100\">\n";
        }
        for (int i = 0; i < depth; ++i) {
            xml += "</image>";
        }
        return xml + "</Elements></scene>";
    };
    // The scene and its Elements hold the two outer levels; the image that passes the limit
    // stands on line 255.
    const int deepest = vantrel::data::kMaxElementDepth - 2;
    const std::vector<std::string> refused = {
        "ui/menu/menu.xml:255: malformed XML: the text nests elements deeper than 256"};
    // The 100,000-deep case expects the same single line as one level too deep, so the check stops
    // at the first element past the limit.
    expectEach({
        {"as deep as the game reads",
         [&] { write("ui/menu/menu.xml", nestedImages(deepest)); },
         {}},
        {"a level deeper", [&] { write("ui/menu/menu.xml", nestedImages(deepest + 1)); }, refused},
        {"100,000 deep", [&] { write("ui/menu/menu.xml", nestedImages(100'000)); }, refused},
    });
}

// A page that asks its interface file for a widget the interface widget table lacks there fails
// the check, which the build runs, as does a source asking for widgets of no known page.
TEST_F(DataCheckTest, APageAskingForAWidgetTheTableLacksFailsTheCheck) {
    // Page sources live under code_/src/pages; each is tied to an interface file by the table in
    // asking_sources.cpp that the expected message names.
    std::filesystem::create_directories(code_ / "src/pages");
    std::ofstream(code_ / "src/pages/main_menu_scene.cpp") << R"cpp(
        void MainMenuScene::activate() {
            button("play_game_bt").setOpacity(0.0f);
            for (const char* name : {"cog_01", "cog_13"}) {
                image(name).centerAnchor();
            }
        })cpp";
    // NewPage has no tied interface file, so any by-name lookup in it is refused.
    std::ofstream(code_ / "src/pages/new_page.cpp") << "void NewPage::a() { image(\"bg\"); }";
    // play_game_bt and cog_01 pass, so the table lists them for the main menu; of the names in the
    // loop only cog_13 is reported.
    EXPECT_EQ(check(),
              (std::vector<std::string>{
                  (code_ / "src/pages/main_menu_scene.cpp").string() +
                      ": asks ui/main_menu/main_menu.xml for the widget \"cog_13\", which the "
                      "interface widget table does not list there",
                  (code_ / "src/pages/new_page.cpp").string() +
                      ": asks for the widget \"bg\" by name, but no interface file is tied to "
                      "this source in src/elements/catalog/asking_sources.cpp",
              }));
}

// A name a page asks for through a helper of its own, a member function or a lambda that hands
// its parameter on to a lookup, or as a constant of the file, is held to the table as one it asks
// for directly.
TEST_F(DataCheckTest, APageAskingThroughItsOwnHelpersIsHeldToTheTable) {
    // The file names widgets through constants, a member helper, a helper taking a vector of names
    // and a lambda; each lookup must reach the table.
    std::filesystem::create_directories(code_ / "src/pages");
    std::ofstream(code_ / "src/pages/end_game_menu_scene.cpp") << R"cpp(
        namespace {
        constexpr const char* kTotal = "number_stripe_total";
        constexpr const char* kBonus = "number_stripe_bonus";
        }  // namespace
        NumberStripe& EndGameMenuScene::stripe(std::string_view name) const {
            return widgetOf<NumberStripe>(name);
        }
        void EndGameMenuScene::stretchBars(const std::vector<std::string_view>& names) {
            for (std::string_view name : names) {
                widgetOf<StretchedImage>(name).setSize(1.0f, 1.0f);
            }
        }
        void EndGameMenuScene::activate() {
            stripe(kTotal).setStyle(2);
            for (const char* name : {kTotal, kBonus}) {
                stripe(name).animateTo(0);
            }
            stretchBars({"structure_02_a", "structure_02_f"});
            const auto hide = [this](const char* name) { image(name).setOpacity(0.0f); };
            hide("time_bonus_gold_medal");
            hide("time_bonus_platinum_medal");
        })cpp";
    // Only the second name of each pair is reported: number_stripe_total, structure_02_a and
    // time_bonus_gold_medal pass.
    const std::string asks = (code_ / "src/pages/end_game_menu_scene.cpp").string() +
                             ": asks ui/end_game_menu/end_game_menu.xml for the widget \"";
    const std::string unlisted = "\", which the interface widget table does not list there";
    // kTotal reaches the table both directly and through the loop; it gives no line, so each name
    // is judged once whatever path carries it.
    EXPECT_EQ(check(), (std::vector<std::string>{asks + "number_stripe_bonus" + unlisted,
                                                 asks + "structure_02_f" + unlisted,
                                                 asks + "time_bonus_platinum_medal" + unlisted}));
}

// The pages' common scene asks for the bar of a volume slider's level on both pages that show
// one: a name is held to the table of each.
TEST_F(DataCheckTest, ThePagesCommonLookupsAreHeldToEveryPageThatMakesThem) {
    // The common menu scene is tied to both the pause menu and the options menu.
    std::filesystem::create_directories(code_ / "src/pages");
    std::ofstream(code_ / "src/pages/menu_scene.cpp") << R"cpp(
        Image& MenuScene::addSliderLevelBar(const UINode& slider, float dy) {
            image("slider_level");
            image("apply_bt_hover");
            image("volume_knob");
        })cpp";
    const std::string asks = (code_ / "src/pages/menu_scene.cpp").string() + ": asks ";
    const std::string unlisted = "\", which the interface widget table does not list there";
    // slider_level passes on both pages; apply_bt_hover fails only for the pause menu and
    // volume_knob only for the options menu, so each page's table is consulted separately.
    EXPECT_EQ(check(),
              (std::vector<std::string>{
                  asks + "ui/pause_menu/pause_menu.xml for the widget \"apply_bt_hover" + unlisted,
                  asks + "ui/option_menu/option_menu.xml for the widget \"volume_knob" + unlisted,
              }));
}

TEST_F(DataCheckTest, EveryNamedFileMustExist) {
    // The colour problem is reported with its line inside the message rather than as a file:line
    // prefix.
    write("ui/menu/menu.xml",
          "<scene><Elements>\n<image texture=\"ui/menu/gone.png\"/>"
          "\n<label color=\"1, 2, 3\" y=\"100\"/></Elements></scene>");
    // A file in one language folder with no copy at the root is reported with every language that
    // lacks it, German being left out.
    write("de/ui/only_german.xml", "<x/>");
    // A copy at the root serves the languages that have none of their own.
    write("ru/ui/plate.png", "x");
    // Russian has its own plate and the root copy serves the rest, so no line names plate.png.
    write("ui/plate.png", "x");
    std::ofstream(code_ / "audio.cpp") << "play(\"audio/sfx/door.wav\");";
    // The source file's missing data file is reported under the source path, after the data
    // folder's problems.
    EXPECT_EQ(
        check(),
        (std::vector<std::string>{
            "ui/only_german.xml: missing in the language folders en, fr, es, it, ru, "
            "jp, cn",
            "ui/menu/menu.xml: invalid colour \"1, 2, 3\" in attribute \"color\" of <label> on "
            "line 3",
            "ui/menu/menu.xml:2: the texture ui/menu/gone.png does not exist",
            (code_ / "audio.cpp").string() + ": the data file audio/sfx/door.wav does not exist",
        }));
}

TEST_F(DataCheckTest, OnlyBackgroundsReachTheRowsAWideScreenCutsOff) {
    // The fixture's image is 2 x 1 pixels.
    const struct {
        // The widget's XML, starting with '<' and its type name.
        const char* widget;
        // True when the check should report the widget as reaching the cut-off rows.
        bool refused;
    } cases[] = {
        {"<label y=\"24\" height=\"720\"/>", false},
        {"<label y=\"23\"/>", true},
        {"<label y=\"728\"/>", false},  // one 16-pixel line ends on the last shown row
        {"<label y=\"729\"/>", true},
        {"<label y=\"600\" height=\"150\"/>", true},
        {"<image texture=\"ui/menu/bg.png\" y=\"743\"/>", false},
        {"<image texture=\"ui/menu/bg.png\" y=\"744\"/>", true},
        {"<button texture=\"ui/menu/bg.png\" x=\"-10\" y=\"10\"/>", true},
        {"<character_thumb y=\"20\"/>", true},
        // Backdrops and bands: at least half the width running to a side edge, or running on to
        // an edge of the largest screen.
        {"<stretchedimage texture=\"ui/menu/bg.png\" width=\"1024\" height=\"768\"/>", false},
        {"<stretchedimage texture=\"ui/menu/bg.png\" x=\"-768\" y=\"-336\" width=\"2560\" "
         "height=\"1440\"/>",
         false},
        {"<stretchedimage texture=\"ui/menu/bg.png\" x=\"512\" width=\"512\" height=\"8\"/>",
         false},
        {"<stretchedimage texture=\"ui/menu/bg.png\" width=\"511\" height=\"8\"/>", true},
        {"<stretchedimage texture=\"ui/menu/bg.png\" x=\"1\" width=\"1022\" height=\"8\"/>", true},
        {"<label x=\"-10\" width=\"1100\"/>", true},
        {"<stretchedimage texture=\"ui/menu/bg.png\" x=\"400\" y=\"600\" width=\"200\" "
         "height=\"504\"/>",
         false},
        {"<stretchedimage texture=\"ui/menu/bg.png\" x=\"400\" y=\"600\" width=\"200\" "
         "height=\"503\"/>",
         true},
        // Only what the page lays out in the design itself: children sit in their parent.
        {"<image texture=\"ui/menu/bg.png\" y=\"100\"><label y=\"-100\"/></image>", false},
        // What rolls through the page's window shows only there.
        {"<label x=\"10\" y=\"110\" height=\"900\"/><stretchedimage name=\"container\" "
         "texture=\"ui/menu/bg.png\" x=\"0\" y=\"100\" width=\"50\" height=\"50\"/>",
         false},
        {"<label x=\"60\" y=\"110\" height=\"900\"/><stretchedimage name=\"container\" "
         "texture=\"ui/menu/bg.png\" x=\"0\" y=\"100\" width=\"50\" height=\"50\"/>",
         true},
        // A "container" inside another widget is no window of the page: it sits in its parent.
        {"<label x=\"10\" y=\"110\" height=\"900\"/><label y=\"100\"><stretchedimage "
         "name=\"container\" texture=\"ui/menu/bg.png\" x=\"0\" y=\"100\" width=\"50\" "
         "height=\"50\"/></label>",
         true},
    };
    // Each pass rewrites the same menu file, so the cases do not add up.
    for (const auto& [widget, refused] : cases) {
        write("ui/menu/menu.xml",
              std::string("<scene><Elements>\n") + widget + "</Elements></scene>");
        // widget + 1 skips '<' and strcspn stops at the first space, '/' or '>', so "<label
        // y=\"23\"/>" yields "label" for the message.
        const std::vector<std::string> expected =
            refused ? std::vector<std::string>{"ui/menu/menu.xml:2: a " +
                                               std::string(widget + 1,
                                                           std::strcspn(widget + 1, " />")) +
                                               " reaches the top or bottom 24 rows of the design, "
                                               "which a 1280 x 720 screen cuts off; only a "
                                               "backdrop or band may"}
                    : std::vector<std::string>{};
        // The streamed widget names the case that failed.
        EXPECT_EQ(check(), expected) << widget;
    }
}

// The game loads the object a generator releases with the level, after the level's own objects.
TEST_F(DataCheckTest, LevelsFindTheirObjectsIconsAndTexts) {
    // A stock, an obstacle, a source and a generator, each naming an object file the folder lacks.
    writeLevel("levels/l1.level",
               "<stock type=\"flask\" count=\"1\"/><obstacle object=\"wall\" x=\"0\" y=\"0\"/>"
               "<source x=\"0\" y=\"0\" state=\"gas\" colour=\"red\"/>"
               "<apparatus type=\"solid_generator\" x=\"0\" y=\"0\"/>");
    // The second entry has only a filename, so it lacks every other attribute and its file;
    // "story" is an id no language holds.
    write("config/levels.xml",
          "<levels><level filename=\"l1.level\" partime=\"60\" title_text=\"hello\" "
          "description_text=\"story\"/>\n<level filename=\"l2.level\"/></levels>");
    // The source yields obstacles/source_01.albo and the generator's released object
    // obstacles/cube.albo is reported after the level's own objects.
    EXPECT_EQ(check(),
              (std::vector<std::string>{
                  "levels/l1.level: the object file alembics/flask.albo does not exist",
                  "levels/l1.level: the stock icon alembics/icons/flask_icon.png does not "
                  "exist",
                  "levels/l1.level: the object file obstacles/wall.albo does not exist",
                  "levels/l1.level: the object file obstacles/source_01.albo does not exist",
                  "levels/l1.level: the object file alembics/solid_generator.albo does not exist",
                  "levels/l1.level: the object file obstacles/cube.albo does not exist",
                  "config/levels.xml:2: a level needs its \"partime\" in seconds",
                  "config/levels.xml:2: a level needs \"title_text\"",
                  "config/levels.xml:2: a level needs \"description_text\"",
                  "config/levels.xml:2: the level file levels/l2.level does not exist",
                  "config/levels.xml:1: the text id \"story\" is missing in en, fr, de, es, "
                  "it, ru, jp, cn",
              }));
}

// Red water and blue stones fall side by side, and the one beaker takes only the water; the
// level's old description named a blue-stone goal as well.
TEST_F(DataCheckTest, EveryLanguageNamesTheGoalsTheTargetsTake) {
    // The one beaker and the one source object the level names, each a single layer, so no object
    // file is missing.
    writeObject("targets/target_01.albo", "<layer name=\"beaker\"/>");
    writeObject("obstacles/source_01.albo", "<layer name=\"tap\"/>");
    writeLevel("levels/level_12.level",
               "<source x=\"0\" y=\"0\" state=\"liquid\" colour=\"red\"/>"
               "<source x=\"20\" y=\"0\" state=\"solid\" colour=\"blue\"/>"
               "<target object=\"target_01\" x=\"0\" y=\"40\" state=\"liquid\" colour=\"red\"/>");
    write("config/levels.xml",
          "<levels><level filename=\"level_12.level\" partime=\"60\" title_text=\"hello\" "
          "description_text=\"level_12_description\"/></levels>");
    // Between # signs each description names a goal as colour/state; here both name red/liquid,
    // which the one target takes.
    for (const char* language : languageFolders) {
        writeTexts(language,
                   "<t id=\"hello\">Hi</t><t id=\"level_12_description\">Only the "
                   "water.#red/liquid#red/liquid#</t>");
    }
    // The icons that the descriptions name.
    for (const char* icon :
         {"rare_icon/liquid_red_rare.png", "object_goal_mini/red_indicator_39_0.png",
          "object_goal_mini/liquid_indicator_42_32.png", "object_goal_mini/blue_indicator_39_0.png",
          "object_goal_mini/solid_indicator_42_32.png"}) {
        // Each icon the descriptions can name must exist; without them the first check would
        // report missing icons.
        writeBytes(std::string("ui_custom/") + icon, test::tinyPng());
    }
    // Everything matches, so the check finds no problem before the French text is changed.
    EXPECT_EQ(check(), std::vector<std::string>{});

    writeTexts("fr",
               "<t id=\"hello\">Salut</t>\n<t id=\"level_12_description\">L'eau rouge et les "
               "pierres bleues tombent côte à côte, et le bécher ne veut que "
               "l'eau.#red/liquid#blue/solid#red/liquid#</t>");
    // Only the added goal is reported; the French entry still names red/liquid, so nothing else is
    // wrong.
    EXPECT_EQ(check(), std::vector<std::string>{
                           "fr/ui/textlist.xml:2: \"level_12_description\" of "
                           "levels/level_12.level names the goal blue/solid, which no target "
                           "takes"});

    // The game reads the device's copy of the level, whose one beaker takes the stones.
    writeTexts("fr",
               "<t id=\"hello\">Salut</t><t id=\"level_12_description\">Only the "
               "water.#red/liquid#red/liquid#</t>");
    // The device copy keeps both sources but its one target takes blue/solid instead of
    // red/liquid.
    writeLevel("iPad/levels/level_12.level",
               "<source x=\"0\" y=\"0\" state=\"liquid\" colour=\"red\"/>"
               "<source x=\"20\" y=\"0\" state=\"solid\" colour=\"blue\"/>"
               "<target object=\"target_01\" x=\"0\" y=\"40\" state=\"solid\" "
               "colour=\"blue\"/>");
    // Every language's description now names red/liquid, which no target in the device copy takes,
    // and omits blue/solid, which one does: two lines per language, in language order.
    std::vector<std::string> deviceFaults;
    for (const char* language : languageFolders) {
        for (const char* fault : {"names the goal red/liquid, which no target takes",
                                  "names no goal for blue/solid, which a target takes"}) {
            deviceFaults.push_back(std::string(language) +
                                   "/ui/textlist.xml:1: \"level_12_description\" of "
                                   "iPad/levels/level_12.level " +
                                   fault);
        }
    }
    // The main levels/level_12.level still matches the texts, so only the device copy is reported.
    EXPECT_EQ(check(), deviceFaults);
}

// The game refuses a level table it cannot read, one that lists no level or more than the level
// selection has plates for, and a level whose entry names no file.
TEST_F(DataCheckTest, TheLevelTableIsOneTheGameCanRead) {
    // An entry missing its filename and its closing; the cases use it cut short and with an empty
    // filename.
    const std::string entry =
        "<level partime=\"60\" title_text=\"hello\" description_text=\"hello\" ";
    // tableOf builds a table of n entries naming the same level, using the fixture_title and
    // fixture_story ids.
    const auto tableOf = [](int levels) {
        std::string table = "<levels>";
        for (int level = 0; level < levels; ++level) {
            table +=
                "<level filename=\"l1.level\" partime=\"60\" title_text=\"fixture_title\" "
                "description_text=\"fixture_story\"/>";
        }
        return table + "</levels>";
    };
    // The largest table is level_table::kMaxLevels entries, as many plates as the level selection
    // has.
    const int most = level_table::kMaxLevels;
    expectEach({
        {"no level",
         [&] { write("config/levels.xml", tableOf(0)); },
         {"config/levels.xml: the level table lists no level"}},
        {"the most levels", [&] { write("config/levels.xml", tableOf(most)); }, {}},
        {"one level too many",
         [&] { write("config/levels.xml", tableOf(most + 1)); },
         {"config/levels.xml: the level table lists " + std::to_string(most + 1) +
          " levels, more than the " + std::to_string(most) +
          " the level selection has plates for"}},
        {"no level table",
         [&] { std::filesystem::remove(data_ / "config/levels.xml"); },
         {"config/levels.xml: the level table does not exist"}},
        {"a level table cut short",
         [&] { write("config/levels.xml", "<levels>\n" + entry); },
         {"config/levels.xml:2: malformed XML: Error reading Attributes."}},
        {"an entry naming an empty file",
         [&] { write("config/levels.xml", "<levels>" + entry + "filename=\"\"/></levels>"); },
         {"config/levels.xml:1: a level needs its \"filename\""}},
    });
}

TEST_F(DataCheckTest, ALevelEntryTheSceneCannotUseIsRefused) {
    writeLevel("levels/l1.level", "<obstacle object=\"wall\" x=\"0\" y=\"0\"/>");
    writeObject("obstacles/wall.albo", "<layer name=\"bar\"/>");
    // A table of attribute strings and the line each should produce, or none.
    const struct {
        const char* attributes;
        const char* problem;  // empty: accepted
    } cases[] = {
        {"partime=\"60\" offset_x=\"-640\" offset_y=\"360.5\"", ""},
        {"partime=\"60\" offset_x=\"nan\"",
         "\"offset_x\" \"nan\" is not a finite number of level pixels"},
        {"partime=\"60\" offset_y=\"inf\"",
         "\"offset_y\" \"inf\" is not a finite number of level pixels"},
        {"partime=\"60\" offset_y=\"32768\"",
         "\"offset_y\" \"32768\" lies beyond any level (at most 32767 pixels either way)"},
        {"partime=\"60\" offset_x=\"-1e300\"",
         "\"offset_x\" \"-1e300\" lies beyond any level (at most 32767 pixels either way)"},
        {"partime=\"0\"", "\"partime\" \"0\" is not a whole number of seconds from 1 to 3600"},
        {"partime=\"-15\"", "\"partime\" \"-15\" is not a whole number of seconds from 1 to 3600"},
        {"partime=\"nan\"", "\"partime\" \"nan\" is not a whole number of seconds from 1 to 3600"},
        {"partime=\"20.5\"",
         "\"partime\" \"20.5\" is not a whole number of seconds from 1 to 3600"},
        {"partime=\"3601\"",
         "\"partime\" \"3601\" is not a whole number of seconds from 1 to 3600"},
    };
    // Other problems are allowed; each case looks only at lines about the entry's attributes.
    for (const auto& c : cases) {
        write("config/levels.xml", std::string("<levels>\n<level filename=\"l1.level\" ") +
                                       c.attributes +
                                       " title_text=\"hello\" description_text=\"hello\"/>"
                                       "</levels>");
        const std::vector<std::string> problems = check();
        const std::string expected = std::string("config/levels.xml:2: ") + c.problem;
        const bool found = std::find(problems.begin(), problems.end(), expected) != problems.end();
        const bool anyEntryProblem =
            std::any_of(problems.begin(), problems.end(), [](const std::string& problem) {
                return problem.starts_with("config/levels.xml:2: \"");
            });
        // An accepted case passes only if no attribute line appears; a refused case must produce
        // its exact message. The streamed list shows what the check returned.
        EXPECT_TRUE(*c.problem == '\0' ? !anyEntryProblem : found)
            << c.attributes << "\n"
            << ::testing::PrintToString(problems);
    }
}

// Clips, layer keys and a cut-short object file are all tested here; the test looks only for these
// lines among the problems.
TEST_F(DataCheckTest, ObjectsFindTheirClipsAndKeepTheirLayerKeysApart) {
    // The layer's name points to animations/wing.xml, whose only clip is "wings", so the lookup
    // for "wing" fails.
    writeObject("obstacles/door.albo", "<layer name=\"wing.xml\"/>");
    writeObject("obstacles/Gate.albo", "<layer name=\"bar\"/>");
    // Two objects whose paths and layer names differ only in letter case; the check is expected to
    // report the later one's layer 0 as sharing a key with the other.
    writeObject("obstacles/gate.albo", "<layer name=\"BAR\"/>");
    write("animations/wing.xml",
          "<clips><clip name=\"wings\" texture=\"wing.png\">\n<frame time=\"0.1\" "
          "X1=\"0\"/></clip></clips>");
    // Five bytes: the expected line places the end 1 byte into a 20-byte field starting at byte 4.
    writeBytes("broken.albo", {0x41, 0x4C, 0x42, 0x11, 0});
    const std::vector<std::string> problems = check();
    for (const char* expected :
         {"animations/wing.xml:1: the clip texture animations/wing.png does not exist",
          "animations/wing.xml:2: a frame needs the number \"X2\"",
          "obstacles/door.albo: animations/wing.xml has no clip named \"wing\"",
          "obstacles/gate.albo: layer 0 has the key of a layer of obstacles/Gate.albo",
          "broken.albo: at byte 4: the file ends 1 bytes into a field of 20"}) {
        EXPECT_NE(std::find(problems.begin(), problems.end(), expected), problems.end())
            << expected << "\n"
            << ::testing::PrintToString(problems);
    }
}

// Three data files, each checked by its own format rule.
TEST_F(DataCheckTest, SoundsRawImagesAndTheInstallLanguageAreChecked) {
    write("audio/sfx/click.wav", "RIFF");
    // Seven bytes that the expected line rejects for not holding width, height and one byte per
    // pixel.
    writeBytes("level_images/spot.raw", {0, 2, 0, 2, 1, 2, 3});
    write("init.dat", "German");
    const std::vector<std::string> problems = check();
    // Exactly one problem per file, in this order; ASSERT stops before indexing if the count
    // differs.
    ASSERT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
    // rfind with position 0 is a prefix test: the sound's line goes on with a detail the test does
    // not pin down.
    EXPECT_EQ(problems[0].rfind("audio/sfx/click.wav: ", 0), 0u);
    EXPECT_EQ(
        problems[1],
        "level_images/spot.raw: a raw image holds its width, height and a byte for each pixel");
    // The language file holds a word the check refuses; only the start of its line is compared.
    EXPECT_EQ(problems[2].rfind("init.dat: holds \"German\"", 0), 0u);
}

// A misspelt widget and a sprite, one inside the other, a top-level sprite and a button with no
// texture, plus a file cut short.
TEST_F(DataCheckTest, UnknownWidgetTypesAndTextsCutInsideACharacterAreRefused) {
    // The Styles element and the character_thumb give no line, so only Elements' children are held
    // to the widget types.
    write("ui/menu/menu.xml",
          "<scene><Styles><look/></Styles><Elements>\n<button texture=\"ui/menu/bg.png\" "
          "y=\"100\">\n<lable><sprite/></lable></button>\n"
          "<character_thumb y=\"100\"/><sprite y=\"100\"/><button/></Elements></scene>");
    write("ui/cut.xml", "<scene>\xE2\x82");
    const std::vector<std::string> problems = check();
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "ui/cut.xml:0: malformed XML: the text ends inside a multi-byte "
                            "character",
                            "ui/menu/menu.xml: <lable> on line 3 is no widget type; it is skipped "
                            "with what it holds",
                            "ui/menu/menu.xml: <sprite> on line 4 is no widget type; it is skipped "
                            "with what it holds",
                            "ui/menu/menu.xml: a widget on line 4 names no texture",
                        }));
}

// Values the game refuses, or that a dump could not write back, fail the check as they fail
// the compilers.
TEST_F(DataCheckTest, LevelsAndObjectsHoldingValuesTheSourcesCannotGiveAreRefused) {
    // The one object each level's wall names, so the levels fail only on their own values.
    writeObject("obstacles/w.albo", "<layer name=\"a\"/>");
    // Levels are written with writeLevelFile instead of level sources, so they can hold values a
    // source cannot express.
    LevelFile level;
    level.width = level.height = 100;
    LevelObject wall;
    wall.fileName = "w";
    // NaN goes to nan.level and 1e37 to huge.level; both angles are refused as not finite in
    // degrees.
    for (const float angle : {std::numeric_limits<float>::quiet_NaN(), 1e37f}) {
        wall.angle = angle;
        level.objects = {wall};
        // The ternary picks the file by the float compared with the same literal, which matches
        // only in the second pass.
        writeBytes(angle == 1e37f ? "levels/huge.level" : "levels/nan.level",
                   writeLevelFile(level));
    }
    wall.angle = 0.0f;
    // 33,554,432 is past the expected range of -1,000,000..1,000,000 pixels.
    wall.x = 33'554'432;
    level.objects = {wall};
    writeBytes("levels/far.level", writeLevelFile(level));
    wall.x = 0;
    // The wall's name is bytes that fail UTF-8 at byte 0, as the expected line says.
    wall.name = "\xC3&";
    level.objects = {wall};
    writeBytes("levels/name.level", writeLevelFile(level));

    // Compiling a one-layer source, writing it and reading it back gives an ObjectFile with one
    // frame whose fields can then be set out of range.
    ObjectFile object = readObjectFile(writeObjectFile(
        compileObjectSource(SourceDocument("o", "<object><layer name=\"b\"/></object>"), "",
                            "obstacles/far.albo", nullptr)
            .object));
    // The same out-of-range place as the level, now in a frame of layer 0.
    object.layers[0].frames[0].x = 33'554'432;
    writeBytes("obstacles/far.albo", writeObjectFile(object));
    object.layers[0].frames[0].x = 0;
    // The layer name fails UTF-8 at byte 1, after one valid byte.
    object.layers[0].name = "c\xFF";
    writeBytes("obstacles/bytes.albo", writeObjectFile(object));

    // The frame place is reset before bytes.albo is written, so that file fails only on its name.
    EXPECT_EQ(
        check(),
        (std::vector<std::string>{
            "obstacles/bytes.albo: layer 0: the layer's name: the text is not UTF-8 at byte 1",
            "obstacles/far.albo: layer 0: the frame's place 33554432 px lies outside "
            "-1000000..1000000",
            "levels/far.level: the place 33554432 px lies outside -1000000..1000000",
            "levels/huge.level: the angle is not a finite number of degrees",
            "levels/name.level: the text is not UTF-8 at byte 0",
            "levels/nan.level: the angle is not a finite number of degrees",
        }));
}

// The physics stops on a falling body whose inertia about its centre of mass, or whose box's or
// polygon's area from the body's origin, does not come out above 0, and on such a polygon in any
// object when it is made.
TEST_F(DataCheckTest, ObjectsWhoseShapesThePhysicsStopsOnAreRefused) {
    // A one-layer object of 64 by 64 pixels, read back so its shapes can be replaced per file.
    ObjectFile object = readObjectFile(writeObjectFile(
        compileObjectSource(SourceDocument("o",
                                           "<object><layer width=\"64\" height=\"64\"/>"
                                           "</object>"),
                            "", "obstacles/o.albo", nullptr)
            .object));
    // writeShapes replaces layer 0's shapes and writes the object under a path; the paths decide
    // which objects count as falling bodies.
    const auto writeShapes = [&](const std::string& path, std::vector<ObjectShape> shapes) {
        object.layers[0].shapes = std::move(shapes);
        writeBytes(path, writeObjectFile(object));
    };
    // A circle's values are its centre, its radius and a trailing 0.
    const auto circle = [](std::int16_t x, std::int16_t y, std::int16_t radius) {
        return ObjectShape{.kind = ShapeKind::circle, .values = {x, y, radius, 0}, .points = {}};
    };
    // A 1-by-1 box 8000 pixels along each axis from the layer's centre; its area from that centre
    // comes out at 0.
    const ObjectShape farBox{.kind = ShapeKind::box, .values = {8000, 8000, 1, 1}, .points = {}};
    // A unit triangle at the same distance; as a polygon it fails in any object, not only falling
    // bodies.
    const ObjectShape farTriangle{.kind = ShapeKind::polygon,
                                  .points = {{8000, 8000}, {8001, 8000}, {8000, 8001}}};
    // A box close to the centre, giving small_balloon a body the physics accepts.
    const ObjectShape balloonBody{
        .kind = ShapeKind::box, .values = {-14, 44, 28, 24}, .points = {}};
    // Far from the centre with radius 1, the circle's inertia about the centre of mass does not
    // come out above 0.
    writeShapes("obstacles/gas_balloon.albo", {circle(2000, 0, 1)});
    writeShapes("obstacles/cube.albo", {circle(0, 16000, 1)});
    writeShapes("obstacles/heavy_cube.albo", {farBox});
    writeShapes("targets/balloon_target.albo", {circle(-2000, 0, 1)});
    writeShapes("obstacles/far_wall.albo", {farTriangle});
    // Sound: a balloon's shapes near its centre, and far shapes whose body stands still.
    writeShapes("obstacles/small_balloon.albo", {circle(0, -22, 44), balloonBody});
    // far_post and cube_generator hold far shapes too but are not expected in the list, so their
    // bodies are treated as standing still.
    writeShapes("obstacles/far_post.albo", {circle(2000, 0, 1), farBox});
    writeShapes("alembics/cube_generator.albo", {circle(0, 16000, 1)});

    // Reports are expected in this order, and each only has to start with its expected text.
    const std::vector<std::string> problems = check();
    const std::string inertia =
        ": as a falling body, its rotational inertia about the centre of mass comes out at ";
    const std::string area =
        "the area, summed from the layer's centre as the physics sums it, comes out at 0 square "
        "metres, not above 1.19209e-07: the shape is too small for its distance from the centre";
    // Only cube's line is given in full; the inertia lines for gas_balloon and balloon_target end
    // in numbers the test leaves open.
    const std::string expected[] = {
        "obstacles/cube.albo" + inertia +
            "0 kg m2, not above 0: its shapes are too small for "
            "their distance from the layer's centre",
        "obstacles/far_wall.albo: layer 0, shape 0: " + area,
        "obstacles/gas_balloon.albo" + inertia,
        "obstacles/heavy_cube.albo: as a falling body, a box or polygon: " + area,
        "targets/balloon_target.albo" + inertia,
    };
    // ASSERT stops before indexing if a shape is missing from, or added to, the list.
    ASSERT_EQ(problems.size(), std::size(expected)) << ::testing::PrintToString(problems);
    for (std::size_t i = 0; i < problems.size(); ++i) {
        // starts_with lets each line end in a computed value the test does not fix.
        EXPECT_TRUE(problems[i].starts_with(expected[i])) << problems[i];
    }
}

// The game's own data folder, as the build made it, against the game's code.
TEST(GameDataTest, TheBuiltDataFolderIsConsistent) {
    // QUILLMERE_DATA_DIR gives the built data folder; the check should find nothing against the
    // names the game's code asks for.
    EXPECT_EQ(checkDataFolder(QUILLMERE_DATA_DIR, gameCodeReferences()),
              std::vector<std::string>{});
}

}  // namespace
}  // namespace quillmere::data
