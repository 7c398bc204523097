/*
 * Builds the four candidate paths for a file, most specific first, joining folders with "/".
 */
#include "engine/resources/resource_lookup.h"

namespace vantrel::engine {
namespace {

// An empty folder yields the other part alone. For example, device "" and language "fr" give
// "fr/name", "fr/name", "name", "name".
std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    return folder + "/" + name;
}

}  // namespace

std::array<std::string, 4> lookupPaths(const std::string& deviceFolder,
                                       const std::string& languageFolder, const std::string& name) {
    return {
        joinPath(joinPath(deviceFolder, languageFolder), name),
        joinPath(languageFolder, name),
        joinPath(deviceFolder, name),
        name,
    };
}

}  // namespace vantrel::engine
