#include "data_compiler/code_references.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

namespace quillmere::data {
namespace {

// A path of at least two parts in the data folder ("audio/sfx/door.wav"): a lower-case first
// folder, then names of letters, digits, "_", "-" and ".", ending in one of the data's
// extensions.
bool isDataPath(std::string_view text) {
    static constexpr std::string_view extensions[] = {".png",   ".raw", ".wav", ".xml", ".albo",
                                                      ".level", ".ttf", ".ttc", ".dat"};
    const std::size_t slash = text.find('/');
    if (slash == 0 || slash == std::string_view::npos || slash + 1 == text.size()) {
        return false;
    }
    auto folderByte = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    };
    auto nameByte = [&](char c) {
        return folderByte(c) || (c >= 'A' && c <= 'Z') || c == '.' || c == '-' || c == '/';
    };
    return std::all_of(text.begin(), text.begin() + slash, folderByte) &&
           std::all_of(text.begin() + slash, text.end(), nameByte) &&
           text.find("//") == std::string_view::npos &&
           std::any_of(std::begin(extensions), std::end(extensions),
                       [&](std::string_view extension) { return text.ends_with(extension); });
}

// Whether the code just before `at` (blanks skipped) ends with "getText(".
bool followsGetText(const std::string& code, std::size_t at) {
    std::size_t end = at;
    while (end > 0 && (code[end - 1] == ' ' || code[end - 1] == '\n' || code[end - 1] == '\t')) {
        --end;
    }
    static const std::string call = "getText(";
    return end >= call.size() && code.compare(end - call.size(), call.size(), call) == 0;
}

}  // namespace

void scanCode(const std::string& code, const std::string& source, CodeReferences& references) {
    std::size_t i = 0;
    while (i < code.size()) {
        if (code.compare(i, 2, "//") == 0) {
            i = code.find('\n', i);
        } else if (code.compare(i, 2, "/*") == 0) {
            i = code.find("*/", i + 2);
            i = i == std::string::npos ? i : i + 2;
        } else if (code[i] == '\'') {
            // A character literal: skip it whole, so that '"' opens nothing.
            ++i;
            while (i < code.size() && code[i] != '\'') {
                i += code[i] == '\\' ? 2 : 1;
            }
            ++i;
        } else if (code[i] == '"') {
            const std::size_t start = i;
            std::string literal;
            ++i;
            while (i < code.size() && code[i] != '"') {
                if (code[i] == '\\' && i + 1 < code.size()) {
                    ++i;
                }
                literal += code[i++];
            }
            ++i;
            if (followsGetText(code, start)) {
                references.textIds.push_back({source, literal});
            } else if (literal.find('%') == std::string::npos && isDataPath(literal)) {
                references.files.push_back({source, literal});
            }
        } else if (code.compare(i, 3, "R\"(") == 0) {
            const std::size_t end = code.find(")\"", i + 3);
            i = end == std::string::npos ? end : end + 2;
        } else {
            ++i;
        }
        if (i == std::string::npos) {
            break;
        }
    }
}

void scanCodeFolder(const std::filesystem::path& folder, CodeReferences& references) {
    std::vector<std::filesystem::path> sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::filesystem::path& path = entry.path();
        if (entry.is_regular_file() && (path.extension() == ".cpp" || path.extension() == ".h")) {
            sources.push_back(path);
        }
    }
    std::sort(sources.begin(), sources.end());
    for (const std::filesystem::path& path : sources) {
        std::ifstream stream(path, std::ios::binary);
        std::ostringstream code;
        code << stream.rdbuf();
        scanCode(code.str(), path.string(), references);
    }
}

}  // namespace quillmere::data
