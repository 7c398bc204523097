#include "data_compiler/widget_name_scan.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

namespace quillmere::data {
namespace {

using Names = std::vector<std::string>;

// Words before a parenthesis that open a statement or an operand, not a function.
bool isKeyword(std::string_view word) {
    static constexpr std::string_view keywords[] = {
        "if",     "for",      "while",   "switch",        "catch",    "return",
        "sizeof", "decltype", "alignof", "static_assert", "noexcept", "requires"};
    return std::ranges::find(keywords, word) != std::end(keywords);
}

// The header of a range-for: its variable (the first part of a structured binding), its ":"
// and its ")".
struct RangeFor {
    std::string variable;
    std::size_t colon;
    std::size_t headerEnd;
};

// A loop over names that the file gives: its variable names them through its body.
struct Loop {
    std::string variable;
    Names names;
    std::size_t begin;  // its "for"
    std::size_t end;    // the last token of its body
};

// What one file's code shows of widget names: its constants and arrays of names, its loops over
// them, and the lookups it calls and defines.
class FileCode {
  public:
    explicit FileCode(const std::vector<Token>& tokens) : tokens_(tokens) {
        findConstants();
        findArrays();
        findLoops();
    }

    WidgetLookups lookupsHandedOn(const WidgetLookups& lookups) const {
        WidgetLookups found;
        for (std::size_t open = 1; open < tokens_.size(); ++open) {
            if (!isAt(open, "(")) {
                continue;
            }
            const std::optional<std::string> name = definedName(open);
            if (!name || lookups.contains(*name)) {
                continue;
            }
            const std::size_t close = closing(open, "(", ")");
            const std::optional<std::string> parameter = firstParameter(open, close);
            const std::optional<std::size_t> body = bodyAfter(close);
            if (parameter && body && handsOn(*parameter, *body, lookups)) {
                found.insert(*name);
            }
        }
        return found;
    }

    Names names(const WidgetLookups& lookups) const {
        Names found;
        for (std::size_t at = 0; at < tokens_.size(); ++at) {
            if (const std::optional<std::size_t> open = lookupCall(at, lookups)) {
                const Names given = argument(*open + 1, at);
                found.insert(found.end(), given.begin(), given.end());
            }
        }
        return found;
    }

  private:
    bool isAt(std::size_t at, std::string_view punctuation) const {
        return at < tokens_.size() && tokens_[at].is(punctuation);
    }
    bool isWordAt(std::size_t at) const { return at < tokens_.size() && tokens_[at].isWord(); }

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

    // The last token of the statement or braced body that starts at `body`.
    std::size_t bodyEnd(std::size_t body) const {
        if (isAt(body, "{")) {
            return closing(body, "{", "}");
        }
        std::size_t end = body;
        while (end < tokens_.size() && !isAt(end, ";")) {
            ++end;
        }
        return end;
    }

    std::optional<RangeFor> rangeFor(std::size_t at) const {
        if (tokens_[at].text != "for" || !isAt(at + 1, "(")) {
            return std::nullopt;
        }
        const std::size_t headerEnd = closing(at + 1, "(", ")");
        std::size_t colon = at + 2;
        while (colon < headerEnd && !isAt(colon, ":")) {
            ++colon;
        }
        if (colon >= headerEnd || colon < at + 3) {
            return std::nullopt;
        }
        std::string variable = tokens_[colon - 1].text;
        if (isAt(colon - 1, "]")) {
            std::size_t open = colon - 1;
            while (open > at && !isAt(open, "[")) {
                --open;
            }
            variable = tokens_[open + 1].text;
        }
        return RangeFor{std::move(variable), colon, headerEnd};
    }

    // The names of one item of a braced list, the tokens [begin, end): a constant or an array of
    // the file, or the first literal of "a", {"a", 1.0f} or std::pair{"a", 1.0f}.
    std::optional<Names> itemNames(std::size_t begin, std::size_t end) const {
        if (begin + 1 == end && isWordAt(begin)) {
            const auto found = named_.find(tokens_[begin].text);
            return found != named_.end() ? std::optional(found->second) : std::nullopt;
        }
        std::size_t at = begin;
        while (at < end && (isWordAt(at) || isAt(at, "::"))) {
            ++at;
        }
        if (at > begin && !isAt(at, "{")) {
            return std::nullopt;
        }
        while (at < end && isAt(at, "{")) {
            ++at;
        }
        if (at < end && tokens_[at].kind == Token::Kind::literal) {
            return Names{tokens_[at].text};
        }
        return std::nullopt;
    }

    // The names of each item of the braced list opened at `open` that gives any; none at all when
    // `whole` and an item gives none.
    std::optional<Names> listNames(std::size_t open, bool whole) const {
        Names names;
        const std::size_t end = closing(open, "{", "}");
        std::size_t at = open + 1;
        while (at < end) {
            const std::size_t item = at;
            int depth = 0;
            while (at < end && !(depth == 0 && isAt(at, ","))) {
                depth += isAt(at, "{") || isAt(at, "(") || isAt(at, "[") ? 1 : 0;
                depth -= isAt(at, "}") || isAt(at, ")") || isAt(at, "]") ? 1 : 0;
                ++at;
            }
            if (const std::optional<Names> given = itemNames(item, at)) {
                names.insert(names.end(), given->begin(), given->end());
            } else if (whole) {
                return std::nullopt;
            }
            ++at;
        }
        return names;
    }

    // Constants of a literal: `constexpr const char* kName = "a";`.
    void findConstants() {
        for (std::size_t at = 0; at + 3 < tokens_.size(); ++at) {
            if (!isWordAt(at) || !isAt(at + 1, "=") ||
                tokens_[at + 2].kind != Token::Kind::literal || !isAt(at + 3, ";")) {
                continue;
            }
            bool constant = false;
            for (std::size_t before = at; before > 0 && !isAt(before - 1, ";") &&
                                          !isAt(before - 1, "{") && !isAt(before - 1, "}");
                 --before) {
                constant = constant || tokens_[before - 1].text == "const" ||
                           tokens_[before - 1].text == "constexpr";
            }
            if (constant) {
                named_[tokens_[at].text] = {tokens_[at + 2].text};
            }
        }
    }

    // Arrays given by a braced list of names: `kNames[] = {...}`, `kNames = {...}`,
    // `kNames{...}`.
    void findArrays() {
        for (std::size_t at = 0; at < tokens_.size(); ++at) {
            if (!isWordAt(at)) {
                continue;
            }
            std::size_t open = at + 1;
            if (isAt(open, "[")) {
                open = closing(open, "[", "]") + 1;
            }
            open += isAt(open, "=") ? 1 : 0;
            if (!isAt(open, "{")) {
                continue;
            }
            if (std::optional<Names> names = listNames(open, true); names && !names->empty()) {
                named_[tokens_[at].text] = std::move(*names);
            }
        }
    }

    // Range-fors over a braced list or an array of the file.
    void findLoops() {
        for (std::size_t at = 0; at < tokens_.size(); ++at) {
            const std::optional<RangeFor> loop = rangeFor(at);
            if (!loop) {
                continue;
            }
            Names names;
            if (isAt(loop->colon + 1, "{")) {
                names = *listNames(loop->colon + 1, false);
            } else if (const auto array = named_.find(tokens_[loop->colon + 1].text);
                       array != named_.end() && loop->colon + 2 == loop->headerEnd) {
                names = array->second;
            } else {
                continue;
            }
            loops_.push_back({loop->variable, std::move(names), at, bodyEnd(loop->headerEnd + 1)});
        }
    }

    // The "(" of a call of one of the lookups at `at`, past its template arguments.
    std::optional<std::size_t> lookupCall(std::size_t at, const WidgetLookups& lookups) const {
        if (!isWordAt(at) || !lookups.contains(tokens_[at].text)) {
            return std::nullopt;
        }
        std::size_t open = at + 1;
        if (isAt(open, "<")) {
            open = closing(open, "<", ">") + 1;
        }
        return isAt(open, "(") ? std::optional(open) : std::nullopt;
    }

    // The name of the function or of the lambda whose parameters the "(" at `open` opens, if it
    // is one: a name not a keyword before it, or `name = [...]` before it.
    std::optional<std::string> definedName(std::size_t open) const {
        if (isWordAt(open - 1)) {
            return isKeyword(tokens_[open - 1].text) ? std::nullopt
                                                     : std::optional(tokens_[open - 1].text);
        }
        if (!isAt(open - 1, "]")) {
            return std::nullopt;
        }
        std::size_t capture = open - 1;
        while (capture > 0 && !isAt(capture, "[")) {
            --capture;
        }
        if (capture >= 2 && isAt(capture - 1, "=") && isWordAt(capture - 2)) {
            return tokens_[capture - 2].text;
        }
        return std::nullopt;
    }

    // The name of the first parameter in the parentheses [open, close]: the last word of a type
    // and a name, before any default.
    std::optional<std::string> firstParameter(std::size_t open, std::size_t close) const {
        std::vector<std::string_view> words;
        int depth = 0;
        for (std::size_t at = open + 1; at < close; ++at) {
            if (depth == 0 && (isAt(at, ",") || isAt(at, "="))) {
                break;
            }
            depth += isAt(at, "(") || isAt(at, "<") || isAt(at, "{") || isAt(at, "[") ? 1 : 0;
            depth -= isAt(at, ")") || isAt(at, ">") || isAt(at, "}") || isAt(at, "]") ? 1 : 0;
            if (depth == 0 && isWordAt(at)) {
                words.push_back(tokens_[at].text);
            }
        }
        return words.size() >= 2 ? std::optional(std::string(words.back())) : std::nullopt;
    }

    // The "{" of the body after the parameters that end at `close`, past qualifiers and a
    // trailing return type; none for a declaration, a call or a constructor's initializers.
    std::optional<std::size_t> bodyAfter(std::size_t close) const {
        std::size_t at = close + 1;
        while (isWordAt(at) || isAt(at, "&") || isAt(at, "*") || isAt(at, "::") || isAt(at, "<") ||
               isAt(at, ">") || isAt(at, "-")) {
            ++at;
        }
        return isAt(at, "{") ? std::optional(at) : std::nullopt;
    }

    // Whether the body at `body` gives one of the lookups, as the name it asks for, the
    // parameter itself, an item of it, or the variable of a range-for over it.
    bool handsOn(std::string_view parameter, std::size_t body, const WidgetLookups& lookups) const {
        const std::size_t end = closing(body, "{", "}");
        std::vector<std::string> items;
        for (std::size_t at = body; at < end; ++at) {
            if (const std::optional<RangeFor> loop = rangeFor(at);
                loop && tokens_[loop->colon + 1].text == parameter &&
                loop->colon + 2 == loop->headerEnd) {
                items.push_back(loop->variable);
            }
        }
        for (std::size_t at = body; at < end; ++at) {
            const std::optional<std::size_t> open = lookupCall(at, lookups);
            if (!open || !isWordAt(*open + 1)) {
                continue;
            }
            const std::string& given = tokens_[*open + 1].text;
            std::size_t next = *open + 2;
            if (given == parameter && isAt(next, "[")) {
                next = closing(next, "[", "]") + 1;
            } else if (given != parameter && std::ranges::find(items, given) == items.end()) {
                continue;
            }
            if (isAt(next, ")") || isAt(next, ",")) {
                return true;
            }
        }
        return false;
    }

    // The names a term gives at `at`, with the token after it: a literal, a loop's variable, a
    // constant or an array of the file (an item of it, the first part of a pair too, or all of
    // it), or std::string of such a term.
    std::optional<std::pair<Names, std::size_t>> term(std::size_t at, std::size_t call) const {
        if (at >= tokens_.size()) {
            return std::nullopt;
        }
        const Token& token = tokens_[at];
        if (token.kind == Token::Kind::literal) {
            return std::pair{Names{token.text}, at + 1};
        }
        if (!token.isWord()) {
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
        for (auto loop = loops_.rbegin(); loop != loops_.rend(); ++loop) {
            if (loop->variable == token.text && loop->begin < call && call <= loop->end) {
                return std::pair{loop->names, at + 1};
            }
        }
        if (const auto named = named_.find(token.text); named != named_.end()) {
            std::size_t next = at + 1;
            if (isAt(next, "[")) {
                next = closing(next, "[", "]") + 1;
                if (isAt(next, ".") && next + 1 < tokens_.size() &&
                    tokens_[next + 1].text == "first") {
                    next += 2;
                }
            }
            return std::pair{named->second, next};
        }
        return std::nullopt;
    }

    // The names a lookup's first argument at `at` gives: terms joined with "+", each with each,
    // or a braced list of them. None when any part of it is not known here.
    Names argument(std::size_t at, std::size_t call) const {
        if (isAt(at, "{")) {
            return *listNames(at, false);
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

    const std::vector<Token>& tokens_;
    std::map<std::string, Names, std::less<>> named_;
    std::vector<Loop> loops_;
};

}  // namespace

WidgetLookups sceneLookups() {
    return {"requireElement", "requireElementOf"};
}

WidgetLookups lookupsHandedOn(const std::vector<Token>& code, const WidgetLookups& lookups) {
    return FileCode(code).lookupsHandedOn(lookups);
}

std::vector<std::string> widgetNames(const std::vector<Token>& code, const WidgetLookups& lookups) {
    return FileCode(code).names(lookups);
}

}  // namespace quillmere::data
