#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "elements/alembic.h"

namespace vantrel::audio {
class AudioSystem;
}
namespace vantrel::engine {
class ResourceManager;
}
namespace vantrel::graphics {
class Texture;
}

// Makes every apparatus of a level by its type name (the apparatus type table): one prototype
// per type, loaded from the type's object file on first use and kept until cleared, and copies
// of it for play.
class AlembicFactory {
  public:
    // Object files, icons and sounds come through `resources` and `audio`.
    AlembicFactory(const vantrel::engine::ResourceManager& resources,
                   vantrel::audio::AudioSystem& audio);
    ~AlembicFactory();
    AlembicFactory(const AlembicFactory&) = delete;
    AlembicFactory& operator=(const AlembicFactory&) = delete;

    // The player takes the type from the stock.
    static bool isPlaceable(std::string_view name);
    // Makes sure the prototype of a known type is loaded, and the stock icon of a placeable
    // one; nothing for other names. Throws ObjectFileError when the type's object file is
    // refused, vantrel::engine::ResourceError when its icon cannot be loaded.
    void preload(std::string_view name);
    // A new apparatus of the type, copied from its prototype; null for a name no type has.
    // Throws ObjectFileError when the type's object file is refused.
    std::unique_ptr<Alembic> create(std::string_view name);
    // The stock icon of a placeable type, loaded on first use and kept until cleared; empty for
    // any other name. Throws vantrel::engine::ResourceError naming the file when it is found
    // nowhere or cannot be loaded.
    std::shared_ptr<vantrel::graphics::Texture> getIcon(std::string_view name);
    // Every prototype and icon goes; the next use of a type loads its files again.
    void clear();

    std::size_t getPrototypeCount() const { return prototypes_.size(); }

  private:
    // The type's prototype, loaded on first use; null for an unknown name.
    const Alembic* findOrLoad(std::string_view name);

    const vantrel::engine::ResourceManager& resources_;
    vantrel::audio::AudioSystem& audio_;
    std::map<std::string, std::unique_ptr<Alembic>, std::less<>> prototypes_;
    // By type name: types that share an object file have icons of their own.
    std::map<std::string, std::shared_ptr<vantrel::graphics::Texture>, std::less<>> icons_;
};
