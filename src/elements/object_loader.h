#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "elements/object_obstacle.h"

namespace vantrel::audio {
class AudioSystem;
}
namespace vantrel::engine {
class ResourceManager;
}

// The prototypes of a level's obstacles, targets and taps, each loaded once from its object file
// and kept under its name (the file's path without ".albo") until cleared, and the typed copies
// that the level places. One file is one prototype, whichever asks for it: its layers' keys can
// enter the fixture and frame tables only once.
class ObjectLoader {
  public:
    // Object files and clips come through `resources`; doors make their sounds with `audio`.
    ObjectLoader(const vantrel::engine::ResourceManager& resources,
                 vantrel::audio::AudioSystem& audio);
    ~ObjectLoader();
    ObjectLoader(const ObjectLoader&) = delete;
    ObjectLoader& operator=(const ObjectLoader&) = delete;

    // A new copy of the prototype `name` (such as "obstacles/source_01", loaded from
    // name + ".albo"), of the class its name asks for, tested in this order: "door" a door,
    // "cube" a cube, "balloon" an aerostat, "rotating_obstacle" a windmill, else a plain
    // obstacle (obstacle_classes::classOf). Throws ObjectFileError naming the file and the reason
    // when the file is refused, a layer with shapes does not start at the object's origin
    // (obstacle_classes::layerStartFault) or the file does not suit the class
    // (obstacle_classes::layersFault, and the shapes of a cube or balloon must give its falling
    // body a positive mass and inertia).
    std::unique_ptr<ObjectObstacle> createObstacle(std::string_view name);
    // The prototype of the taps, obstacle_classes::sourcePrototype ("obstacles/source_01", from
    // "obstacles/source_01.albo"), the same that createObstacle copies for an obstacle of that
    // name. Throws ObjectFileError when
    // the file is refused.
    const ObjectObstacle& getSourcePrototype();
    // Deletes every prototype. Called with physics_db::clear and layer_frames_db::clear when
    // the level is left.
    void clearPrototypes();

  private:
    // The prototype under `name`, loaded from name + ".albo" on the first request (a door's as
    // a door); throws ObjectFileError when the file is refused or a layer with shapes does not
    // start at the origin, and keeps no prototype then (the layers of a file refused for its
    // start stay in the tables until they are cleared).
    const ObjectObstacle& findOrLoad(std::string_view name);

    const vantrel::engine::ResourceManager& resources_;
    vantrel::audio::AudioSystem& audio_;
    std::map<std::string, std::unique_ptr<ObjectObstacle>, std::less<>> prototypes_;
};
