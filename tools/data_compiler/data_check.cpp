#include "data_compiler/data_check.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>

#include "audio/wav_format.h"
#include "data_compiler/byte_reader.h"
#include "data_compiler/code_references.h"
#include "data_compiler/image_files.h"
#include "data_compiler/level_file.h"
#include "data_compiler/level_goals.h"
#include "data_compiler/object_file.h"
#include "data_compiler/png_image.h"
#include "data_compiler/safe_area.h"
#include "data_compiler/xml_reader.h"
#include "elements/catalog/apparatus_objects.h"
#include "elements/catalog/apparatus_types.h"
#include "elements/catalog/device_folder.h"
#include "elements/catalog/level_layers.h"
#include "elements/catalog/level_table.h"
#include "engine/resources/resource_lookup.h"
#include "math/strings.h"
#include "ui/widgets_factory.h"
#include "ui_custom/tav_widgets_factory.h"

namespace fs = std::filesystem;

namespace quillmere::data {
namespace {

using tav::ui_custom::TavWidgetsFactory;
using vantrel::ui::WidgetsFactory;

constexpr const char* textLists[] = {"ui/textlist.xml", "ui/ptextlist.xml",
                                     "text/extratextlist.xml"};
constexpr const char* requiredFontFamilies[] = {"Times New Roman", "Times new roman",
                                                "times new roman", "KozGo", "STHeiti"};
constexpr const char* installLanguages[] = {"english", "french",  "german",  "spanish",
                                            "italian", "russian", "japanese"};
constexpr std::size_t maxTextBytes = 1023;
constexpr std::size_t maxTextCharacters = 511;
constexpr std::size_t maxLevels = 199;
// A label's one line when its file gives it no height: the toolkit's label size.
constexpr float labelLineHeight = 16.0f;

std::string attribute(const TiXmlElement& element, const char* name) {
    const char* value = element.Attribute(name);
    return value != nullptr ? value : "";
}

std::vector<const TiXmlElement*> children(const TiXmlElement* parent) {
    std::vector<const TiXmlElement*> result;
    for (const TiXmlElement* child = parent != nullptr ? parent->FirstChildElement() : nullptr;
         child != nullptr; child = child->NextSiblingElement()) {
        result.push_back(child);
    }
    return result;
}

// Every element below `element`, itself included, depth first.
void forEachElement(const TiXmlElement& element, const auto& visit) {
    visit(element);
    for (const TiXmlElement* child : children(&element)) {
        forEachElement(*child, visit);
    }
}

// The number of UTF-16 units of well-formed UTF-8 text of one to three byte characters (the
// game's decoder reads no more); none for anything else.
std::optional<std::size_t> gameCharacters(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xC2 && lead < 0xE0 ? 2
                                   : lead >= 0xE0 && lead < 0xF0 ? 3
                                                                 : 0;
        if (length == 0 || i + length > text.size()) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return std::nullopt;
            }
        }
        i += length;
    }
    return count;
}

class DataChecker {
  public:
    DataChecker(fs::path data, std::vector<fs::path> codeFolders)
        : data_(std::move(data)), codeFolders_(std::move(codeFolders)) {}

    std::vector<std::string> run() {
        loadDocuments();
        checkLanguageFolders();
        checkTextLists();
        checkInterfaceFiles();
        checkFonts();
        checkClips();
        checkObjects();
        checkLevels();
        checkConfiguration();
        checkSounds();
        checkRawImages();
        checkInitDat();
        checkCode();
        checkUsedTextIds();
        return std::move(problems_);
    }

  private:
    void problem(const std::string& where, const std::string& reason) {
        std::string line = where + ": " + reason;
        if (reported_.insert(line).second) {
            problems_.push_back(std::move(line));
        }
    }

    // The data's files, as paths relative to the data folder with "/" between parts.
    std::vector<std::string> files(const std::string& extension) const {
        std::vector<std::string> result;
        for (const auto& entry : fs::recursive_directory_iterator(data_)) {
            if (entry.is_regular_file() && entry.path().extension() == extension) {
                result.push_back(fs::relative(entry.path(), data_).generic_string());
            }
        }
        std::sort(result.begin(), result.end());
        return result;
    }

    static bool isLanguageFolder(const std::string& name) {
        return std::any_of(std::begin(languageFolders), std::end(languageFolders),
                           [&](const char* folder) { return name == folder; });
    }

    // The file the game loads for a requested name in a language: the first of its lookup paths
    // that exists, or none.
    std::optional<std::string> foundIn(const char* language, const std::string& name) const {
        for (const std::string& path :
             vantrel::engine::lookupPaths(kDeviceFolder, language, name)) {
            if (fs::is_regular_file(data_ / path)) {
                return path;
            }
        }
        return std::nullopt;
    }

    // Whether the game finds the file in every language.
    bool exists(std::string name) const {
        if (!name.empty() && name.front() == '/') {
            name.erase(0, 1);
        }
        return std::all_of(
            std::begin(languageFolders), std::end(languageFolders),
            [&](const char* language) { return foundIn(language, name).has_value(); });
    }

    // The path the game asks for a file by: without the device's and the language's folders it
    // lies in.
    static std::string requestedName(std::string name) {
        const std::string device = std::string(kDeviceFolder) + "/";
        if (name.rfind(device, 0) == 0) {
            name.erase(0, device.size());
        }
        const std::size_t slash = name.find('/');
        return slash != std::string::npos && isLanguageFolder(name.substr(0, slash))
                   ? name.substr(slash + 1)
                   : name;
    }

    // The file the game loads for a requested name in a language; the name itself when it finds
    // none.
    std::string loadedIn(const char* language, const std::string& name) const {
        return foundIn(language, name).value_or(name);
    }

    // The languages in which the game loads the file: those that find no copy before it.
    std::vector<const char*> languagesLoading(const std::string& name) const {
        std::vector<const char*> languages;
        for (const char* language : languageFolders) {
            if (loadedIn(language, requestedName(name)) == name) {
                languages.push_back(language);
            }
        }
        return languages;
    }

    void requireFile(const std::string& where, const std::string& name, const std::string& what) {
        if (!exists(name)) {
            problem(where, what + " " + name + " does not exist");
        }
    }

    // The size of an image the game finds, in the data folder or else in the first language
    // folder; none when it is missing or no PNG, which the texture check reports.
    std::optional<ImageSize> imageSize(std::string name) {
        if (!name.empty() && name.front() == '/') {
            name.erase(0, 1);
        }
        if (const auto known = imageSizes_.find(name); known != imageSizes_.end()) {
            return known->second;
        }
        std::optional<ImageSize> size;
        for (const fs::path& file : {data_ / name, data_ / languageFolders[0] / name}) {
            if (fs::is_regular_file(file)) {
                std::string reason;
                size = pngSize(bytes(fs::relative(file, data_).generic_string()), reason);
                break;
            }
        }
        return imageSizes_[name] = size;
    }

    std::vector<std::uint8_t> bytes(const std::string& name) const {
        return readFileBytes(data_ / name);
    }

    void loadDocuments() {
        for (const std::string& name : files(".xml")) {
            auto document = std::make_unique<TiXmlDocument>();
            if (const auto fault = readXmlFile(data_ / name, *document)) {
                problem(name + ":" + std::to_string(fault->line), fault->reason);
                continue;
            }
            documents_[name] = std::move(document);
        }
    }

    const TiXmlElement* root(const std::string& name) const {
        const auto found = documents_.find(name);
        return found == documents_.end() ? nullptr : found->second->RootElement();
    }

    void checkLanguageFolders() {
        std::set<std::string> names;
        for (const char* folder : languageFolders) {
            if (!fs::is_directory(data_ / folder)) {
                continue;
            }
            for (const auto& entry : fs::recursive_directory_iterator(data_ / folder)) {
                if (entry.is_regular_file()) {
                    names.insert(fs::relative(entry.path(), data_ / folder).generic_string());
                }
            }
        }
        for (const std::string& name : names) {
            // A language without its own copy falls back to the one at the folder's root.
            if (fs::is_regular_file(data_ / name)) {
                continue;
            }
            std::string missing;
            for (const char* folder : languageFolders) {
                if (!fs::is_regular_file(data_ / folder / name)) {
                    missing += std::string(missing.empty() ? "" : ", ") + folder;
                }
            }
            if (!missing.empty()) {
                problem(name, "missing in the language folders " + missing);
            }
        }
    }

    void checkTextLists() {
        for (const char* folder : languageFolders) {
            std::set<std::uint32_t>& ids = textIds_[folder];
            for (const char* list : textLists) {
                const std::string name = std::string(folder) + "/" + list;
                const TiXmlElement* texts = root(name);
                if (texts == nullptr) {
                    if (!fs::exists(data_ / name)) {
                        problem(name, "the text list does not exist");
                    }
                    continue;
                }
                for (const TiXmlElement* entry : children(texts)) {
                    const std::string where = name + ":" + std::to_string(entry->Row());
                    const char* id = entry->Attribute("id");
                    if (id == nullptr) {
                        problem(where, "an entry without an \"id\"");
                        continue;
                    }
                    idNames_.emplace(vantrel::math::hashName(id), id);
                    if (!ids.insert(vantrel::math::hashName(id)).second) {
                        problem(where, std::string("the id \"") + id +
                                           "\" is given twice in this language");
                    }
                    const TiXmlNode* child = entry->FirstChild();
                    const TiXmlText* text = child != nullptr ? child->ToText() : nullptr;
                    if (text == nullptr) {
                        problem(where, std::string("\"") + id + "\" has no text");
                        continue;
                    }
                    const std::string value = text->ValueStr();
                    texts_[folder][vantrel::math::hashName(id)] = {where, value};
                    const auto characters = gameCharacters(value);
                    if (!characters) {
                        problem(where, std::string("\"") + id +
                                           "\" is not UTF-8 of characters up to U+FFFF");
                    } else if (value.size() > maxTextBytes || *characters > maxTextCharacters) {
                        problem(where, std::string("\"") + id +
                                           "\" is longer than 1023 bytes or 511 characters");
                    }
                }
            }
        }
        std::set<std::string> all;  // by name, for a readable report
        for (const auto& [folder, ids] : textIds_) {
            for (std::uint32_t id : ids) {
                all.insert(idNames_[id]);
            }
        }
        for (const std::string& id : all) {
            requireText("text lists", id);
        }
    }

    // A text id must exist in every language.
    void requireText(const std::string& where, const std::string& id) {
        std::string missing;
        for (const char* folder : languageFolders) {
            if (!textIds_[folder].contains(vantrel::math::hashName(id))) {
                missing += std::string(missing.empty() ? "" : ", ") + folder;
            }
        }
        if (!missing.empty()) {
            problem(where, "the text id \"" + id + "\" is missing in " + missing);
        }
    }

    void useText(const std::string& where, const std::string& id) {
        usedIds_.emplace_back(where, id);
    }

    void checkUsedTextIds() {
        for (const auto& [where, id] : usedIds_) {
            requireText(where, id);
        }
    }

    bool isInterfaceFile(const std::string& name) const {
        const std::size_t slash = name.find('/');
        const std::string rest =
            isLanguageFolder(name.substr(0, slash)) ? name.substr(slash + 1) : name;
        return rest.rfind("ui/", 0) == 0 &&
               std::none_of(std::begin(textLists), std::end(textLists),
                            [&](const char* list) { return rest == list; });
    }

    // The widgets of an interface file are the elements below its <Elements>; the factories
    // make only the types they know, and the scene would drop any other with its children.
    void checkWidgetTypes(const std::string& name, const TiXmlElement& root) {
        const auto isWidgetType = [](const std::string& type) {
            return std::find(std::begin(WidgetsFactory::types), std::end(WidgetsFactory::types),
                             type) != std::end(WidgetsFactory::types) ||
                   std::find(std::begin(TavWidgetsFactory::types),
                             std::end(TavWidgetsFactory::types),
                             type) != std::end(TavWidgetsFactory::types);
        };
        for (const TiXmlElement* group : children(&root)) {
            if (group->ValueStr() != "Elements") {
                continue;
            }
            for (const TiXmlElement* widget : children(group)) {
                forEachElement(*widget, [&](const TiXmlElement& element) {
                    if (!isWidgetType(element.ValueStr())) {
                        problem(name + ":" + std::to_string(element.Row()),
                                "<" + element.ValueStr() + "> is no widget type");
                    }
                });
            }
        }
    }

    void checkInterfaceFiles() {
        for (const auto& [name, document] : documents_) {
            if (!isInterfaceFile(name)) {
                continue;
            }
            checkWidgetTypes(name, *document->RootElement());
            forEachElement(*document->RootElement(), [&](const TiXmlElement& element) {
                const std::string where = name + ":" + std::to_string(element.Row());
                if (const char* id = element.Attribute("text")) {
                    useText(where, id);
                }
                for (const char* texture : {"texture", "texture2"}) {
                    if (const char* file = element.Attribute(texture); file && *file) {
                        requireFile(where, file, "the texture");
                    }
                }
                for (const char* colour : {"color", "shadowColor"}) {
                    int r, g, b, a;
                    if (const char* value = element.Attribute(colour);
                        value && std::sscanf(value, "%d, %d, %d, %d", &r, &g, &b, &a) != 4) {
                        problem(where, std::string("\"") + colour +
                                           "\" needs four numbers: red, green, blue, alpha");
                    }
                }
            });
            checkSafeArea(name, *document->RootElement());
        }
    }

    // The box of a widget placed directly in the design; none when its texture is unknown.
    std::optional<WidgetBox> widgetBox(const TiXmlElement& widget) {
        WidgetBox box{widget.ValueStr()};
        widget.QueryFloatAttribute("x", &box.x);
        widget.QueryFloatAttribute("y", &box.y);
        if (box.kind == "label" || box.kind == "stretchedimage") {
            box.width = box.height = 100.0f;
            if (box.kind == "label") {
                box.height = labelLineHeight;
            }
            widget.QueryFloatAttribute("width", &box.width);
            widget.QueryFloatAttribute("height", &box.height);
        } else if (const char* texture = widget.Attribute("texture")) {
            const std::optional<ImageSize> size = imageSize(texture);
            if (!size) {
                return std::nullopt;
            }
            box.width = static_cast<float>(size->width);
            box.height = static_cast<float>(size->height);
        }
        return box;
    }

    // Texts, buttons and pictures stay inside the rows that every screen shape shows. What a
    // page rolls through its "container" window shows only there.
    void checkSafeArea(const std::string& name, const TiXmlElement& screen) {
        const auto widgets = children(screen.FirstChildElement("Elements"));
        std::optional<WidgetBox> window;
        for (const TiXmlElement* widget : widgets) {
            if (attribute(*widget, "name") == "container") {
                // The page takes the window's size from the file when the widget has none.
                window = widgetBox(*widget);
                if (window) {
                    widget->QueryFloatAttribute("width", &window->width);
                    widget->QueryFloatAttribute("height", &window->height);
                }
            }
        }
        for (const TiXmlElement* widget : widgets) {
            std::optional<WidgetBox> box = widgetBox(*widget);
            if (box && window && attribute(*widget, "name") != "container") {
                box = seenThrough(*box, *window);
            }
            if (box && !isShownOnEveryScreen(*box)) {
                problem(name + ":" + std::to_string(widget->Row()),
                        "a " + box->kind +
                            " reaches the top or bottom 24 rows of the design, which a 1280 x "
                            "720 screen cuts off; only a backdrop or band may");
            }
        }
    }

    void checkFonts() {
        const TiXmlElement* fonts = root("fonts/fonts.xml");
        if (fonts == nullptr) {
            problem("fonts/fonts.xml", "the font list does not exist");
            return;
        }
        std::set<std::string> families;
        for (const TiXmlElement* font : children(fonts)) {
            const std::string where = "fonts/fonts.xml:" + std::to_string(font->Row());
            if (font->ValueStr() != "font" || !font->Attribute("family") ||
                !font->Attribute("file")) {
                problem(where, "an entry is <font family=\"...\" file=\"...\"/>");
                continue;
            }
            families.insert(attribute(*font, "family"));
            requireFile(where, "fonts/" + attribute(*font, "file"), "the font file");
        }
        for (const char* family : requiredFontFamilies) {
            if (!families.contains(family)) {
                problem("fonts/fonts.xml", std::string("the family \"") + family +
                                               "\" that the game asks for is not listed");
            }
        }
    }

    void checkClips() {
        for (const auto& [name, document] : documents_) {
            if (name.rfind("animations/", 0) != 0) {
                continue;
            }
            const std::string folder = name.substr(0, name.rfind('/') + 1);
            std::set<std::string>& clipNames = clips_[name];
            for (const TiXmlElement* clip : children(document->RootElement())) {
                const std::string where = name + ":" + std::to_string(clip->Row());
                if (!clip->Attribute("name") || !clip->Attribute("texture")) {
                    problem(where, "a clip needs \"name\" and \"texture\"");
                    continue;
                }
                clipNames.insert(attribute(*clip, "name"));
                requireFile(where, folder + attribute(*clip, "texture"), "the clip texture");
                if (children(clip).empty()) {
                    problem(where, "a clip without frames");
                }
                for (const TiXmlElement* frame : children(clip)) {
                    const std::string at = name + ":" + std::to_string(frame->Row());
                    for (const char* number :
                         {"time", "X1", "X2", "Y1", "Y2", "centerx", "centery"}) {
                        double value = 0.0;
                        if (frame->QueryDoubleAttribute(number, &value) != TIXML_SUCCESS) {
                            problem(at, std::string("a frame needs the number \"") + number + "\"");
                        }
                    }
                    if (const char* texture = frame->Attribute("texture")) {
                        requireFile(at, texture, "the frame texture");
                    }
                }
            }
        }
    }

    void checkObjects() {
        std::map<std::uint32_t, std::string> keys;
        for (const std::string& name : files(".albo")) {
            try {
                const ObjectFile object = readObjectFile(bytes(name));
                layerCounts_[name] = object.layers.size();
                // A copy in a language's or the device's folder is loaded as the file it stands
                // for.
                if (const auto fault = findObjectProblem(object, requestedName(name))) {
                    std::string where;
                    if (fault->layer >= 0) {
                        where = "layer " + std::to_string(fault->layer) +
                                (fault->shape >= 0 ? ", shape " + std::to_string(fault->shape)
                                                   : std::string()) +
                                ": ";
                    }
                    problem(name, where + fault->reason);
                }
                for (std::size_t i = 0; i < object.layers.size(); ++i) {
                    const std::string& layer = object.layers[i].name;
                    const auto key = layerKey(name, layer, static_cast<int>(i));
                    if (const auto [at, fresh] = keys.emplace(key, name); !fresh) {
                        problem(name, "layer " + std::to_string(i) + " has the key of a layer of " +
                                          at->second);
                    }
                    if (layer.find("xml") != std::string::npos) {
                        const std::string clipFile = "animations/" + layer;
                        const std::string clip = layer.substr(0, layer.find('.'));
                        if (!exists(clipFile)) {
                            problem(name, "the clip file " + clipFile + " does not exist");
                        } else if (!clips_[clipFile].contains(clip)) {
                            problem(name, clipFile + " has no clip named \"" + clip + "\"");
                        }
                    }
                }
            } catch (const FormatError& error) {
                problem(name, error.what());
            }
        }
    }

    // An object file that a level loads, by the name the game asks for it, and what loads it.
    struct FileLoad {
        std::string where;
        std::string path;
    };

    // The object files of a level in the order the game loads them: those of its objects while
    // it is built, then those its generators put into it.
    static std::vector<FileLoad> levelLoads(const LevelFile& level) {
        std::vector<FileLoad> loads;
        std::vector<FileLoad> released;
        for (std::size_t i = 0; i < level.objects.size(); ++i) {
            const LevelObject& object = level.objects[i];
            const std::string where = "object " + std::to_string(i);
            loads.push_back({where, levelObjectPath(object)});
            const ApparatusType* type = object.type == LevelObjectType::apparatus
                                            ? apparatus_types::find(apparatusTypeOf(object))
                                            : nullptr;
            if (type != nullptr) {
                const std::string_view generated =
                    apparatus_objects::releasedObject(type->behaviour);
                if (!generated.empty()) {
                    released.push_back({where + "'s release", std::string(generated) + ".albo"});
                }
            }
        }
        loads.insert(loads.end(), released.begin(), released.end());
        return loads;
    }

    void checkLevel(const std::string& name) {
        try {
            const LevelFile level = readLevelFile(bytes(name));
            if (const auto fault = findLevelProblem(level)) {
                problem(name, fault->reason);
            }
            for (const LevelObject& object : level.objects) {
                requireFile(name, levelObjectPath(object), "the object file");
                const std::string type = apparatusTypeOf(object);
                if (object.type == LevelObjectType::apparatus &&
                    apparatus_types::isPlaceable(type)) {
                    requireFile(name, apparatus_types::iconFile(type), "the stock icon");
                }
            }
            const std::vector<FileLoad> loads = levelLoads(level);
            // The game loads what the generators release with the level too.
            for (const FileLoad& release : std::span(loads).subspan(level.objects.size())) {
                requireFile(name, release.path, "the object file");
            }
            checkLevelLayers(name, loads);
        } catch (const FormatError& error) {
            problem(name, error.what());
        }
    }

    // In every language that loads the level, the files the game loads then, each once, must
    // fit in the level's layer tables. A fault that not every language meets names those that
    // do.
    void checkLevelLayers(const std::string& name, const std::vector<FileLoad>& loads) {
        // Each fault with its languages, in the order of the languages.
        std::vector<std::pair<std::string, std::vector<const char*>>> faults;
        for (const char* language : languagesLoading(name)) {
            const auto fault = levelLayersFault(loads, language);
            if (!fault) {
                continue;
            }
            const auto same = std::find_if(faults.begin(), faults.end(), [&](const auto& known) {
                return known.first == *fault;
            });
            if (same == faults.end()) {
                faults.push_back({*fault, {language}});
            } else {
                same->second.push_back(language);
            }
        }
        for (const auto& [fault, languages] : faults) {
            if (languages.size() == std::size(languageFolders)) {
                problem(name, fault);
                continue;
            }
            std::string in;
            for (const char* language : languages) {
                in += (in.empty() ? "" : ", ") + std::string(language);
            }
            problem(name, "in " + in + ": " + fault);
        }
    }

    // The first of the level's files that finds its layer tables full in the language, with
    // the file the game loads for it then; none when all fit.
    std::optional<std::string> levelLayersFault(const std::vector<FileLoad>& loads,
                                                const char* language) const {
        std::set<std::string> loaded;
        std::size_t layers = 0;
        for (const auto& [where, path] : loads) {
            const std::string file = loadedIn(language, path);
            const auto count = layerCounts_.find(file);
            if (count == layerCounts_.end() || !loaded.insert(path).second) {
                continue;
            }
            if (const auto fault = level_layers::roomFault(layers, count->second)) {
                return where + ": " + file + ": " + *fault;
            }
            layers += count->second;
        }
        return std::nullopt;
    }

    void checkLevels() {
        for (const std::string& name : files(".level")) {
            checkLevel(name);
        }
    }

    void checkConfiguration() {
        if (const TiXmlElement* levels = root("config/levels.xml")) {
            const auto entries = children(levels);
            if (entries.size() > maxLevels) {
                problem("config/levels.xml", "more than 199 levels");
            }
            for (const TiXmlElement* level : entries) {
                const std::string where = "config/levels.xml:" + std::to_string(level->Row());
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
                        useText(where, id);
                    } else {
                        problem(where, std::string("a level needs \"") + text + "\"");
                    }
                }
                if (const char* file = level->Attribute("filename")) {
                    requireFile(where, std::string("levels/") + file, "the level file");
                    checkGoals(std::string("levels/") + file, level->Attribute("description_text"));
                } else {
                    problem(where, "a level needs its \"filename\"");
                }
            }
        }
        if (const TiXmlElement* characters = root("config/characters.xml")) {
            std::set<int> ids;
            for (const TiXmlElement* character : children(characters)) {
                const std::string where =
                    "config/characters.xml:" + std::to_string(character->Row());
                int id = 0;
                character->QueryIntAttribute("id", &id);
                ids.insert(id);
                checkCharacterImage(where, attribute(*character, "label_image"));
                const auto stages = children(character->FirstChildElement());
                if (stages.size() != 4) {
                    problem(where, "a character has four evolution stages");
                }
                for (const TiXmlElement* stage : stages) {
                    const std::string at = "config/characters.xml:" + std::to_string(stage->Row());
                    checkCharacterImage(at, attribute(*stage, "image"));
                    if (const char* id = stage->Attribute("description_text")) {
                        useText(at, id);
                    } else {
                        problem(at, "a stage needs \"description_text\"");
                    }
                }
            }
            if (ids != std::set<int>{1, 2, 3, 4, 5, 6} || children(characters).size() != 6) {
                problem("config/characters.xml", "the table holds six characters, ids 1 to 6");
            }
        }
        if (const TiXmlElement* tutorial = root("config/tutorial.xml")) {
            if (children(tutorial).empty()) {
                problem("config/tutorial.xml", "the tutorial list is empty");
            }
            for (const TiXmlElement* page : children(tutorial)) {
                const std::string where = "config/tutorial.xml:" + std::to_string(page->Row());
                const std::string path = "/ui_custom/tutorial/" + attribute(*page, "filename");
                if (!page->Attribute("filename") || path.size() > 127) {
                    problem(where, "a page needs a \"filename\" of at most 107 characters");
                } else {
                    requireFile(where, path, "the tutorial picture");
                }
            }
        }
    }

    // In every language, a level's description names the goals its targets take.
    void checkGoals(const std::string& levelFile, const char* descriptionId) {
        if (descriptionId == nullptr || !fs::is_regular_file(data_ / levelFile)) {
            return;
        }
        try {
            const auto taken = kindsTargetsTake(readLevelFile(bytes(levelFile)));
            for (const char* folder : languageFolders) {
                const auto text = texts_[folder].find(vantrel::math::hashName(descriptionId));
                if (text == texts_[folder].end()) {
                    continue;  // requireText reports it
                }
                const auto& [where, description] = text->second;
                for (const std::string& fault : findGoalFaults(description, taken)) {
                    problem(where,
                            "\"" + std::string(descriptionId) + "\" of " + levelFile + " " + fault);
                }
            }
        } catch (const FormatError&) {
            // checkLevel reports the file.
        }
    }

    void checkCharacterImage(const std::string& where, const std::string& image) {
        if (image.empty() || image.size() > 100) {
            problem(where, "a character image is named by 1 to 100 characters");
            return;
        }
        requireFile(where, "/ui_custom/character_thumb/" + image, "the character image");
    }

    void checkSounds() {
        for (const std::string& name : files(".wav")) {
            std::string reason;
            if (!vantrel::audio::parseWav(bytes(name), reason)) {
                problem(name, reason);
            }
        }
    }

    void checkRawImages() {
        for (const std::string& name : files(".raw")) {
            const std::vector<std::uint8_t> raw = bytes(name);
            const std::size_t width = raw.size() >= 4 ? raw[0] << 8 | raw[1] : 0;
            const std::size_t height = raw.size() >= 4 ? raw[2] << 8 | raw[3] : 0;
            if (width == 0 || height == 0 || raw.size() != 4 + width * height) {
                problem(name, "a raw image holds its width, height and a byte for each pixel");
            }
        }
    }

    void checkInitDat() {
        if (!fs::exists(data_ / "init.dat")) {
            problem("init.dat", "does not exist");
            return;
        }
        const std::vector<std::uint8_t> raw = bytes("init.dat");
        const std::string word(raw.begin(), raw.end());
        if (std::none_of(std::begin(installLanguages), std::end(installLanguages),
                         [&](const char* language) { return word == language; })) {
            problem("init.dat", "holds \"" + word +
                                    "\", not one of the languages english, "
                                    "french, german, spanish, italian, russian, japanese");
        }
    }

    void checkCode() {
        for (const fs::path& folder : codeFolders_) {
            for (const auto& entry : fs::recursive_directory_iterator(folder)) {
                const fs::path& path = entry.path();
                if (!entry.is_regular_file() ||
                    (path.extension() != ".cpp" && path.extension() != ".h")) {
                    continue;
                }
                std::ifstream stream(path, std::ios::binary);
                std::ostringstream code;
                code << stream.rdbuf();
                CodeReferences references;
                scanCode(code.str(), references);
                for (const std::string& id : references.textIds) {
                    useText(path.string(), id);
                }
                for (const std::string& file : references.files) {
                    requireFile(path.string(), file, "the data file");
                }
            }
        }
    }

    fs::path data_;
    std::vector<fs::path> codeFolders_;
    std::vector<std::string> problems_;
    std::map<std::string, std::unique_ptr<TiXmlDocument>> documents_;
    std::map<std::string, std::set<std::uint32_t>> textIds_;
    // By language and text id: where the text stands, and the text.
    std::map<std::string, std::map<std::uint32_t, std::pair<std::string, std::string>>> texts_;
    std::map<std::uint32_t, std::string> idNames_;
    std::set<std::string> reported_;
    std::vector<std::pair<std::string, std::string>> usedIds_;
    std::map<std::string, std::set<std::string>> clips_;
    std::map<std::string, std::optional<ImageSize>> imageSizes_;
    // The layer count of every object file that reads.
    std::map<std::string, std::size_t> layerCounts_;
};

}  // namespace

std::vector<std::string> checkDataFolder(const fs::path& data,
                                         const std::vector<fs::path>& codeFolders) {
    return DataChecker(data, codeFolders).run();
}

}  // namespace quillmere::data
