/*
 * Maps a saved language index to its folder code; an index of 8 or above gives an empty view.
 */
#include "profile/language_code.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 8> kLanguageCodes{"en", "fr", "de", "es",
                                                         "it", "ru", "jp", "cn"};

}  // namespace

std::string_view languageCode(std::uint32_t languageIndex) {
    return languageIndex < kLanguageCodes.size() ? kLanguageCodes[languageIndex] : "";
}
