#include "data_compiler/code_references.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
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

bool isWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A piece of code: a word (a name, a keyword or a number), a string literal's text, or one
// punctuation byte ("::" as one). Comments, character literals and raw strings make none.
struct Token {
    enum class Kind { word, literal, punctuation };
    Kind kind;
    std::string text;

    bool is(std::string_view punctuation) const {
        return kind == Kind::punctuation && text == punctuation;
    }
};

std::vector<Token> tokenize(const std::string& code) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < code.size()) {
        const char c = code[i];
        if (code.compare(i, 2, "//") == 0) {
            i = code.find('\n', i);
        } else if (code.compare(i, 2, "/*") == 0) {
            i = code.find("*/", i + 2);
            i = i == std::string::npos ? i : i + 2;
        } else if (code.compare(i, 3, "R\"(") == 0) {
            const std::size_t end = code.find(")\"", i + 3);
            i = end == std::string::npos ? end : end + 2;
        } else if (c == '\'') {
            // A character literal: skip it whole, so that '"' opens nothing.
            ++i;
            while (i < code.size() && code[i] != '\'') {
                i += code[i] == '\\' ? 2 : 1;
            }
            ++i;
        } else if (c == '"') {
            std::string literal;
            ++i;
            while (i < code.size() && code[i] != '"') {
                if (code[i] == '\\' && i + 1 < code.size()) {
                    ++i;
                }
                literal += code[i++];
            }
            ++i;
            tokens.push_back({Token::Kind::literal, std::move(literal)});
        } else if (isWordByte(c)) {
            // A number keeps its digit separators and its point.
            const bool number = c >= '0' && c <= '9';
            const std::size_t start = i;
            while (i < code.size() &&
                   (isWordByte(code[i]) || (number && (code[i] == '\'' || code[i] == '.')))) {
                ++i;
            }
            tokens.push_back({Token::Kind::word, code.substr(start, i - start)});
        } else if (code.compare(i, 2, "::") == 0) {
            tokens.push_back({Token::Kind::punctuation, "::"});
            i += 2;
        } else {
            if (c != ' ' && c != '\n' && c != '\t' && c != '\r') {
                tokens.push_back({Token::Kind::punctuation, std::string(1, c)});
            }
            ++i;
        }
        if (i == std::string::npos) {
            break;
        }
    }
    return tokens;
}

// The calls that ask a scene's interface file for widgets by name (the pages' and the in-game
// interface's lookups, and the pages' helper that takes a list of cogs).
bool isWidgetLookup(const std::string& word) {
    static constexpr std::string_view lookups[] = {
        "widget",  "image",          "button",           "widgetOf",
        "element", "requireElement", "requireElementOf", "centerCogs"};
    return std::find(std::begin(lookups), std::end(lookups), word) != std::end(lookups);
}

using Names = std::vector<std::string>;

// The widget names in a file's code: the literal names its lookups are given, directly, through a
// list of literals, through a loop over such a list or an array of them in the file, or as
// literals and such names joined with "+". A name the code makes otherwise is not known here.
class WidgetLookupScan {
  public:
    explicit WidgetLookupScan(std::vector<Token> tokens) : tokens_(std::move(tokens)) {
        findArrays();
    }

    Names names() {
        Names found;
        for (std::size_t at = 0; at < tokens_.size(); ++at) {
            if (tokens_[at].kind != Token::Kind::word) {
                continue;
            }
            if (tokens_[at].text == "for") {
                enterLoop(at);
            } else if (isWidgetLookup(tokens_[at].text)) {
                std::size_t open = at + 1;
                if (open < tokens_.size() && tokens_[open].is("<")) {
                    open = closing(open, "<", ">") + 1;
                }
                if (open < tokens_.size() && tokens_[open].is("(")) {
                    const Names given = argument(open + 1, at);
                    found.insert(found.end(), given.begin(), given.end());
                }
            }
        }
        return found;
    }

  private:
    struct Loop {
        std::string variable;
        Names names;
        std::size_t end;  // the last token of its body
    };

    bool isAt(std::size_t at, std::string_view punctuation) const {
        return at < tokens_.size() && tokens_[at].is(punctuation);
    }

    // The token that closes the bracket opened at `open`, or the last token.
    std::size_t closing(std::size_t open, std::string_view opening, std::string_view close) const {
        int depth = 0;
        for (std::size_t at = open; at < tokens_.size(); ++at) {
            if (tokens_[at].is(opening)) {
                ++depth;
            } else if (tokens_[at].is(close) && --depth == 0) {
                return at;
            }
        }
        return tokens_.size() - 1;
    }

    // The first literal of each item of the braced list opened at `open`: "a" of "a", of
    // {"a", 1.0f} and of std::pair{"a", 1.0f}.
    Names listNames(std::size_t open) const {
        Names names;
        const std::size_t end = closing(open, "{", "}");
        std::size_t at = open + 1;
        while (at < end) {
            std::size_t item = at;
            while (item < end && (tokens_[item].kind == Token::Kind::word || isAt(item, "::") ||
                                  isAt(item, "{"))) {
                ++item;
            }
            if (item < end && tokens_[item].kind == Token::Kind::literal) {
                names.push_back(tokens_[item].text);
            }
            // On to the next item of this list.
            int depth = 0;
            while (at < end && !(depth == 0 && isAt(at, ","))) {
                depth += isAt(at, "{") || isAt(at, "(") ? 1 : 0;
                depth -= isAt(at, "}") || isAt(at, ")") ? 1 : 0;
                ++at;
            }
            ++at;
        }
        return names;
    }

    // Arrays of the file given by a braced list: `kCogs[] = {...}`.
    void findArrays() {
        for (std::size_t at = 0; at + 4 < tokens_.size(); ++at) {
            if (tokens_[at].kind == Token::Kind::word && isAt(at + 1, "[") && isAt(at + 2, "]") &&
                isAt(at + 3, "=") && isAt(at + 4, "{")) {
                arrays_[tokens_[at].text] = listNames(at + 4);
            }
        }
    }

    // A range-for over a braced list or an array of the file: its variable names their names
    // through its body.
    void enterLoop(std::size_t at) {
        if (!isAt(at + 1, "(")) {
            return;
        }
        const std::size_t headerEnd = closing(at + 1, "(", ")");
        std::size_t colon = at + 2;
        while (colon < headerEnd && !isAt(colon, ":")) {
            ++colon;
        }
        if (colon >= headerEnd || colon < at + 3) {
            return;
        }
        std::string variable = tokens_[colon - 1].text;
        if (isAt(colon - 1, "]")) {
            // A structured binding names its first part.
            std::size_t open = colon - 1;
            while (open > at && !isAt(open, "[")) {
                --open;
            }
            variable = tokens_[open + 1].text;
        }
        Names names;
        if (isAt(colon + 1, "{")) {
            names = listNames(colon + 1);
        } else if (const auto array = arrays_.find(tokens_[colon + 1].text);
                   array != arrays_.end() && colon + 2 == headerEnd) {
            names = array->second;
        } else {
            return;
        }
        const std::size_t body = headerEnd + 1;
        std::size_t end = body;
        if (isAt(body, "{")) {
            end = closing(body, "{", "}");
        } else {
            while (end < tokens_.size() && !isAt(end, ";")) {
                ++end;
            }
        }
        loops_.push_back({std::move(variable), std::move(names), end});
    }

    // The names a term gives at `at`, with the token after it: a literal, a loop's variable, an
    // array of the file indexed (the first part of a pair too), or std::string of such a term.
    std::optional<std::pair<Names, std::size_t>> term(std::size_t at, std::size_t call) const {
        if (at >= tokens_.size()) {
            return std::nullopt;
        }
        const Token& token = tokens_[at];
        if (token.kind == Token::Kind::literal) {
            return std::pair{Names{token.text}, at + 1};
        }
        if (token.kind != Token::Kind::word) {
            return std::nullopt;
        }
        if (token.text == "std" && isAt(at + 1, "::") && at + 2 < tokens_.size() &&
            tokens_[at + 2].text == "string" && isAt(at + 3, "(")) {
            const auto inner = term(at + 4, call);
            if (inner && isAt(inner->second, ")")) {
                return std::pair{inner->first, inner->second + 1};
            }
            return std::nullopt;
        }
        if (const auto array = arrays_.find(token.text);
            array != arrays_.end() && isAt(at + 1, "[")) {
            std::size_t next = closing(at + 1, "[", "]") + 1;
            if (isAt(next, ".") && next + 1 < tokens_.size() && tokens_[next + 1].text == "first") {
                next += 2;
            }
            return std::pair{array->second, next};
        }
        for (auto loop = loops_.rbegin(); loop != loops_.rend(); ++loop) {
            if (loop->variable == token.text && call <= loop->end) {
                return std::pair{loop->names, at + 1};
            }
        }
        return std::nullopt;
    }

    // The names a lookup's first argument at `at` gives: terms joined with "+", each with each,
    // or a braced list of literals. None when any part of it is not known here.
    Names argument(std::size_t at, std::size_t call) const {
        if (isAt(at, "{")) {
            return listNames(at);
        }
        Names names{""};
        while (true) {
            const auto given = term(at, call);
            if (!given) {
                return {};
            }
            Names joined;
            for (const std::string& head : names) {
                for (const std::string& tail : given->first) {
                    joined.push_back(head + tail);
                }
            }
            names = std::move(joined);
            at = given->second;
            if (!isAt(at, "+")) {
                break;
            }
            ++at;
        }
        return isAt(at, ")") || isAt(at, ",") ? names : Names{};
    }

    std::vector<Token> tokens_;
    std::map<std::string, Names> arrays_;
    std::vector<Loop> loops_;
};

}  // namespace

void scanCode(const std::string& code, const std::string& source, CodeReferences& references) {
    std::vector<Token> tokens = tokenize(code);
    for (std::size_t at = 0; at < tokens.size(); ++at) {
        const Token& token = tokens[at];
        if (token.kind != Token::Kind::literal) {
            continue;
        }
        if (at >= 2 && tokens[at - 1].is("(") && tokens[at - 2].text == "getText") {
            references.textIds.push_back({source, token.text});
        } else if (token.text.find('%') == std::string::npos && isDataPath(token.text)) {
            references.files.push_back({source, token.text});
        }
    }
    for (std::string& name : WidgetLookupScan(std::move(tokens)).names()) {
        references.widgets.push_back({source, std::move(name)});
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
