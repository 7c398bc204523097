#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "common/small_object_allocator.h"
#include "engine/scene_graph/point.h"

namespace vantrel::engine {
class Node;
}

// What a level object is. The level scene sorts its objects by it; 11 is not used.
enum class GameObjectKind : std::uint32_t {
    staticLayer = 0,
    animatedLayer = 1,
    apparatus = 2,
    obstacle = 3,
    blower = 4,
    button = 5,
    fillButton = 6,
    target = 7,
    objectSource = 8,
    aerostat = 9,
    cube = 10,
    cubeGenerator = 12,
    gasGenerator = 13,
    // Until a class sets its own.
    unset = 14,
};

// Root of every object of a level: layers, obstacles, targets, apparatus and taps. It has a
// node in the scene graph and may work one other object (a button its door).
class GameObject : public SmallObject {
  public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    virtual ~GameObject() = default;

    // Back to the starting state, for a level restart.
    virtual void reset() {}
    // This object when its node's own hit test holds the point, else null.
    virtual GameObject* hitTest(const vantrel::engine::Point& point);
    // Worked by the object that holds this one as its target.
    virtual void activate() {}
    // After every physics step of the level, with dt 1/60 s.
    virtual void update(float /*dt*/) {}
    // The parameter bytes of the object's record in the level file.
    virtual void setParam(std::span<const std::uint8_t> /*bytes*/) {}
    // Appends the object's parameter bytes, as setParam takes them.
    virtual void getParam(std::vector<std::uint8_t>& /*bytes*/) const {}

    // The object's node; null when it has none.
    virtual vantrel::engine::Node* getSprite() const = 0;

    GameObjectKind getKind() const { return kind_; }
    GameObject* getTarget() const { return target_; }
    // Given once, by the level file's links.
    void setTarget(GameObject* t);

  protected:
    explicit GameObject(GameObjectKind kind) : kind_(kind) {}

    void setKind(GameObjectKind kind) { kind_ = kind; }

  private:
    GameObjectKind kind_;
    GameObject* target_ = nullptr;
};
