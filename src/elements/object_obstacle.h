#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "elements/game_object.h"
#include "elements/layer_object.h"

class b2Body;

namespace vantrel::engine {
class ResourceManager;
}

// A level object made of the layers of one object file and bound to one physics body: the
// plain obstacles, and the base of targets, taps, apparatus and the obstacles with behaviour.
// A loaded object serves as a prototype; the level places copies.
class ObjectObstacle : public GameObject {
  public:
    // An obstacle with no layers, node or body, to load a file into.
    ObjectObstacle();
    // A new node holding a copy of each layer, every layer at frame 0; no body, no target.
    ObjectObstacle(const ObjectObstacle& prototype);
    // Destroys the bound body (after the step when the world is locked).
    ~ObjectObstacle() override;

    // Every layer's frame step; then a static body follows the node, or the node follows any
    // other body.
    void update(float dt) override;
    vantrel::engine::Node* getSprite() const override { return sprite_.get(); }

    // Fills this empty object from the object file at `path` (such as
    // "obstacles/source_01.albo", at most 63 characters): its layers, their fixtures and frames
    // in the tables, and its name ("source_01"). Throws ObjectFileError when the file is
    // missing or refused; the object is then left as it was.
    virtual void loadFromFile(const vantrel::engine::ResourceManager& resources,
                              std::string_view path);
    // Every layer gives the body its fixtures.
    virtual void bindBody(b2Body* body);
    // Every layer lets go of the body, which is destroyed in its world at once or, while the
    // world steps, after the step with its fixtures' user data cleared, so that nothing it
    // reports then points into this object.
    void destroyBody();

    b2Body* getBody() const { return body_; }
    // Whether the body is the object's or one of its layers'.
    bool hasBody(const b2Body* body) const;
    std::span<const std::unique_ptr<LayerObject>> getLayers() const { return layers_; }
    LayerObject& getLayer(std::size_t index) const { return *layers_.at(index); }
    std::size_t getLayerCount() const { return layers_.size(); }
    const std::string& getName() const { return name_; }

  protected:
    // A static body goes where the node is, when the node's world position or angle has
    // changed since the last time (always the first time).
    void moveStaticBodyToSprite();
    // Whether the node's world position or angle differs from the last ones remembered; it
    // remembers the new ones.
    bool spriteMovedSinceSync();

    b2Body* body_ = nullptr;

  private:
    std::unique_ptr<vantrel::engine::Node> sprite_;
    std::vector<std::unique_ptr<LayerObject>> layers_;
    std::string name_;
    std::optional<vantrel::engine::Point> syncedPosition_;
    float syncedAngle_ = 0.0f;
};
