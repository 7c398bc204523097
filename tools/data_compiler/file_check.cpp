#include <algorithm>
#include <fstream>
#include <sstream>

#include "audio/wav_format.h"
#include "data_compiler/code_references.h"
#include "data_compiler/data_checker.h"
#include "data_compiler/texture_image.h"
#include "graphics/texture_file_kind.h"

namespace fs = std::filesystem;

namespace quillmere::data {
namespace {

constexpr const char* installLanguages[] = {"english", "french",  "german",  "spanish",
                                            "italian", "russian", "japanese"};

}  // namespace

// A name that the game finds in some languages finds a file in all of them.
void DataChecker::checkLanguageFolders() {
    std::set<std::string> names;
    for (const std::string& path : lookup_.files()) {
        const std::string name = DataLookup::requestedName(path);
        if (!names.insert(name).second) {
            continue;
        }
        std::string missing;
        for (const char* language : languageFolders) {
            if (!lookup_.find(language, name)) {
                missing += std::string(missing.empty() ? "" : ", ") + language;
            }
        }
        if (!missing.empty()) {
            problem(name, "missing in the language folders " + missing);
        }
    }
}

void DataChecker::checkSounds() {
    for (const std::string& path : lookup_.files(".wav")) {
        std::string reason;
        if (!vantrel::audio::parseWav(lookup_.bytes(path), reason)) {
            problem(path, reason);
        }
    }
}

void DataChecker::checkRawImages() {
    for (const std::string& path : lookup_.files(".raw")) {
        if (const auto fault = rawImageFault(lookup_.bytes(path))) {
            problem(path, *fault);
        }
    }
}

// Read before the save names a language, at the data folder's root only.
void DataChecker::checkInitDat() {
    if (!lookup_.opens("init.dat")) {
        problem("init.dat", "does not exist");
        return;
    }
    const std::vector<std::uint8_t> raw = lookup_.bytes("init.dat");
    const std::string word(raw.begin(), raw.end());
    if (std::none_of(std::begin(installLanguages), std::end(installLanguages),
                     [&](const char* language) { return word == language; })) {
        problem("init.dat", "holds \"" + word +
                                "\", not one of the languages english, "
                                "french, german, spanish, italian, russian, japanese");
    }
}

void DataChecker::checkCode() {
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
                useText(path.string(), id, everyLanguage());
            }
            for (const std::string& file : references.files) {
                const bool image = vantrel::graphics::textureFileKind(file) !=
                                   vantrel::graphics::TextureFileKind::unknown;
                requireFile(path.string(), file, "the data file", everyLanguage(),
                            image ? Need::texture : Need::file);
            }
        }
    }
}

}  // namespace quillmere::data
