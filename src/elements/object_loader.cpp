/*
 * Turns object file names into prototypes, each loaded once and cached under its name, and into
 * typed copies for the level. findOrLoad reads a file through ObjectObstacle::loadFromFile, checks
 * that every layer with frames starts at the object's origin, and keeps the result in prototypes_.
 * createObstacle then checks the layer count for the class the name asks for, checks the falling
 * mass of cubes and balloons, and copies the prototype into the matching type. Every refusal
 * becomes an ObjectFileError naming the ".albo" path.
 */
#include "elements/object_loader.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "elements/catalog/falling_mass.h"
#include "elements/catalog/obstacle_classes.h"
#include "elements/layer_frames_db.h"
#include "elements/object_aerostat.h"
#include "elements/object_cube.h"
#include "elements/object_door.h"
#include "elements/object_file.h"
#include "elements/object_windmill.h"
#include "elements/physics_db.h"

namespace {

// A falling body must get a positive mass and inertia from the prototype's fixtures, which
// every copy shares; the physics stops on any other.
void requireFallingMass(const ObjectObstacle& prototype, ObstacleClass kind,
                        std::string_view path) {
    // The shapes of every layer that has fixtures in physics_db, found by the layer's name hash,
    // go into one list because the checked body carries all of them.
    std::vector<const b2Shape*> shapes;
    for (const std::unique_ptr<LayerObject>& layer : prototype.getLayers()) {
        if (const FixtureParameters* fixtures = physics_db::find(layer->getName())) {
            for (const FixtureParameter& fixture : *fixtures) {
                shapes.push_back(fixture.shape.get());
            }
        }
    }
    // fallingDensity is dereferenced unchecked; only the cube and balloon cases call this.
    if (const auto fault = fallingMassFault(shapes, *obstacle_classes::fallingDensity(kind))) {
        throw ObjectFileError(path, *fault);
    }
}

// Every copy binds all the layers to one body, which follows the object's node: a layer whose
// shapes start away from it would have them stand away from its picture.
void requireLayersAtOrigin(const ObjectObstacle& prototype, std::string_view path) {
    const std::span<const std::unique_ptr<LayerObject>> layers = prototype.getLayers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const std::uint32_t key = layers[i]->getName();
        const std::span<const LayerFrame> frames = layer_frames_db::find(key);
        // A layer with no frames has no start pose to check, so it is skipped.
        if (frames.empty()) {
            continue;
        }
        const LayerFrame& start = frames.front();
        if (const auto fault = obstacle_classes::layerStartFault(
                physics_db::find(key) != nullptr, start.present, start.x, start.y, start.angle)) {
            // The index is the layer's place in the prototype, so the message reads like "layer 2:
            // " followed by the fault.
            throw ObjectFileError(path, "layer " + std::to_string(i) + ": " + *fault);
        }
    }
}

std::string pathOf(std::string_view name) {
    return std::string(name) + ".albo";
}

}  // namespace

ObjectLoader::ObjectLoader(const vantrel::engine::ResourceManager& resources,
                           vantrel::audio::AudioSystem& audio)
    : resources_(resources), audio_(audio) {}

ObjectLoader::~ObjectLoader() = default;

std::unique_ptr<ObjectObstacle> ObjectLoader::createObstacle(std::string_view name) {
    const std::string path = pathOf(name);
    const ObstacleClass kind = obstacle_classes::classOf(name);
    // The prototype is loaded and cached before the class checks, so a file refused for its layer
    // count stays cached and is refused again on each request without being reread.
    const ObjectObstacle& prototype = findOrLoad(name);
    if (const auto fault = obstacle_classes::layersFault(kind, prototype.getLayerCount())) {
        throw ObjectFileError(path, *fault);
    }
    switch (kind) {
        case ObstacleClass::door:
            // Only doors receive the audio system.
            return std::make_unique<ObjectDoor>(prototype, audio_);
        case ObstacleClass::cube:
            requireFallingMass(prototype, kind, path);
            return std::make_unique<ObjectCube>(prototype);
        case ObstacleClass::balloon:
            requireFallingMass(prototype, kind, path);
            return std::make_unique<ObjectAerostat>(prototype);
        case ObstacleClass::windmill:
            return std::make_unique<ObjectWindmill>(prototype);
        case ObstacleClass::plain:
            break;
    }
    return std::make_unique<ObjectObstacle>(prototype);
}

const ObjectObstacle& ObjectLoader::getSourcePrototype() {
    return findOrLoad(obstacle_classes::sourcePrototype);
}

void ObjectLoader::clearPrototypes() {
    prototypes_.clear();
}

const ObjectObstacle& ObjectLoader::findOrLoad(std::string_view name) {
    if (const auto found = prototypes_.find(name); found != prototypes_.end()) {
        return *found->second;
    }
    // The type is chosen before loading because loadFromFile is virtual and runs on the object
    // exactly as it was made.
    std::unique_ptr<ObjectObstacle> prototype =
        obstacle_classes::classOf(name) == ObstacleClass::door ? std::make_unique<ObjectDoor>()
                                                               : std::make_unique<ObjectObstacle>();
    const std::string path = pathOf(name);
    prototype->loadFromFile(resources_, path);
    // If this throws, the unique_ptr frees the prototype and nothing is stored, so the next
    // request reads the file again.
    requireLayersAtOrigin(*prototype, path);
    // emplace builds a std::string key from name; the std::less<> comparator lets the find above
    // take the string_view without building one.
    return *prototypes_.emplace(name, std::move(prototype)).first->second;
}
