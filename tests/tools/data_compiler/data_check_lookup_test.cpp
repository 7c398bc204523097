#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/src/graphics/png_writer.h"
#include "tools/data_compiler/data_check_fixture.h"
#include "tools/data_compiler/data_fixtures.h"

namespace fs = std::filesystem;

namespace quillmere::data {
namespace {

// The game looks for every file in the device's folder within the language's, the language's,
// the device's, then the data folder's root; its file system skips symbolic links. The check
// judges each file where the game reads it.
class DataCheckLookupTest : public test::DataCheckTest {
  protected:
    void writeImage(const std::string& name, int width, int height) const {
        write(name, vantrel::test::encodePng(vantrel::test::rgbaImage(
                        width, height, [](int, int) { return vantrel::test::Rgba{}; })));
    }

    // An object file whose class the compiler would refuse: compiled under a name of no class.
    void writeObjectOfNoClass(const std::string& path, const std::string& body) const {
        writeObject("no_class.albo", body);
        fs::create_directories((data_ / path).parent_path());
        fs::rename(data_ / "no_class.albo", data_ / path);
    }

    void link(const std::string& target, const std::string& name) const {
        fs::create_directories((data_ / name).parent_path());
        fs::create_symlink(target, data_ / name);
    }
};

const std::string cutOff =
    " reaches the top or bottom 24 rows of the design, which a 1280 x 720 screen cuts off; only "
    "a backdrop or band may";

// Without the device's folder in the check's lookups, it passes each faulty file here, or
// refuses the good clip file, and it takes an image's size from the root before the language.
TEST_F(DataCheckLookupTest, EveryKindOfFileIsFoundWhereTheGameFindsIt) {
    const std::string fonts =
        "<fonts><font family=\"Times New Roman\" file=\"serif.ttf\"/>"
        "<font family=\"Times new roman\" file=\"serif.ttf\"/>"
        "<font family=\"times new roman\" file=\"serif.ttf\"/>"
        "<font family=\"KozGo\" file=\"cjk.ttc\"/><font family=\"STHeiti\" file=\"cjk.ttc\"/>";
    expectEach({
        {"an interface file's missing texture",
         [&] {
             write("iPad/ui/menu/menu.xml",
                   "<scene><Elements>\n<image texture=\"ui/menu/gone.png\" y=\"100\"/>"
                   "</Elements></scene>");
         },
         {"iPad/ui/menu/menu.xml:2: the texture ui/menu/gone.png does not exist"}},
        {"an interface file's unknown widget",
         [&] {
             write("iPad/ui/menu/menu.xml",
                   "<scene><Elements>\n<sprite y=\"100\"/></Elements></scene>");
         },
         {"iPad/ui/menu/menu.xml: <sprite> on line 2 is no widget type; it is skipped with what "
          "it holds"}},
        {"a font list naming a missing font",
         [&] {
             write("iPad/fonts/fonts.xml",
                   fonts + "\n<font family=\"x\" file=\"gone.ttf\"/></fonts>");
         },
         {"iPad/fonts/fonts.xml:2: the font file fonts/gone.ttf does not exist"}},
        {"a level table naming a missing level",
         [&] {
             write("iPad/config/levels.xml",
                   "<levels>\n<level filename=\"gone.level\" partime=\"60\" title_text=\"hello\" "
                   "description_text=\"hello\"/></levels>");
         },
         {"iPad/config/levels.xml:2: the level file levels/gone.level does not exist"}},
        {"a character table",
         [&] { write("iPad/config/characters.xml", "<characters/>"); },
         {"iPad/config/characters.xml: the table holds six characters, ids 1 to 6"}},
        {"a tutorial list naming a missing picture",
         [&] {
             write("iPad/config/tutorial.xml",
                   "<tutorial>\n<page filename=\"gone.png\"/></tutorial>");
         },
         {"iPad/config/tutorial.xml:2: the tutorial picture /ui_custom/tutorial/gone.png does not "
          "exist"}},
        {"an English text list without the interface's text",
         [&] { write("iPad/en/ui/textlist.xml", "<texts/>"); },
         {"text lists: the text id \"hello\" is missing in en",
          "ui/menu/menu.xml:1: the text id \"HELLO\" is missing in en"}},
        {"a clip file with its picture beside it",
         [&] {
             writeObject("obstacles/flask.albo", "<layer name=\"flask_bubbles.xml\"/>");
             write("iPad/animations/flask_bubbles.xml",
                   "<clips><clip name=\"flask_bubbles\" texture=\"flask_bubbles.png\"><frame "
                   "time=\"0.1\" X1=\"0\" X2=\"2\" Y1=\"0\" Y2=\"1\" centerx=\"0\" centery=\"0\"/>"
                   "</clip></clips>");
             writeBytes("iPad/animations/flask_bubbles.png", test::tinyPng());
         },
         {}},
        {"an English image that runs into the cut-off rows",
         [&] { writeImage("en/ui/menu/bg.png", 2, 700); },
         {"ui/menu/menu.xml:1: in en: a image" + cutOff}},
        {"a tall image at the root that the device's copy shadows",
         [&] {
             writeImage("ui/menu/bg.png", 2, 700);
             writeBytes("iPad/ui/menu/bg.png", test::tinyPng());
         },
         {}},
    });
}

// Every texture, stock icon, picture and background is decoded as the game decodes it, its
// format told by its name as the game tells it, wherever the game finds it. Without the decoding
// the check passes each of these, and the game stops on the way into the level or the page.
TEST_F(DataCheckLookupTest, TexturesTheGameCannotDecodeAreRefused) {
    const auto levelWithStock = [&] {
        writeObject("alembics/flask.albo", "<layer name=\"f\"/>");
        writeLevel("levels/l1.level", "<stock type=\"flask\" count=\"1\"/>");
    };
    const auto codeNaming = [&](const std::string& file) {
        std::ofstream(code_ / "level.cpp") << "load(\"" << file << "\");";
    };
    expectEach({
        {"an interface texture",
         [&] { write("ui/menu/bg.png", "GIF89a"); },
         {"ui/menu/menu.xml:1: the texture ui/menu/bg.png: not a PNG that decodes"}},
        {"an interface texture in the device's folder",
         [&] { write("iPad/ui/menu/bg.png", "GIF89a"); },
         {"ui/menu/menu.xml:1: the texture iPad/ui/menu/bg.png: not a PNG that decodes"}},
        {"an interface texture in a language's folder in the device's",
         [&] { write("iPad/fr/ui/menu/bg.png", "GIF89a"); },
         {"ui/menu/menu.xml:1: in fr: the texture iPad/fr/ui/menu/bg.png: not a PNG that "
          "decodes"}},
        {"a texture of a format the game does not know",
         [&] {
             write("ui/menu/menu.xml",
                   "<scene><Elements><image texture=\"ui/menu/bg.jpg\" y=\"100\"/></Elements>"
                   "</scene>");
             writeBytes("ui/menu/bg.jpg", test::tinyPng());
         },
         {"ui/menu/menu.xml:1: the texture ui/menu/bg.jpg: the game makes textures of .png and "
          ".raw files only"}},
        {"a stock icon",
         [&] {
             levelWithStock();
             write("alembics/icons/flask_icon.png", "not an image");
         },
         {"levels/l1.level: the stock icon alembics/icons/flask_icon.png: not a PNG that "
          "decodes"}},
        {"a stock icon in the device's folder",
         [&] {
             levelWithStock();
             writeBytes("alembics/icons/flask_icon.png", test::tinyPng());
             write("iPad/alembics/icons/flask_icon.png", "not an image");
         },
         {"levels/l1.level: the stock icon iPad/alembics/icons/flask_icon.png: not a PNG that "
          "decodes"}},
        {"a background the code names",
         [&] {
             codeNaming("level_images/background_01.png");
             write("level_images/background_01.png", "BM");
         },
         {(code_ / "level.cpp").string() +
          ": the data file level_images/background_01.png: not a PNG that decodes"}},
        {"a background the code names, in the device's folder",
         [&] {
             codeNaming("level_images/background_01.png");
             writeBytes("level_images/background_01.png", test::tinyPng());
             write("iPad/level_images/background_01.png", "BM");
         },
         {(code_ / "level.cpp").string() +
          ": the data file iPad/level_images/background_01.png: not a PNG that decodes"}},
        {"a tutorial picture",
         [&] {
             write("config/tutorial.xml", "<tutorial>\n<page filename=\"p.png\"/></tutorial>");
             write("ui_custom/tutorial/p.png", "x");
         },
         {"config/tutorial.xml:2: the tutorial picture ui_custom/tutorial/p.png: not a PNG that "
          "decodes"}},
        {"a clip texture",
         [&] {
             write("animations/wing.xml",
                   "<clips><clip name=\"wing\" texture=\"wing.png\"><frame time=\"0.1\" X1=\"0\" "
                   "X2=\"2\" Y1=\"0\" Y2=\"1\" centerx=\"0\" centery=\"0\"/></clip></clips>");
             write("animations/wing.png", "x");
         },
         {"animations/wing.xml:1: the clip texture animations/wing.png: not a PNG that decodes"}},
    });
}

// The game keys an object's layers by the name it asks for the file by, and the key's hash
// ignores case: obstacles/wall_01 and obstacles/Wall_01 share their keys, wherever the files lie,
// and the game refuses the level that places both ("layer 0's key has fixtures already").
// Copies of one file in other folders share them too, and never load together.
TEST_F(DataCheckLookupTest, LayerKeysComeFromTheNameTheGameAsksFor) {
    const auto level = [&] {
        writeLevel("levels/l.level",
                   "<obstacle object=\"wall_01\" x=\"0\" y=\"0\"/>"
                   "<obstacle object=\"Wall_01\" x=\"0\" y=\"0\"/>");
    };
    expectEach({
        {"names that differ in case, one in the device's folder",
         [&] {
             level();
             writeObject("obstacles/wall_01.albo", "<layer name=\"bar\"/>");
             writeObject("iPad/obstacles/Wall_01.albo", "<layer name=\"bar\"/>");
         },
         {"obstacles/wall_01.albo: layer 0 has the key of a layer of "
          "iPad/obstacles/Wall_01.albo"}},
        {"copies of one name in the device's and a language's folders",
         [&] {
             writeObject("obstacles/wall_01.albo", "<layer name=\"bar\"/>");
             writeObject("iPad/obstacles/wall_01.albo", "<layer name=\"bar\"/>");
             writeObject("iPad/en/obstacles/wall_01.albo", "<layer name=\"bar\"/>");
         },
         {}},
    });
}

// The game's file system does not open a path through a symbolic link: it loads the root's
// wall of 256 layers, and the level's post finds no room. A check that follows the link counts
// the linked file of one layer and passes the level.
TEST_F(DataCheckLookupTest, SymbolicLinksAreSkippedAsTheGameSkipsThem) {
    const auto level = [&] {
        writeLevel("levels/l.level",
                   "<obstacle object=\"wall\" x=\"0\" y=\"0\"/>"
                   "<obstacle object=\"post\" x=\"0\" y=\"0\"/>");
        writeLayers("obstacles/wall.albo", 256);
        writeLayers("obstacles/post.albo", 1);
        writeLayers("spare/obstacles/wall.albo", 1);
    };
    const std::string full =
        "levels/l.level: object 1: obstacles/post.albo: a level holds at most 256 layers; the "
        "files loaded before hold 256 and this file has 1";
    expectEach({
        {"a link to a file",
         [&] {
             level();
             link("../../spare/obstacles/wall.albo", "iPad/obstacles/wall.albo");
         },
         {full}},
        {"a link to a folder",
         [&] {
             level();
             link("../spare/obstacles", "iPad/obstacles");
         },
         {full}},
        {"the device's folder a link",
         [&] {
             level();
             link("spare", "iPad");
         },
         {full}},
    });
}

// A root object file that a good copy shadows in every language is loaded by none: the check
// judges only what some language loads, and names those it meets a fault in.
TEST_F(DataCheckLookupTest, AFileNoLanguageLoadsIsNotJudged) {
    expectEach({
        {"a door of no layers behind the device's copy",
         [&] {
             writeObjectOfNoClass("obstacles/door.albo", "");
             writeObject("iPad/obstacles/door.albo", "<layer name=\"wing\"/>");
         },
         {}},
        {"a rotating obstacle of one layer behind the device's copy",
         [&] {
             writeObjectOfNoClass("obstacles/rotating_obstacle_1.albo", "<layer name=\"a\"/>");
             writeLayers("iPad/obstacles/rotating_obstacle_1.albo", 4);
         },
         {}},
        {"a door of no layers that one language shadows",
         [&] {
             writeObjectOfNoClass("obstacles/door.albo", "");
             writeObject("en/obstacles/door.albo", "<layer name=\"wing\"/>");
         },
         {"obstacles/door.albo: a door needs 1 layer; the file has 0"}},
    });
}

// The layers of a level add up in the languages that load that level file: English loads its
// own copy, which places only the post, and the others the root's, which places the wall too.
// An English wall of 256 layers leaves the root's level room in every language that loads it;
// summed in every language, the root's level would be refused in English.
TEST_F(DataCheckLookupTest, LayersAddUpInTheLanguagesThatLoadTheLevel) {
    const auto levels = [&](const std::string& englishLevel) {
        writeLevel("levels/l.level",
                   "<obstacle object=\"wall\" x=\"0\" y=\"0\"/>"
                   "<obstacle object=\"post\" x=\"0\" y=\"0\"/>");
        writeLevel("en/levels/l.level", englishLevel);
        writeLayers("obstacles/wall.albo", 1);
        writeLayers("en/obstacles/wall.albo", 256);
        writeLayers("obstacles/post.albo", 1);
    };
    expectEach({
        {"English places the post only",
         [&] { levels("<obstacle object=\"post\" x=\"0\" y=\"0\"/>"); },
         {}},
        {"English places both",
         [&] {
             levels(
                 "<obstacle object=\"wall\" x=\"0\" y=\"0\"/>"
                 "<obstacle object=\"post\" x=\"0\" y=\"0\"/>");
         },
         {"en/levels/l.level: in en: object 1: obstacles/post.albo: a level holds at most 256 "
          "layers; the files loaded before hold 256 and this file has 1"}},
    });
}

}  // namespace
}  // namespace quillmere::data
