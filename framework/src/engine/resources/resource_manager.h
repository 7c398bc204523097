#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/resource.h"

namespace vantrel::engine {

// Owns the PhysFS set-up for its lifetime and finds files by name, trying the device and
// language folders first. PhysFS is process-wide, so only one manager exists at a time; the
// engine owns it.
class ResourceManager {
  public:
    // Reads from the data folder beside the executable ("../data/" from its folder).
    ResourceManager();
    // Reads from the given data folder instead; for tools and tests with data trees of their own.
    explicit ResourceManager(const std::string& dataFolder);
    virtual ~ResourceManager();

    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // The first of lookupPaths that exists, in the data folder and then in the user folder.
    // The resource is not opened. Empty when the file is found nowhere.
    std::shared_ptr<Resource> getResource(const std::string& name) const;
    // The same for a wide name, narrowed to the low byte of each character.
    std::shared_ptr<Resource> getResourceW(std::u16string_view name) const;

    void setDeviceFolder(std::string folder) { deviceFolder_ = std::move(folder); }
    void setLanguageFolder(std::string folder) { languageFolder_ = std::move(folder); }
    const std::string& getDeviceFolder() const { return deviceFolder_; }
    const std::string& getLanguageFolder() const { return languageFolder_; }

  private:
    std::string deviceFolder_;
    std::string languageFolder_;
};

}  // namespace vantrel::engine
