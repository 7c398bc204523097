/*
 * Scans C++ sources for the text ids, data file paths and widget names they use. Each source is
 * tokenized first. scanSources then grows the set of widget lookups until no source adds another,
 * and only after that walks each source's literals and widget calls. Because of this order, a
 * widget asked for through a lookup defined in a later file is still found. scanCode does this for
 * one text; scanCodeFolder does it for every .cpp and .h file under a folder, in sorted path
 * order, which keeps the order of the results stable.
 */
#include "data_compiler/code_references.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

#include "data_compiler/code_tokens.h"
#include "data_compiler/widget_name_scan.h"

namespace quillmere::data {
namespace {

// A path of at least two parts in the data folder ("audio/sfx/door.wav"): a lower-case first
// folder, then names of letters, digits, "_", "-" and ".", ending in one of the data's
// extensions.
bool isDataPath(std::string_view text) {
    static constexpr std::string_view extensions[] = {".png",   ".raw", ".wav", ".xml", ".albo",
                                                      ".level", ".ttf", ".ttc", ".dat"};
    const std::size_t slash = text.find('/');
    // The slash must exist and may not be first or last, so "a/" and "/a.png" fail before any byte
    // is checked.
    if (slash == 0 || slash == std::string_view::npos || slash + 1 == text.size()) {
        return false;
    }
    auto folderByte = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    };
    auto nameByte = [&](char c) {
        return folderByte(c) || (c >= 'A' && c <= 'Z') || c == '.' || c == '-' || c == '/';
    };
    // The first folder allows only lower-case letters, digits and "_"; the rest also allows
    // capitals, ".", "-" and further slashes, but no empty part. "audio/sfx/door.wav" passes,
    // while "Audio/door.wav" and "audio//door.wav" fail.
    return std::all_of(text.begin(), text.begin() + slash, folderByte) &&
           std::all_of(text.begin() + slash, text.end(), nameByte) &&
           text.find("//") == std::string_view::npos &&
           std::any_of(std::begin(extensions), std::end(extensions),
                       [&](std::string_view extension) { return text.ends_with(extension); });
}

struct SourceCode {
    std::string source;
    std::vector<Token> tokens;
};

// What the sources name, the widgets asked for through the lookups of all of them.
void scanSources(const std::vector<SourceCode>& sources, CodeReferences& references) {
    // Starts from the scene's lookups plus any already held in references, so a scan builds on the
    // lookups found by an earlier one.
    WidgetLookups lookups = sceneLookups();
    lookups.insert(references.lookups.begin(), references.lookups.end());
    // Until no source hands a name on to a lookup found so far.
    for (bool grown = true; grown;) {
        grown = false;
        for (const SourceCode& code : sources) {
            for (const std::string& lookup : lookupsHandedOn(code.tokens, lookups)) {
                // The insert sits on the left of ||, so it still runs when grown is already true.
                grown = lookups.insert(lookup).second || grown;
            }
        }
    }
    references.lookups.assign(lookups.begin(), lookups.end());
    for (const SourceCode& code : sources) {
        const std::vector<Token>& tokens = code.tokens;
        for (std::size_t at = 0; at < tokens.size(); ++at) {
            const Token& token = tokens[at];
            if (token.kind != Token::Kind::literal) {
                continue;
            }
            // A literal directly after "getText(" is a text id and is never also counted as a
            // file; any other literal counts as a file only if it has no "%" and has the form of a
            // data path.
            if (at >= 2 && tokens[at - 1].is("(") && tokens[at - 2].text == "getText") {
                references.textIds.push_back({code.source, token.text});
            } else if (token.text.find('%') == std::string::npos && isDataPath(token.text)) {
                references.files.push_back({code.source, token.text});
            }
        }
        for (std::string& name : widgetNames(tokens, lookups)) {
            references.widgets.push_back({code.source, std::move(name)});
        }
    }
}

}  // namespace

void scanCode(const std::string& code, const std::string& source, CodeReferences& references) {
    scanSources({{source, tokenize(code)}}, references);
}

void scanCodeFolder(const std::filesystem::path& folder, CodeReferences& references) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::filesystem::path& path = entry.path();
        if (entry.is_regular_file() && (path.extension() == ".cpp" || path.extension() == ".h")) {
            paths.push_back(path);
        }
    }
    std::sort(paths.begin(), paths.end());
    std::vector<SourceCode> sources;
    for (const std::filesystem::path& path : paths) {
        std::ifstream stream(path, std::ios::binary);
        std::ostringstream code;
        code << stream.rdbuf();
        sources.push_back({path.string(), tokenize(code.str())});
    }
    scanSources(sources, references);
}

}  // namespace quillmere::data
