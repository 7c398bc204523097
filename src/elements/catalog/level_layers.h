#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The layers a level loads: every layer of every object file it loads, each file once, goes into
// the fixture and frame tables, which hold a fixed number of rows until the level is left.
namespace level_layers {

inline constexpr std::size_t capacity = 256;

// Why a level whose files hold `loaded` layers cannot load one more file of `added`; none when
// it fits.
std::optional<std::string> roomFault(std::size_t loaded, std::size_t added);

}  // namespace level_layers
