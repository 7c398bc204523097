/*
 * Ties the PhysFS set-up to the manager's lifetime. Resolves a name to a resource at the first
 * candidate path that exists, with the native path formed from the real folder holding that
 * candidate.
 */
#include "engine/resources/resource_manager.h"

#include "engine/resources/resource_lookup.h"
#include "math/strings.h"
#include "platform/linux/file_system.h"

namespace vantrel::engine {
namespace {

// The operating-system folder holding `name`, with a trailing "/" so the name can follow it.
std::string realFolderOf(const std::string& name) {
    std::string folder = platform::getRealDirectory(name);
    // An empty folder gets no separator, so the native path is then the PhysFS name alone.
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

}  // namespace

ResourceManager::ResourceManager() : ResourceManager(platform::defaultDataFolder()) {}

ResourceManager::ResourceManager(const std::string& dataFolder) {
    platform::initFileSystem(dataFolder);
}

ResourceManager::~ResourceManager() {
    platform::shutdownFileSystem();
}

std::shared_ptr<Resource> ResourceManager::getResource(const std::string& name) const {
    for (const std::string& candidate : lookupPaths(deviceFolder_, languageFolder_, name)) {
        if (platform::fileExists(candidate)) {
            // The candidate, not the asked name, becomes the resource's name, so later opens use
            // the path that was found.
            return std::make_shared<Resource>(candidate, realFolderOf(candidate));
        }
    }
    return nullptr;
}

std::shared_ptr<Resource> ResourceManager::getResourceW(std::u16string_view name) const {
    return getResource(math::narrowCopy(name));
}

}  // namespace vantrel::engine
