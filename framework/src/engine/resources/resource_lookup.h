#pragma once

#include <array>
#include <string>

namespace vantrel::engine {

// The paths a file is looked for at, first to last: device/language/name, language/name,
// device/name and name; an empty folder drops out of its path. Tools that judge the data follow
// the same order as the game.
std::array<std::string, 4> lookupPaths(const std::string& deviceFolder,
                                       const std::string& languageFolder, const std::string& name);

}  // namespace vantrel::engine
