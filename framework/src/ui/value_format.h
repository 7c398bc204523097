#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::ui {

// A formatted value is at most this many characters; more are cut.
inline constexpr std::size_t kMaxFormattedCharacters = 511;

// A translatable format with a number put in: the one "%d", "%i" or "%u" it may hold is replaced
// by the number ("%u" reads it as unsigned) and "%%" by "%". Nothing, with a log line, for a
// format that holds any other conversion or more than one.
std::optional<std::u16string> formatNumber(std::u16string_view format, std::int32_t value);

// The same with a text put in place of the one "%s".
std::optional<std::u16string> formatText(std::u16string_view format, std::u16string_view text);

}  // namespace vantrel::ui
