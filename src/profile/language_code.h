#pragma once

#include <cstdint>
#include <string_view>

// The language folder of each saved language index; empty for an index outside 0..7.
std::string_view languageCode(std::uint32_t languageIndex);
