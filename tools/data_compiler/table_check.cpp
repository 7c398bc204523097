/*
 * DataChecker checks for the font, level, character and tutorial tables. Each one runs over every
 * copy that filesLoaded returns, together with the languages that read that copy. A table is
 * walked with root and children, and each fault is reported with problem at a "path:row" place.
 * Needed files are recorded with requireFile, and text ids with useText for a later check.
 * checkGoals only sees descriptions already stored in texts_, which checkTextLists fills.
 */
#include <set>

#include "data_compiler/byte_reader.h"
#include "data_compiler/data_checker.h"
#include "data_compiler/level_goals.h"
#include "data_compiler/xml_elements.h"
#include "elements/catalog/level_table.h"
#include "math/strings.h"

namespace quillmere::data {
namespace {

// Family names are compared exactly, so each spelling here must be listed as its own family.
constexpr const char* requiredFontFamilies[] = {"Times New Roman", "Times new roman",
                                                "times new roman", "KozGo", "STHeiti"};

// Gives a "path:row" place, the form used in every report of this file.
std::string placeIn(const std::string& path, const TiXmlElement& element) {
    return path + ":" + std::to_string(element.Row());
}

}  // namespace

void DataChecker::checkFonts() {
    for (const auto& [path, languages] : filesLoaded("fonts/fonts.xml", "the font list")) {
        checkFontList(path, languages);
    }
}

void DataChecker::checkFontList(const std::string& path, const Languages& languages) {
    const TiXmlElement* fonts = root(path);
    if (fonts == nullptr) {
        return;  // loadDocuments reports it
    }
    std::set<std::string> families;
    std::set<std::string> files;
    for (const TiXmlElement* font : children(fonts)) {
        const std::string where = placeIn(path, *font);
        // A malformed entry is reported and skipped, so it contributes no family and no file.
        if (font->ValueStr() != "font" || !font->Attribute("family") || !font->Attribute("file")) {
            problem(where, "an entry is <font family=\"...\" file=\"...\"/>");
            continue;
        }
        families.insert(attribute(*font, "family"));
        // Judged where first listed: one line for a bad file, however many families name it.
        if (const std::string file = "fonts/" + attribute(*font, "file");
            files.insert(file).second) {
            requireFile(where, file, "the font file", languages, Need::font);
        }
    }
    // The required families are checked per copy of the list, against every family that copy
    // names.
    for (const char* family : requiredFontFamilies) {
        if (!families.contains(family)) {
            problem(path, std::string("the family \"") + family +
                              "\" that the game asks for is not listed");
        }
    }
}

void DataChecker::checkLevelTables() {
    // The game cannot go on without it.
    for (const auto& [path, languages] : filesLoaded("config/levels.xml", "the level table")) {
        checkLevelTable(path, languages);
    }
}

void DataChecker::checkLevelTable(const std::string& path, const Languages& languages) {
    const TiXmlElement* levels = root(path);
    if (levels == nullptr) {
        return;
    }
    const auto entries = children(levels);
    // The count covers every child element of the table.
    if (const auto fault = level_table::levelCountFault(static_cast<int>(entries.size()))) {
        problem(path, "the level table " + *fault);
    }
    for (const TiXmlElement* level : entries) {
        const std::string where = placeIn(path, *level);
        // "partime" is required; "offset_x" and "offset_y" below are only checked when they are
        // given.
        if (const char* partime = level->Attribute("partime")) {
            if (const auto fault = level_table::readParTime(partime).fault) {
                problem(where, "\"partime\" " + *fault);
            }
        } else {
            problem(where, "a level needs its \"partime\" in seconds");
        }
        for (const char* offset : {"offset_x", "offset_y"}) {
            if (const char* text = level->Attribute(offset)) {
                if (const auto fault = level_table::offsetFault(text)) {
                    problem(where, "\"" + std::string(offset) + "\" " + *fault);
                }
            }
        }
        for (const char* text : {"title_text", "description_text"}) {
            if (const char* id = level->Attribute(text)) {
                // This only records the use; checkUsedTextIds checks it later, once the text lists
                // are read.
                useText(where, id, languages);
            } else {
                problem(where, std::string("a level needs \"") + text + "\"");
            }
        }
        // levelFile is given the attribute even when it is absent and then yields none.
        if (const auto levelName = level_table::levelFile(level->Attribute("filename"))) {
            requireFile(where, *levelName, "the level file", languages);
            checkGoals(where, *levelName, level->Attribute("description_text"), languages);
        } else {
            problem(where, "a level needs its \"filename\"");
        }
    }
}

// In every language, a level's description names the goals that the targets of the level file
// it finds take, and the icons it names for them and its rare particle are textures.
void DataChecker::checkGoals(const std::string& where, const std::string& levelName,
                             const char* descriptionId, const Languages& languages) {
    // A level without a description has already been reported by checkLevelTable.
    if (descriptionId == nullptr) {
        return;
    }
    // Maps each goal icon to the languages whose description names it, so that each icon is
    // required once, for just those languages.
    std::map<std::string, Languages> icons;
    for (const char* language : languages) {
        // texts_ is keyed by the hashed id.
        const auto text = texts_[language].find(vantrel::math::hashName(descriptionId));
        if (text == texts_[language].end()) {
            continue;  // requireText reports it
        }
        const auto& [textWhere, description] = text->second;
        for (const std::string& icon : goalIconFiles(description)) {
            // Languages arrive one at a time, so comparing with back() keeps an icon named twice
            // in one description from adding its language twice.
            if (Languages& in = icons[icon]; in.empty() || in.back() != language) {
                in.push_back(language);
            }
        }
        // Each language may find its own copy of the level file.
        const auto levelFile = lookup_.find(language, levelName);
        const auto levelBytes = levelFile ? lookup_.bytes(*levelFile) : std::nullopt;
        if (!levelBytes) {
            continue;  // requireFile and checkLevel report it
        }
        try {
            // readLevelFile may throw FormatError on a bad file, which is caught below.
            const auto taken = kindsTargetsTake(readLevelFile(*levelBytes));
            for (const std::string& fault : findGoalFaults(description, taken)) {
                problem(textWhere,
                        "\"" + std::string(descriptionId) + "\" of " + *levelFile + " " + fault);
            }
        } catch (const FormatError&) {
            // checkLevel reports the file.
        }
    }
    for (const auto& [icon, iconLanguages] : icons) {
        requireFile(where, icon, "the goal icon", iconLanguages, Need::texture);
    }
}

void DataChecker::checkCharacterTables() {
    for (const auto& [path, languages] : filesLoaded("config/characters.xml", {})) {
        checkCharacterTable(path, languages);
    }
}

void DataChecker::checkCharacterTable(const std::string& path, const Languages& languages) {
    const TiXmlElement* characters = root(path);
    if (characters == nullptr) {
        return;
    }
    std::set<int> ids;
    for (const TiXmlElement* character : children(characters)) {
        const std::string where = placeIn(path, *character);
        int id = 0;
        // A missing or non-numeric id leaves 0, which the final id check then refuses.
        character->QueryIntAttribute("id", &id);
        ids.insert(id);
        checkCharacterImage(where, attribute(*character, "label_image"), languages);
        // The stages are the children of the character's first child element.
        const auto stages = children(character->FirstChildElement());
        if (stages.size() != 4) {
            problem(where, "a character has four evolution stages");
        }
        for (const TiXmlElement* stage : stages) {
            const std::string at = placeIn(path, *stage);
            checkCharacterImage(at, attribute(*stage, "image"), languages);
            if (const char* text = stage->Attribute("description_text")) {
                useText(at, text, languages);
            } else {
                problem(at, "a stage needs \"description_text\"");
            }
        }
    }
    // Set equality alone would pass a seventh entry that repeats an id, so the child count must
    // also be six.
    if (ids != std::set<int>{1, 2, 3, 4, 5, 6} || children(characters).size() != 6) {
        problem(path, "the table holds six characters, ids 1 to 6");
    }
}

void DataChecker::checkCharacterImage(const std::string& where, const std::string& image,
                                      const Languages& languages) {
    if (image.empty() || image.size() > 100) {
        problem(where, "a character image is named by 1 to 100 characters");
        return;
    }
    // The image name is checked as a texture under the character thumbnail folder.
    requireFile(where, "/ui_custom/character_thumb/" + image, "the character image", languages,
                Need::texture);
}

void DataChecker::checkTutorials() {
    for (const auto& [path, languages] : filesLoaded("config/tutorial.xml", {})) {
        checkTutorial(path, languages);
    }
}

void DataChecker::checkTutorial(const std::string& path, const Languages& languages) {
    const TiXmlElement* tutorial = root(path);
    if (tutorial == nullptr) {
        return;
    }
    // An empty list is reported, and the loop below then finds nothing to check.
    if (children(tutorial).empty()) {
        problem(path, "the tutorial list is empty");
    }
    for (const TiXmlElement* page : children(tutorial)) {
        const std::string where = placeIn(path, *page);
        const std::string picture = "/ui_custom/tutorial/" + attribute(*page, "filename");
        // The 20-character prefix plus a 107-character name gives the 127 limit.
        if (!page->Attribute("filename") || picture.size() > 127) {
            problem(where, "a page needs a \"filename\" of at most 107 characters");
        } else {
            requireFile(where, picture, "the tutorial picture", languages, Need::texture);
        }
    }
}

}  // namespace quillmere::data
