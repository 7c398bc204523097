#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::data {

// The values a level or object file may hold: what the game's loaders refuse, and what the
// sources cannot write back. The compilers, the data check and the dump all decide by these, so
// that they agree on every file.

// Level places and object frames, in pixels either way from the origin.
inline constexpr long coordinateLimit = 1'000'000;

// A reason when the coordinate lies outside the limit.
std::optional<std::string> coordinateProblem(std::int64_t pixels);
// A reason when the angle, or the angle in degrees that the game turns its nodes by, is not a
// finite number.
std::optional<std::string> angleProblem(float radians);
// A reason when the text is not UTF-8 (the sources are, so nothing else can be written back) or
// holds a zero byte (which ends the text where the game keeps it).
std::optional<std::string> textProblem(std::string_view text);

}  // namespace quillmere::data
