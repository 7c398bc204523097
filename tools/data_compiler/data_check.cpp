/*
 * Runs the whole data check. DataChecker loads every XML document once, runs each area's check in
 * a fixed order and returns the problems it collected. Each problem is a "where: reason" line,
 * kept only once and in the order it was first reported. Files are found through the language
 * folders; each texture and font path is decoded or probed once, and its outcome, fault included,
 * is cached for later requests. Before any of this, checkDataFolder asks the platform whether the
 * folder can be read at all.
 */
#include "data_compiler/data_check.h"

#include "data_compiler/data_checker.h"
#include "data_compiler/texture_image.h"
#include "data_compiler/xml_reader.h"
#include "fonts/font.h"
#include "platform/linux/file_system.h"

namespace fs = std::filesystem;

namespace quillmere::data {

DataChecker::DataChecker(fs::path data, CodeReferences code)
    : lookup_(std::move(data)), code_(std::move(code)) {}

std::vector<std::string> DataChecker::run() {
    // Runs first, because root finds only the documents that loadDocuments stored.
    loadDocuments();
    checkLanguageFolders();
    checkTextLists();
    checkInterfaceFiles();
    checkFonts();
    checkClips();
    checkObjects();
    checkLevels();
    checkLevelTables();
    checkCharacterTables();
    checkTutorials();
    checkSounds();
    checkRawImages();
    checkInitDat();
    checkCode();
    checkUsedTextIds();
    return std::move(problems_);
}

void DataChecker::problem(const std::string& where, const std::string& reason) {
    std::string line = where + ": " + reason;
    // The set remembers every line ever reported and the vector keeps their order, so a fault met
    // along several paths is listed once.
    if (reported_.insert(line).second) {
        problems_.push_back(std::move(line));
    }
}

void DataChecker::report(const LanguageFaults& faults) {
    for (const auto& [where, reason] : faults.lines()) {
        problem(where, reason);
    }
}

std::optional<std::vector<std::uint8_t>> DataChecker::readFile(const std::string& path) {
    auto bytes = lookup_.bytes(path);
    if (!bytes) {
        problem(path, "cannot be read");
    }
    return bytes;
}

std::map<std::string, DataChecker::Languages> DataChecker::filesLoaded(const std::string& name,
                                                                       const std::string& what) {
    std::map<std::string, Languages> loaded;
    LanguageFaults missing;
    // Languages whose lookup resolves to the same path are grouped under that path. When `what` is
    // empty, a missing file is not a problem.
    for (const char* language : languageFolders) {
        if (const auto path = lookup_.find(language, name)) {
            loaded[*path].push_back(language);
        } else if (!what.empty()) {
            missing.add(language, name, what + " does not exist");
        }
    }
    report(missing);
    return loaded;
}

void DataChecker::requireFile(const std::string& where, const std::string& name,
                              const std::string& what, const Languages& languages, Need need) {
    LanguageFaults faults;
    for (const char* language : languages) {
        requireFileIn(where, name, what, language, need, faults);
    }
    report(faults);
}

void DataChecker::requireFileIn(const std::string& where, const std::string& name,
                                const std::string& what, const char* language, Need need,
                                LanguageFaults& faults) {
    const auto path = lookup_.find(language, name);
    std::string reason;
    // The steps are existence, then decoding for textures, then the font probe; only the first
    // step that fails is recorded for a language.
    if (!path) {
        faults.add(language, where, what + " " + name + " does not exist");
    } else if (need == Need::texture && !decodeTexture(*path, reason)) {
        faults.add(language, where, what + " " + *path + ": " + reason);
    } else if (const auto fault = need == Need::font ? fontFault(*path) : std::nullopt) {
        faults.add(language, where, what + " " + *path + ": " + *fault);
    }
}

std::optional<ImageSize> DataChecker::decodeTexture(const std::string& path, std::string& reason) {
    auto known = decodedTextures_.find(path);
    // A path is decoded once. When its bytes cannot be fetched, the reason stays "cannot be read",
    // and failures are cached together with their reason, so repeated calls report the same text.
    if (known == decodedTextures_.end()) {
        std::string why = "cannot be read";
        const auto bytes = lookup_.bytes(path);
        const auto size = bytes ? textureSize(path, *bytes, why) : std::nullopt;
        known = decodedTextures_.emplace(path, std::pair(size, why)).first;
    }
    reason = known->second.second;
    return known->second.first;
}

std::optional<std::string> DataChecker::fontFault(const std::string& path) {
    auto known = fonts_.find(path);
    if (known == fonts_.end()) {
        // FreeType is initialised before an uncached font is probed, and the path is joined to the
        // data folder.
        vantrel::graphics::Font::initFreeType();
        known =
            fonts_
                .emplace(path,
                         vantrel::graphics::Font::fontFileFault((lookup_.folder() / path).string()))
                .first;
    }
    return known->second;
}

const TiXmlElement* DataChecker::root(const std::string& path) const {
    const auto found = documents_.find(path);
    return found == documents_.end() ? nullptr : found->second->RootElement();
}

// The text lists, the style list and the interface files are read as UTF-8; every other file in
// the encoding that it declares.
TiXmlEncoding DataChecker::gameEncoding(const std::string& requestedName) {
    return isTextList(requestedName) || isInterfaceFile(requestedName) ? TIXML_ENCODING_UTF8
                                                                       : TIXML_DEFAULT_ENCODING;
}

void DataChecker::loadDocuments() {
    for (const std::string& path : lookup_.files(".xml")) {
        auto document = std::make_unique<TiXmlDocument>();
        const TiXmlEncoding encoding = gameEncoding(DataLookup::requestedName(path));
        if (const auto fault = readXmlFile(lookup_.folder() / path, *document, encoding)) {
            // A file that fails to parse is reported at its line and left out of documents_, so
            // root returns null for it.
            problem(path + ":" + std::to_string(fault->line), fault->reason);
            continue;
        }
        documents_[path] = std::move(document);
    }
}

std::vector<std::string> checkDataFolder(const fs::path& data, const CodeReferences& code) {
    // Judged as the game judges it at start-up: in a folder it cannot read, no file is found.
    if (const auto problem = vantrel::platform::dataFolderProblem(data.string())) {
        return {"the data folder " + data.string() + " " + *problem};
    }
    return DataChecker(data, code).run();
}

}  // namespace quillmere::data
