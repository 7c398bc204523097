/*
 * Loads an object file into layers under one scene node and keeps that node and one Box2D body in
 * step. loadFromFile reads the bytes through the resource manager, parses them with
 * readObjectFile, builds the layers and stacks them by z under a new node; the copy constructor
 * clones those layers under a fresh node for each placed copy. bindBody and destroyBody pair the
 * layers with a body, and update moves whichever side follows the other: a static body goes to the
 * node, and the node goes to any other body. syncedPosition_ and syncedAngle_ remember the node's
 * last world pose, so a static body moves only when the node has moved.
 */
#include "elements/object_obstacle.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2World.h"
#include "elements/layer_builder.h"
#include "elements/object_file.h"
#include "elements/units.h"
#include "engine/resources/resource_manager.h"
#include "engine/scene_graph/node.h"
#include "logging/assertion.h"
#include "platform/linux/file_io.h"

using vantrel::engine::Node;
using vantrel::engine::Point;

namespace {

// Layers stack by index, the first at the bottom.
constexpr float layerZStep = 0.1f;

// "obstacles/source_01.albo" is "source_01": after the last "/", up to the first ".".
std::string objectName(std::string_view path) {
    // For example, "obstacles/source_01.albo" and "source_01.albo" both give "source_01", and
    // "a/b.c.albo" gives "b", because the cut comes at the first dot after the slash.
    const std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::string(name.substr(0, name.find('.')));
}

std::string readObjectBytes(const vantrel::engine::ResourceManager& resources,
                            std::string_view path) {
    // The length is checked before any lookup, so a 64-character path is refused even when the
    // file exists.
    if (path.size() > maxObjectPathLength) {
        throw ObjectFileError(
            path, "the path has " + std::to_string(path.size()) + " characters; at most 63 fit");
    }
    const auto resource = resources.getResource(std::string(path));
    if (resource == nullptr) {
        throw ObjectFileError(path, "there is no such file");
    }
    // The bytes are read from the resource's own name, not from `path`.
    std::optional<std::string> bytes = vantrel::platform::readWholeFile(resource->getName());
    if (!bytes) {
        throw ObjectFileError(path, "the file cannot be read");
    }
    return std::move(*bytes);
}

}  // namespace

ObjectObstacle::ObjectObstacle() : GameObject(GameObjectKind::obstacle) {}

ObjectObstacle::ObjectObstacle(const ObjectObstacle& prototype)
    : GameObject(prototype.getKind()), sprite_(std::make_unique<Node>()), name_(prototype.name_) {
    for (const std::unique_ptr<LayerObject>& layer : prototype.layers_) {
        // Each copy gets its own layers and starts without a body, whatever body the prototype
        // holds.
        layers_.push_back(layer->clone());
        layers_.back()->addSpriteTo(*sprite_);
        // Every copy starts at frame 0, whatever frame the prototype's layer shows.
        layers_.back()->setFrame(0);
    }
}

ObjectObstacle::~ObjectObstacle() {
    destroyBody();
    // The layers first: their nodes belong to the object's node.
    layers_.clear();
}

void ObjectObstacle::loadFromFile(const vantrel::engine::ResourceManager& resources,
                                  std::string_view path) {
    VANTREL_ASSERT(layers_.empty() && sprite_ == nullptr);
    // Everything that can throw runs before layers_ and name_ are assigned, so a refused file
    // leaves the object as empty as the assertion requires.
    const std::string file = readObjectBytes(resources, path);
    ObjectFileContents contents = readObjectFile(
        std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()), path);
    layers_ = buildLayers(contents, path, resources);
    // A file with no layers leaves no node, and update then returns after the layer loop.
    if (!layers_.empty()) {
        sprite_ = std::make_unique<Node>();
    }
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        // Layer i gets z = i × 0.1, so layer 3 sits at 0.3, above layer 0 at 0.
        layers_[i]->getSprite()->setZ(static_cast<float>(i) * layerZStep);
        layers_[i]->addSpriteTo(*sprite_);
    }
    name_ = objectName(path);
}

void ObjectObstacle::bindBody(b2Body* body) {
    const b2Body* boundBody = body_;
    VANTREL_ASSERT(boundBody == NULL);
    for (const std::unique_ptr<LayerObject>& layer : layers_) {
        // Layers attach before body_ is set.
        layer->attachToBody(body);
    }
    body_ = body;
}

void ObjectObstacle::destroyBody() {
    if (body_ == nullptr) {
        return;
    }
    for (const std::unique_ptr<LayerObject>& layer : layers_) {
        layer->detachFromBody();
    }
    b2World* world = body_->GetWorld();
    // While the world is stepping, the body lives until the step ends. Clearing its fixtures' user
    // data keeps contacts reported in the meantime from reaching this object's records.
    if (world->IsLocked()) {
        for (b2Fixture* fixture = body_->GetFixtureList(); fixture != nullptr;
             fixture = fixture->GetNext()) {
            fixture->SetUserData(nullptr);
        }
    }
    world->DestroyBodyAfterStep(body_);
    // Clearing body_ makes a second call, such as the one in the destructor, return at once.
    body_ = nullptr;
}

void ObjectObstacle::update(float dt) {
    for (const std::unique_ptr<LayerObject>& layer : layers_) {
        layer->update(dt);
    }
    // Layers step even when there is no node or body.
    if (sprite_ == nullptr || body_ == nullptr) {
        return;
    }
    if (body_->GetType() == b2_staticBody) {
        moveStaticBodyToSprite();
        return;
    }
    const b2Vec2& position = body_->GetPosition();
    sprite_->setPosition(position.x, position.y);
    // Box2D angles are radians and node angles are degrees.
    sprite_->setAngle(body_->GetAngle() * degreesPerRadian);
}

bool ObjectObstacle::hasBody(const b2Body* body) const {
    // When this object has no body, a nullptr argument matches.
    if (body_ == body) {
        return true;
    }
    for (const std::unique_ptr<LayerObject>& layer : layers_) {
        if (layer->getBody() == body) {
            return true;
        }
    }
    return false;
}

void ObjectObstacle::moveStaticBodyToSprite() {
    if (sprite_ == nullptr || body_ == nullptr || body_->GetType() != b2_staticBody ||
        !spriteMovedSinceSync()) {
        return;
    }
    // Uses the pose just remembered: the node's world position, and its world angle converted to
    // radians.
    body_->SetTransform(b2Vec2(syncedPosition_->x, syncedPosition_->y),
                        syncedAngle_ * radiansPerDegree);
}

bool ObjectObstacle::spriteMovedSinceSync() {
    const Point position = sprite_->getWorldPosition();
    const float angle = sprite_->getWorldAngle();
    // The first call finds syncedPosition_ empty and so always reports a move. Each call also
    // takes the change up, so a second call in the same frame returns false.
    if (syncedPosition_ == position && syncedAngle_ == angle) {
        return false;
    }
    syncedPosition_ = position;
    syncedAngle_ = angle;
    return true;
}
