/*
 * Builds a data folder that passes the data check and an empty code folder, both under a fresh
 * temporary root, and runs the check over them. SetUp makes the root and calls reset, and
 * expectEach calls reset again before each case, so every case lays its files over the same
 * passing fixture. Objects and levels are written compiled from small XML sources through the data
 * compiler's own functions. TearDown removes the whole root.
 */
#include "tools/data_compiler/data_check_fixture.h"

#include <cstdlib>
#include <fstream>

#include "data_compiler/code_references.h"
#include "data_compiler/data_check.h"
#include "data_compiler/level_file.h"
#include "data_compiler/level_source.h"
#include "data_compiler/object_file.h"
#include "data_compiler/object_source.h"
#include "tools/data_compiler/data_fixtures.h"

namespace fs = std::filesystem;

namespace quillmere::data::test {

void DataCheckTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "quillmere-check-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so pattern then holds the folder's name; on a null
    // return no folder exists, and the ASSERT ends SetUp.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    data_ = root_ / "data";
    code_ = root_ / "code";
    reset();
}

void DataCheckTest::reset() const {
    // Removing both folders drops whatever an earlier case wrote, so nothing carries over into the
    // next check; root_ itself stays.
    fs::remove_all(data_);
    fs::remove_all(code_);
    fs::create_directories(code_);
    write("init.dat", "german");
    // serif.ttf is named by three spellings of one family and cjk.ttc by two families, so a spoilt
    // font file is named on several lines.
    write("fonts/fonts.xml",
          "<fonts><font family=\"Times New Roman\" file=\"serif.ttf\"/>"
          "<font family=\"Times new roman\" file=\"serif.ttf\"/>"
          "<font family=\"times new roman\" file=\"serif.ttf\"/>"
          "<font family=\"KozGo\" file=\"cjk.ttc\"/><font family=\"STHeiti\" file=\"cjk.ttc\"/>"
          "</fonts>");
    write("fonts/serif.ttf", tinyFont());
    write("fonts/cjk.ttc", tinyFont());
    for (const char* language : languageFolders) {
        writeTexts(language, "<t id=\"hello\">Hi</t>");
    }
    write("ui/menu/menu.xml",
          "<scene><Elements><label text=\"HELLO\" color=\"1, 2, 3, 4\" y=\"100\"/>"
          "<image texture=\"ui/menu/bg.png\" y=\"100\"/></Elements></scene>");
    writeBytes("ui/menu/bg.png", tinyPng());
    // A table needs a level: an empty one, whose texts writeTexts keeps in every language.
    writeLevel("levels/l1.level", "");
    // The fixture story "Story#red/liquid#" names a red liquid rare particle, whose icon the check
    // looks for as this file.
    writeBytes("ui_custom/rare_icon/liquid_red_rare.png", tinyPng());
    write("config/levels.xml",
          "<levels><level filename=\"l1.level\" partime=\"60\" title_text=\"fixture_title\" "
          "description_text=\"fixture_story\"/></levels>");
}

void DataCheckTest::TearDown() {
    fs::remove_all(root_);
}

void DataCheckTest::write(const std::string& name, const std::string& text) const {
    fs::create_directories((data_ / name).parent_path());
    std::ofstream(data_ / name, std::ios::binary) << text;
}

void DataCheckTest::writeBytes(const std::string& name,
                               const std::vector<std::uint8_t>& bytes) const {
    write(name, std::string(bytes.begin(), bytes.end()));
}

void DataCheckTest::writeTexts(const std::string& language, const std::string& entries) const {
    write(language + "/ui/textlist.xml", "<texts>" + entries + "</texts>");
    write(language + "/ui/ptextlist.xml",
          "<texts><t id=\"fixture_title\">One</t><t "
          "id=\"fixture_story\">Story#red/liquid#</t></texts>");
    write(language + "/text/extratextlist.xml", "<texts/>");
}

void DataCheckTest::writeObject(const std::string& path, const std::string& body) const {
    const SourceDocument source(path, "<object>" + body + "</object>");
    // The compiler's loader answers every image path with the tiny PNG, so a source may name
    // images that lie nowhere in the folder.
    writeBytes(path, writeObjectFile(compileObjectSource(source, "", path, [](const fs::path&) {
                                         return tinyPng();
                                     }).object));
}

void DataCheckTest::writeLayers(const std::string& path, std::size_t count) const {
    std::string layers;
    for (std::size_t i = 0; i < count; ++i) {
        // Layers are named from l0 on, so a count of 3 gives l0, l1 and l2, each name distinct.
        layers += "<layer name=\"l" + std::to_string(i) + "\"/>";
    }
    writeObject(path, layers);
}

void DataCheckTest::writeLevel(const std::string& path, const std::string& body) const {
    const SourceDocument source(path, "<level width=\"100\" height=\"100\">" + body + "</level>");
    writeBytes(path, writeLevelFile(compileLevelSource(source)));
}

std::vector<std::string> DataCheckTest::check() const {
    // The sources are scanned as the game's would be, through its lookups.
    CodeReferences code{.lookups = gameCodeReferences().lookups};
    scanCodeFolder(code_, code);
    // An empty result means the folder passes; otherwise there is one line for each problem.
    return checkDataFolder(data_, code);
}

void DataCheckTest::expectEach(const std::vector<Case>& cases) const {
    for (const Case& c : cases) {
        // reset runs first, so each case breaks the passing fixture alone, and a failing
        // comparison is labelled by the case's what.
        reset();
        c.lay();
        EXPECT_EQ(check(), c.problems) << c.what;
    }
}

}  // namespace quillmere::data::test
