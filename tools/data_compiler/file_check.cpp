/*
 * Checks files that the other checks do not reach. Every requested name must resolve in all
 * language folders, loaded sounds and raw images must decode, "init.dat" must name an install
 * language, and what the code names must exist. Faults go through problem(). readFile reports
 * unreadable files itself, so these checks then skip them without a second report.
 */
#include <algorithm>

#include "audio/wav_format.h"
#include "data_compiler/code_references.h"
#include "data_compiler/data_checker.h"
#include "data_compiler/texture_image.h"
#include "data_compiler/widget_lookups.h"
#include "graphics/texture_file_kind.h"

namespace quillmere::data {
namespace {

// The words that "init.dat" may hold, matched case-sensitively against the whole file.
constexpr const char* installLanguages[] = {"english", "french",  "german",  "spanish",
                                            "italian", "russian", "japanese"};

}  // namespace

// A name that the game finds in some languages finds a file in all of them.
void DataChecker::checkLanguageFolders() {
    // One name can lie at several paths (root, device or language folder), so each name is judged
    // once.
    std::set<std::string> names;
    for (const std::string& path : lookup_.files()) {
        const std::string name = DataLookup::requestedName(path);
        if (!names.insert(name).second) {
            continue;
        }
        std::string missing;
        for (const char* language : languageFolders) {
            if (!lookup_.find(language, name)) {
                // Builds a list such as "fr, jp" with no leading separator.
                missing += std::string(missing.empty() ? "" : ", ") + language;
            }
        }
        if (!missing.empty()) {
            problem(name, "missing in the language folders " + missing);
        }
    }
}

// Every sound that some language loads.
void DataChecker::checkSounds() {
    for (const std::string& path : lookup_.files(".wav")) {
        // A copy that every language's lookup passes over, because another path is found first, is
        // not judged.
        if (lookup_.languagesLoading(path).empty()) {
            continue;
        }
        std::string reason;
        if (const auto bytes = readFile(path); bytes && !vantrel::audio::parseWav(*bytes, reason)) {
            problem(path, reason);
        }
    }
}

// Every raw image that some language loads.
void DataChecker::checkRawImages() {
    for (const std::string& path : lookup_.files(".raw")) {
        if (lookup_.languagesLoading(path).empty()) {
            continue;
        }
        const auto bytes = readFile(path);
        if (const auto fault = bytes ? rawImageFault(*bytes) : std::nullopt) {
            problem(path, *fault);
        }
    }
}

// Read when the game builds a fresh save at its start, before it sets its device's and
// language's folders: its lookup then finds the root's file only.
void DataChecker::checkInitDat() {
    if (!lookup_.opens("init.dat")) {
        problem("init.dat", "does not exist");
        return;
    }
    const auto raw = readFile("init.dat");
    if (!raw) {
        return;
    }
    // The whole file is the word, so "english" followed by a newline matches none.
    const std::string word(raw->begin(), raw->end());
    if (std::none_of(std::begin(installLanguages), std::end(installLanguages),
                     [&](const char* language) { return word == language; })) {
        problem("init.dat", "holds \"" + word +
                                "\", not one of the languages english, "
                                "french, german, spanish, italian, russian, japanese");
    }
}

// Code runs in every language, so each id and file it names is required in all of them. Names
// whose extension the texture loader knows must also decode to a texture.
void DataChecker::checkCode() {
    for (const CodeReference& id : code_.textIds) {
        useText(id.source, id.name, everyLanguage());
    }
    for (const CodeReference& file : code_.files) {
        const bool image = vantrel::graphics::textureFileKind(file.name) !=
                           vantrel::graphics::TextureFileKind::unknown;
        requireFile(file.source, file.name, "the data file", everyLanguage(),
                    image ? Need::texture : Need::file);
    }
    for (const CodeReference& widget : code_.widgets) {
        if (const auto fault = unlistedWidgetFault(widget)) {
            problem(widget.source, *fault);
        }
    }
}

}  // namespace quillmere::data
