#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmere::data {

// A piece of C++ code: a word (a name, a keyword or a number), a string literal's text, or one
// punctuation byte ("::" as one). Comments, character literals and raw strings make none.
struct Token {
    enum class Kind { word, literal, punctuation };
    Kind kind;
    std::string text;

    bool is(std::string_view punctuation) const {
        return kind == Kind::punctuation && text == punctuation;
    }
    bool isWord() const { return kind == Kind::word; }
};

std::vector<Token> tokenize(const std::string& code);

}  // namespace quillmere::data
