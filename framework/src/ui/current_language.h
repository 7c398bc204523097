#pragma once

#include <atomic>
#include <cstdint>

namespace vantrel::ui {

// The player's language for the whole process: 0 "en", 1 "fr", 2 "de", 3 "es", 4 "it", 5 "ru",
// 6 "jp", 7 "cn". It is 0 before any code runs; the game sets it from the save and from the
// options page, and labels read it to choose their font. A level built on the loading thread
// reads it too, hence the atomic.
extern std::atomic<std::uint32_t> currentLanguage;

}  // namespace vantrel::ui
