#pragma once

#include <cstdint>

namespace tav::states {

// The page that follows a completed level, pushed over the background page: the player
// evolution page after the first completions of levels 5, 18 and 36, the end page after level
// 60, the end-of-level tally otherwise (both other pages lead on to it).
const char* pageAfterLevel(std::int32_t levelNumber, std::uint32_t evolutionStage);

}  // namespace tav::states
