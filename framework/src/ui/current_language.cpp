#include "ui/current_language.h"

namespace vantrel::ui {

// Constant-initialised, so it holds 0 before any static constructor runs.
std::atomic<std::uint32_t> currentLanguage{0};

}  // namespace vantrel::ui
