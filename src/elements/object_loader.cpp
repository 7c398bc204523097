#include "elements/object_loader.h"

#include <string>
#include <utility>

#include "elements/object_aerostat.h"
#include "elements/object_cube.h"
#include "elements/object_door.h"
#include "elements/object_file.h"
#include "elements/object_windmill.h"
#include "logging/log.h"

namespace {

bool contains(std::string_view name, std::string_view part) {
    return name.find(part) != std::string_view::npos;
}

void logRefusal(const ObjectFileError& error) {
    VANTREL_LOG(logERROR) << "Object file refused: " << error.what();
}

// A class that reads given layers needs the prototype to have them.
void requireLayers(const ObjectObstacle& prototype, std::size_t count, const char* kind,
                   std::string_view path) {
    if (prototype.getLayerCount() < count) {
        throw ObjectFileError(path, std::string(kind) + " needs " + std::to_string(count) +
                                        " layers; the file has " +
                                        std::to_string(prototype.getLayerCount()));
    }
}

}  // namespace

ObjectLoader::ObjectLoader(const vantrel::engine::ResourceManager& resources,
                           vantrel::audio::AudioSystem& audio)
    : resources_(resources), audio_(audio) {}

ObjectLoader::~ObjectLoader() = default;

std::unique_ptr<ObjectObstacle> ObjectLoader::createObstacle(std::string_view name) {
    const std::string path = std::string(name) + ".albo";
    const bool door = contains(name, "door");
    const ObjectObstacle* prototype = findOrLoad(name, path, door);
    if (prototype == nullptr) {
        return nullptr;
    }
    try {
        if (door) {
            requireLayers(*prototype, 1, "a door", path);
            return std::make_unique<ObjectDoor>(*prototype, audio_);
        }
        if (contains(name, "cube")) {
            return std::make_unique<ObjectCube>(*prototype);
        }
        if (contains(name, "balloon")) {
            return std::make_unique<ObjectAerostat>(*prototype);
        }
        if (contains(name, "rotating_obstacle")) {
            requireLayers(*prototype, ObjectWindmill::layerCount, "a rotating obstacle", path);
            return std::make_unique<ObjectWindmill>(*prototype);
        }
    } catch (const ObjectFileError& error) {
        logRefusal(error);
        return nullptr;
    }
    return std::make_unique<ObjectObstacle>(*prototype);
}

const ObjectObstacle* ObjectLoader::getSourcePrototype() {
    return findOrLoad("source", "obstacles/source_01.albo", false);
}

void ObjectLoader::clearPrototypes() {
    prototypes_.clear();
}

const ObjectObstacle* ObjectLoader::findOrLoad(std::string_view name, std::string_view path,
                                               bool door) {
    if (const auto found = prototypes_.find(name); found != prototypes_.end()) {
        return found->second.get();
    }
    std::unique_ptr<ObjectObstacle> prototype =
        door ? std::make_unique<ObjectDoor>() : std::make_unique<ObjectObstacle>();
    try {
        prototype->loadFromFile(resources_, path);
    } catch (const ObjectFileError& error) {
        logRefusal(error);
        return nullptr;
    }
    return prototypes_.emplace(name, std::move(prototype)).first->second.get();
}
