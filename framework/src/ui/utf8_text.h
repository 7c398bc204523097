#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel::ui {

// Stands for every byte sequence that is not a character the text lists can hold.
inline constexpr char16_t kReplacementCharacter = u'\uFFFD';

struct Utf8Decoding {
    std::u16string text;
    // How many replacement characters stand for bad sequences.
    std::size_t invalidSequences = 0;
};

// UTF-8 into 16-bit characters, never reading past the end. A stray continuation byte, a lead
// byte that starts no sequence, a sequence cut short or broken by a byte that does not continue
// it, an overlong form, a surrogate and a character beyond the 16-bit plane each become one
// U+FFFD; decoding goes on at the first byte that was not taken into the bad sequence.
Utf8Decoding decodeUtf8(std::string_view bytes);

// The first `limit` bytes at most, ending before a character that the limit would cut.
std::string_view cutUtf8(std::string_view bytes, std::size_t limit);

}  // namespace vantrel::ui
