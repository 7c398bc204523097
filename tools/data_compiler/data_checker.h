#pragma once

#include <tinyxml.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "data_compiler/code_references.h"
#include "data_compiler/data_lookup.h"
#include "data_compiler/language_faults.h"
#include "data_compiler/level_file.h"
#include "data_compiler/png_image.h"
#include "data_compiler/safe_area.h"
#include "ui/interface_elements.h"
#include "ui/text_ids.h"
#include "ui/ui_style.h"

namespace quillmere::data {

// The check behind checkDataFolder (data_check.h). Each kind of file is judged where the game
// reads it: through the lookup of each language (DataLookup), a copy that no language loads not
// at all, what a file names in the languages that load it. Its parts, by purpose:
// data_check.cpp (the run, lookups and reports), text_list_check.cpp, interface_check.cpp,
// table_check.cpp (fonts, levels, characters, tutorial), object_check.cpp (objects, clips),
// level_check.cpp and file_check.cpp (language folders, sounds, raw images, install language,
// code).
class DataChecker {
  public:
    DataChecker(std::filesystem::path data, CodeReferences code);

    // One line per problem, "path: reason".
    std::vector<std::string> run();

  private:
    using Languages = std::vector<const char*>;

    static Languages everyLanguage() {
        return {std::begin(languageFolders), std::end(languageFolders)};
    }

    // What a file that the data names must be for the game.
    enum class Need { file, texture, font };

    // data_check.cpp
    void problem(const std::string& where, const std::string& reason);
    void report(const LanguageFaults& faults);
    // The whole file; none, reported at the path, when it cannot be read.
    std::optional<std::vector<std::uint8_t>> readFile(const std::string& path);
    // The files the game loads for `name`, each with the languages that load it. A language
    // that finds none is reported at `name` as "<what> does not exist", unless `what` is empty.
    std::map<std::string, Languages> filesLoaded(const std::string& name, const std::string& what);
    // In each of the languages the game finds the file, and decodes a texture or opens a font.
    void requireFile(const std::string& where, const std::string& name, const std::string& what,
                     const Languages& languages, Need need = Need::file);
    // The same in one language, its fault added to `faults`.
    void requireFileIn(const std::string& where, const std::string& name, const std::string& what,
                       const char* language, Need need, LanguageFaults& faults);
    // The size of the texture the game makes of a file; none, with the reason, when it cannot.
    std::optional<ImageSize> decodeTexture(const std::string& path, std::string& reason);
    // Why the game's font list does not take the file as a font; none when it does.
    std::optional<std::string> fontFault(const std::string& path);
    const TiXmlElement* root(const std::string& path) const;
    // The encoding the game reads an XML file in, by the name it asks for the file.
    static TiXmlEncoding gameEncoding(const std::string& requestedName);
    void loadDocuments();

    // text_list_check.cpp
    static bool isTextList(const std::string& requestedName);
    void checkTextLists();
    void readTextList(const std::string& path);
    void useText(const std::string& where, const std::string& id, const Languages& languages);
    void requireText(const std::string& where, const std::string& id, const Languages& languages);
    void checkUsedTextIds();

    // interface_check.cpp
    static bool isInterfaceFile(const std::string& requestedName);
    void checkInterfaceFiles();
    void judgeScreen(const std::string& path, const vantrel::ui::ScreenElements& screen,
                     const char* language, LanguageFaults& faults);
    const vantrel::ui::UIStyleList& sharedStyles(const char* language);
    std::optional<WidgetBox> widgetBox(const vantrel::ui::WidgetElement& widget,
                                       const char* language);
    void checkSafeArea(const std::string& path, std::span<const vantrel::ui::WidgetElement> widgets,
                       const char* language, LanguageFaults& faults);

    // table_check.cpp
    void checkFonts();
    void checkFontList(const std::string& path, const Languages& languages);
    void checkLevelTables();
    void checkLevelTable(const std::string& path, const Languages& languages);
    void checkGoals(const std::string& where, const std::string& levelName,
                    const char* descriptionId, const Languages& languages);
    void checkCharacterTables();
    void checkCharacterTable(const std::string& path, const Languages& languages);
    void checkCharacterImage(const std::string& where, const std::string& image,
                             const Languages& languages);
    void checkTutorials();
    void checkTutorial(const std::string& path, const Languages& languages);

    // object_check.cpp
    void checkClips();
    void checkClipFile(const std::string& path, const Languages& languages);
    void checkObjects();
    void checkObject(const std::string& path, const Languages& languages);

    // level_check.cpp
    struct FileLoad {
        std::string where;
        std::string path;
    };
    static std::vector<FileLoad> levelLoads(const LevelFile& level);
    void checkLevels();
    void checkLevel(const std::string& path, const Languages& languages);
    void checkLevelLayers(const std::string& path, const std::vector<FileLoad>& loads,
                          const Languages& languages);
    std::optional<std::string> levelLayersFault(const std::vector<FileLoad>& loads,
                                                const char* language) const;

    // file_check.cpp
    void checkLanguageFolders();
    void checkSounds();
    void checkRawImages();
    void checkInitDat();
    void checkCode();

    DataLookup lookup_;
    CodeReferences code_;
    std::vector<std::string> problems_;
    std::set<std::string> reported_;
    // Every XML file that parses, by path.
    std::map<std::string, std::unique_ptr<TiXmlDocument>> documents_;

    // An entry of a text list with its id, where it stands, and its text when it has one.
    struct TextEntry {
        std::string where;
        std::string id;
        std::optional<std::string> text;
    };
    // By text list file.
    std::map<std::string, std::vector<TextEntry>> textEntries_;
    // By language: the ids of the text lists it loads, and by id where the text stands and
    // the text.
    std::map<std::string, vantrel::ui::TextIds> textIds_;
    std::map<std::string, std::map<std::uint32_t, std::pair<std::string, std::string>>> texts_;
    std::map<std::uint32_t, std::string> idNames_;
    // Text ids that files and code use, with where and the languages that read them there.
    struct TextUse {
        std::string where;
        std::string id;
        Languages languages;
    };
    std::vector<TextUse> usedIds_;

    // The shared style list of each path that a language loads it from; "" for none.
    std::map<std::string, vantrel::ui::UIStyleList> sharedStyles_;
    // The clip names of every clip file, by path.
    std::map<std::string, std::set<std::string>> clips_;
    // What decodeTexture found, by path.
    std::map<std::string, std::pair<std::optional<ImageSize>, std::string>> decodedTextures_;
    // What fontFault found, by path.
    std::map<std::string, std::optional<std::string>> fonts_;
    // The layer count of every object file that reads, by path.
    std::map<std::string, std::size_t> layerCounts_;
    // The requested name and the path of the object file that each layer key came from.
    std::map<std::uint32_t, std::pair<std::string, std::string>> layerKeys_;
};

}  // namespace quillmere::data
