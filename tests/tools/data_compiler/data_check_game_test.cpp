#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data_compiler/data_lookup.h"
#include "data_compiler/sound_source.h"
#include "data_compiler/source_document.h"
#include "elements/catalog/interface_widgets.h"
#include "tools/data_compiler/data_check_fixture.h"
#include "tools/data_compiler/data_fixtures.h"

namespace quillmere::data {
namespace {

// What the game refuses, or does not read, as the check sees it: each case lays its files over
// the fixture's consistent folder.
class DataCheckGameTest : public test::DataCheckTest {
  protected:
    // A level of one red-water tap and one beaker for it, listed with the description `story`
    // in every language.
    void writeLevelWithDescription(const std::string& story) const {
        writeObject("targets/target_01.albo", "<layer name=\"beaker\"/>");
        writeObject("obstacles/source_01.albo", "<layer name=\"tap\"/>");
        writeLevel("levels/l1.level",
                   "<source x=\"0\" y=\"0\" state=\"liquid\" colour=\"red\"/>"
                   "<target object=\"target_01\" x=\"0\" y=\"40\" state=\"liquid\" "
                   "colour=\"red\"/>");
        write("config/levels.xml",
              "<levels><level filename=\"l1.level\" partime=\"60\" title_text=\"hello\" "
              "description_text=\"l1_story\"/></levels>");
        for (const char* language : languageFolders) {
            writeDescription(language, story);
        }
    }

    void writeDescription(const std::string& language, const std::string& story) const {
        writeTexts(language, "<t id=\"hello\">Hi</t><t id=\"l1_story\">" + story + "</t>");
    }
};

const std::string& wav() {
    static const std::string sound = [] {
        const auto bytes = compileSoundSource(
            SourceDocument("s.wav.xml",
                           "<sound length=\"0.01\"><tone wave=\"sine\" from=\"440\" "
                           "volume=\"0.5\"/></sound>"));
        return std::string(bytes.begin(), bytes.end());
    }();
    return sound;
}

// The game's font list stops the program on a file that FreeType does not open as a font,
// wherever the language finds it. One line for each bad file, however many families name it.
TEST_F(DataCheckGameTest, FontsAreOpenedAsTheGameOpensThem) {
    const std::string font = test::tinyFont();
    expectEach({
        {"junk at the root",
         [&] { write("fonts/serif.ttf", "junk"); },
         {"fonts/fonts.xml:1: the font file fonts/serif.ttf: not a font"}},
        {"a font cut short in the device's folder",
         [&] { write("iPad/fonts/cjk.ttc", font.substr(0, 30)); },
         {"fonts/fonts.xml:1: the font file iPad/fonts/cjk.ttc: not a font"}},
        {"junk in the German folder",
         [&] { write("de/fonts/serif.ttf", "junk"); },
         {"fonts/fonts.xml:1: in de: the font file de/fonts/serif.ttf: not a font"}},
        {"junk that three families on their own lines name",
         [&] {
             write("fonts/fonts.xml",
                   "<fonts>\n<font family=\"Times New Roman\" file=\"serif.ttf\"/>\n"
                   "<font family=\"Times new roman\" file=\"serif.ttf\"/>\n"
                   "<font family=\"times new roman\" file=\"serif.ttf\"/>\n"
                   "<font family=\"KozGo\" file=\"cjk.ttc\"/>"
                   "<font family=\"STHeiti\" file=\"cjk.ttc\"/></fonts>");
             write("fonts/serif.ttf", "junk");
         },
         {"fonts/fonts.xml:2: the font file fonts/serif.ttf: not a font"}},
        {"junk that a good German copy shadows in German only",
         [&] {
             write("fonts/cjk.ttc", "junk");
             write("de/fonts/cjk.ttc", font);
         },
         {"fonts/fonts.xml:1: in en, fr, es, it, ru, jp, cn: the font file fonts/cjk.ttc: not a "
          "font"}},
    });
}

// The level selection shows the icons of a level's rare particle and goals by the names its
// description's tokens make, and the level the rare particle's icon; the game stops on a spoilt
// one before any level can be reached.
TEST_F(DataCheckGameTest, TheGoalIconsThatDescriptionsNameAreTextures) {
    const auto icons = [&] {
        for (const char* icon : {"ui_custom/rare_icon/gas_white_rare.png",
                                 "ui_custom/object_goal_mini/red_indicator_39_0.png",
                                 "ui_custom/object_goal_mini/liquid_indicator_42_32.png"}) {
            writeBytes(icon, test::tinyPng());
        }
    };
    expectEach({
        {"every icon sound",
         [&] {
             writeLevelWithDescription("Red water.#white/gas#red/liquid#");
             icons();
         },
         {}},
        {"a spoilt rare icon",
         [&] {
             writeLevelWithDescription("Red water.#white/gas#red/liquid#");
             icons();
             write("ui_custom/rare_icon/gas_white_rare.png", "x");
         },
         {"config/levels.xml:1: the goal icon ui_custom/rare_icon/gas_white_rare.png: not a PNG "
          "that decodes"}},
        {"a spoilt goal state icon in the device's folder",
         [&] {
             writeLevelWithDescription("Red water.#white/gas#red/liquid#");
             icons();
             write("iPad/ui_custom/object_goal_mini/liquid_indicator_42_32.png", "x");
         },
         {"config/levels.xml:1: the goal icon "
          "iPad/ui_custom/object_goal_mini/liquid_indicator_42_32.png: not a PNG that decodes"}},
        {"a missing goal colour icon",
         [&] {
             writeLevelWithDescription("Red water.#white/gas#red/liquid#");
             icons();
             std::filesystem::remove(data_ / "ui_custom/object_goal_mini/red_indicator_39_0.png");
         },
         {"config/levels.xml:1: the goal icon ui_custom/object_goal_mini/red_indicator_39_0.png "
          "does not exist"}},
        {"a rare particle that only the French description names",
         [&] {
             writeLevelWithDescription("Red water.#white/gas#red/liquid#");
             icons();
             writeDescription("fr", "L'eau rouge.#cyan/solid#red/liquid#");
         },
         {"config/levels.xml:1: in fr: the goal icon ui_custom/rare_icon/solid_cyan_rare.png does "
          "not exist"}},
    });
}

// The game's file system refuses a name holding ":" or "\" or a "." or ".." part, though a file
// of that name lies in the folder; the game then refuses the level or stops.
TEST_F(DataCheckGameTest, NamesTheGamesFileSystemRefusesFindNothing) {
    const auto menuNaming = [&](const std::string& texture) {
        write("ui/menu/menu.xml",
              "<scene><Elements><image texture=\"" + texture + "\" y=\"100\"/></Elements></scene>");
    };
    expectEach({
        {"a texture holding \":\"",
         [&] {
             menuNaming("ui/menu/bg:large.png");
             writeBytes("ui/menu/bg:large.png", test::tinyPng());
         },
         {"ui/menu/menu.xml:1: the texture ui/menu/bg:large.png does not exist"}},
        {"a texture holding \"\\\"",
         [&] {
             menuNaming("ui\\menu\\bg.png");
             writeBytes("ui\\menu\\bg.png", test::tinyPng());
         },
         {"ui/menu/menu.xml:1: the texture ui\\menu\\bg.png does not exist"}},
        {"a texture through a \"..\" part",
         [&] { menuNaming("ui/../ui/menu/bg.png"); },
         {"ui/menu/menu.xml:1: the texture ui/../ui/menu/bg.png does not exist"}},
        {"a texture through a \".\" part",
         [&] { menuNaming("ui/./menu/bg.png"); },
         {"ui/menu/menu.xml:1: the texture ui/./menu/bg.png does not exist"}},
        {"a level file holding \":\"",
         [&] {
             writeLevel("levels/l:1.level", "");
             write("config/levels.xml",
                   "<levels><level filename=\"l:1.level\" partime=\"60\" title_text=\"hello\" "
                   "description_text=\"hello\"/></levels>");
         },
         {"config/levels.xml:1: the level file levels/l:1.level does not exist"}},
    });
}

// A copy that no language loads is not judged, whatever its kind; "init.dat" is read before the
// game sets its device's and language's folders, so only the root's counts.
TEST_F(DataCheckGameTest, SoundsAndRawImagesAreJudgedWhereTheGameReadsThem) {
    expectEach({
        {"a spoilt root sound under a good device's copy",
         [&] {
             write("audio/sfx/click.wav", "RIFF");
             write("iPad/audio/sfx/click.wav", wav());
         },
         {}},
        {"a spoilt German sound",
         [&] {
             write("audio/sfx/click.wav", wav());
             write("de/audio/sfx/click.wav", "RIFF");
         },
         {"de/audio/sfx/click.wav: file is not of WAVE format"}},
        {"a spoilt root raw image under a good device's copy",
         [&] {
             writeBytes("level_images/spot.raw", {0, 2, 0, 2, 1, 2, 3});
             writeBytes("iPad/level_images/spot.raw", {0, 1, 0, 1, 9});
         },
         {}},
        {"a spoilt raw image in the device's folder",
         [&] {
             writeBytes("level_images/spot.raw", {0, 1, 0, 1, 9});
             writeBytes("iPad/level_images/spot.raw", {0, 2, 0, 2, 1, 2, 3});
         },
         {"iPad/level_images/spot.raw: a raw image holds its width, height and a byte for each "
          "pixel"}},
        {"an unknown language in the device's \"init.dat\"",
         [&] { write("iPad/init.dat", "German"); },
         {}},
    });
}

// A PNG whose text chunk is damaged decodes with a warning from libpng, and one cut short fails
// with an error; the check gives its own line for the second and says nothing else.
TEST_F(DataCheckGameTest, TheCheckPrintsNothingButItsLines) {
    std::vector<std::uint8_t> png = test::tinyPng();
    // After the signature and the header chunk: a tEXt chunk "k" = "v" with a wrong CRC.
    const std::vector<std::uint8_t> text = {0,   0, 0,   3, 't', 'E', 'X', 't',
                                            'k', 0, 'v', 0, 0,   0,   0};
    png.insert(png.begin() + 33, text.begin(), text.end());
    writeBytes("ui/menu/bg.png", png);
    write("ui/menu/cut.xml",
          "<scene><Elements><image texture=\"ui/menu/cut.png\" y=\"100\"/></Elements></scene>");
    writeBytes("ui/menu/cut.png",
               std::vector<std::uint8_t>(test::tinyPng().begin(), test::tinyPng().begin() + 45));
    ::testing::internal::CaptureStderr();
    const std::vector<std::string> problems = check();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(problems, std::vector<std::string>{"ui/menu/cut.xml:1: the texture ui/menu/cut.png: "
                                                 "not a PNG that decodes"});
}

// The screen as the game's table asks for it, a widget a line from the third line on, each with
// the images its type shows, all but `left out`; then `extra` on a line of its own. They stand in
// a label clear of the screen's edges.
std::string screenAsAsked(std::string_view file, const std::string& extra,
                          std::string_view leftOut = {}) {
    std::string screen = "<scene>\n<Elements><label y=\"100\">\n";
    for (const interface_widgets::Widget& widget : interface_widgets::requiredWidgets(file)) {
        if (widget.name == leftOut) {
            continue;
        }
        const std::string type = widget.type.empty() ? "label" : std::string(widget.type);
        screen += "<" + type + " name=\"" + std::string(widget.name) +
                  "\" texture=\"ui/menu/bg.png\" texture2=\"ui/menu/bg.png\"/>\n";
    }
    return screen + extra + "\n</label></Elements></scene>";
}

std::string pauseMenu(const std::string& extra, std::string_view leftOut = {}) {
    return screenAsAsked(interface_widgets::kPauseMenuFile, extra, leftOut);
}

// A screen the game's code works with holds the widgets it asks for by name, each of the type it
// works with (the last of a name counts, as in the game), and every image, button and slider
// names the images it shows, by itself or by its style: the scene's own, else the shared one of
// the language. The screen is read as the game builds it: a widget inside an element of no
// widget type is dropped with it, a name may come from a style, and an image attribute left
// empty keeps the style's image, while one the widget names stands over its style's. Where the
// build stops, the screen's one fault is the stop: the widgets after it are not asked for.
TEST_F(DataCheckGameTest, ScreensHoldWhatTheGameBuildsThemFrom) {
    const std::string file = std::string(interface_widgets::kPauseMenuFile);
    const std::size_t count = interface_widgets::requiredWidgets(file).size();
    const std::string last = " on line " + std::to_string(count + 3);
    const auto lay = [&](const std::string& screen) { return [=, this] { write(file, screen); }; };
    const auto layStyles = [this] {
        write("ui/styles.xml", R"(<styles><s stylename="plate" texture="ui/menu/bg.png"/>)"
                               R"(<s stylename="backdrop" name="bg" texture="ui/menu/bg.png"/>)"
                               "\n"
                               R"(<s stylename="lost" texture="ui/menu/gone.png"/></styles>)");
    };
    const auto layWithStyles = [&](const std::string& screen) {
        return [=, this] {
            layStyles();
            write(file, screen);
        };
    };
    // The build stops at an image without its texture ahead of all the rest.
    std::string stoppedFirst = pauseMenu("");
    stoppedFirst.insert(stoppedFirst.find("<label"), "<image/>");
    expectEach({
        {"every widget", lay(pauseMenu("")), {}},
        {"a background of a stretched image",
         lay(pauseMenu(R"(<stretchedimage name="bg" texture="ui/menu/bg.png"/>)")),
         {}},
        {"images of a shared style and of the scene's own",
         [&] {
             layStyles();
             write(file,
                   "<scene><Styles><s stylename=\"own\" texture=\"ui/menu/bg.png\"/></Styles>" +
                       pauseMenu(R"(<image style="plate"/><image style="own"/>)").substr(7));
         },
         {}},
        {"the backdrop named by its style",
         layWithStyles(pauseMenu(R"(<stretchedimage style="backdrop"/>)", "bg")),
         {}},
        {"cog_04 of an empty texture and its style's",
         layWithStyles(pauseMenu(R"(<image name="cog_04" texture="" style="plate"/>)", "cog_04")),
         {}},
        {"an image of its own over its style's",
         layWithStyles(pauseMenu(R"(<image texture="ui/menu/bg.png" style="lost"/>)")),
         {}},
        {"an empty texture leaving its style's",
         layWithStyles(pauseMenu(R"(<image texture="" style="lost"/>)")),
         {file + ":" + std::to_string(count + 3) +
          ": the texture ui/menu/gone.png does not exist"}},
        {"cog_04 renamed",
         lay(pauseMenu(R"(<image name="cog_05" texture="ui/menu/bg.png"/>)", "cog_04")),
         {file + ": there is no widget \"cog_04\""}},
        {"the resume button inside a frame",
         lay(pauseMenu(R"(<frame><button name="resume_bt" texture="ui/menu/bg.png"/></frame>)",
                       "resume_bt")),
         {file + ": <frame> on line " + std::to_string(count + 2) +
              " is no widget type; it is skipped with what it holds",
          file + ": there is no widget \"resume_bt\""}},
        {"the slider made an image at last",
         lay(pauseMenu(R"(<image name="effects_volume_slider" texture="ui/menu/bg.png"/>)")),
         {file + ": the widget \"effects_volume_slider\"" + last + " is not of type <slider>"}},
        {"the backdrop a label",
         lay(pauseMenu(R"(<label name="bg"/>)")),
         {file + ": the widget \"bg\"" + last + " is not of type <image>"}},
        {"an empty texture",
         lay(pauseMenu(R"(<image name="cog_1" texture=""/>)")),
         {file + ": the widget \"cog_1\"" + last + " names no texture"}},
        {"no texture",
         lay(pauseMenu("<image/>")),
         {file + ": a widget" + last + " names no texture"}},
        {"no texture first, before every widget the game asks for",
         lay(stoppedFirst),
         {file + ": a widget on line 2 names no texture"}},
        {"a misspelt style",
         lay(pauseMenu(R"(<image style="plaet"/>)")),
         {file + ": a widget" + last + " names no texture"}},
        {"a slider without its knob",
         lay(pauseMenu(R"(<slider texture="ui/menu/bg.png"/>)")),
         {file + ": a widget" + last + " names no texture2"}},
        {"a shared style without the texture in German",
         [&] {
             layStyles();
             write(file, pauseMenu(R"(<image style="plate"/>)"));
             write("de/ui/styles.xml", "<styles><s stylename=\"plate\"/></styles>");
         },
         {file + ": in de: a widget" + last + " names no texture"}},
        {"a shared style of a colour that does not read",
         [&] {
             write(file, pauseMenu(""));
             write("ui/styles.xml", "<styles>\n<s stylename=\"plate\" color=\"1, 2\"/></styles>");
         },
         {"ui/styles.xml: invalid colour \"1, 2\" in attribute \"color\" of <s> on line 2"}},
    });
}

// The front end's pages are held to the widgets their code asks for as the level's screens are.
TEST_F(DataCheckGameTest, PagesHoldTheWidgetsTheirCodeAsksFor) {
    const std::string mainMenu = "ui/main_menu/main_menu.xml";
    const std::string levels = "ui/select_level_menu/select_level_menu.xml";
    const std::string levelsLast =
        std::to_string(interface_widgets::requiredWidgets(levels).size() + 3);
    expectEach({
        {"every widget of the main menu",
         [&] { write(mainMenu, screenAsAsked(mainMenu, "")); },
         {}},
        {"the main menu's quit button taken out",
         [&] { write(mainMenu, screenAsAsked(mainMenu, "", "quit_bt")); },
         {mainMenu + ": there is no widget \"quit_bt\""}},
        {"the level's title made an image at last",
         [&] {
             write(levels, screenAsAsked(levels, R"(<image name="level_spec_title" )"
                                                 R"(texture="ui/menu/bg.png"/>)"));
         },
         {levels + ": the widget \"level_spec_title\" on line " + levelsLast +
          " is not of type <label>"}},
    });
}

// The in-level interface turns its cogs as images and only moves the cog by the stock, so only
// the former must be images.
TEST_F(DataCheckGameTest, TheInLevelCogsAreImagesWhereTheCodeTurnsThem) {
    const std::string inGame(interface_widgets::kInGameUiFile);
    const auto asLabel = [&](std::string_view cog) {
        return [=, this] {
            write(inGame, screenAsAsked(inGame, "<label name=\"" + std::string(cog) + "\"/>"));
        };
    };
    const std::string last = std::to_string(interface_widgets::requiredWidgets(inGame).size() + 3);
    expectEach({
        {"the cog by the stock a label", asLabel("img_cog"), {}},
        {"a turning cog a label",
         asLabel("cog_01"),
         {inGame + ": the widget \"cog_01\" on line " + last + " is not of type <image>"}},
    });
}

}  // namespace
}  // namespace quillmere::data
