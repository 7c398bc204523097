/*
 * Splits C++ source into words, string-literal texts and punctuation in one left-to-right pass,
 * dropping comments, character literals, raw strings and whitespace. It understands only as much
 * of the language as the reference scan needs. An escape in a literal keeps just the byte after
 * the backslash, and a raw string is recognised only in the plain R"( ... )" form.
 */
#include "data_compiler/code_tokens.h"

namespace quillmere::data {
namespace {

bool isWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::vector<Token> tokenize(const std::string& code) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < code.size()) {
        const char c = code[i];
        // An unclosed comment or raw string, or a line comment with no newline after it, sets i to
        // npos, and the check at the end of the loop turns that into a stop.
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
                // The backslash is dropped and the next byte is kept unchanged, so "a\"b" gives
                // a"b and "\n" gives the letter n.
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

}  // namespace quillmere::data
