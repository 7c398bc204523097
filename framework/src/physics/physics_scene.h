#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "Box2D/Dynamics/b2World.h"
#include "common/recursive_mutex.h"
#include "common/replacement_allocator.h"
#include "engine/scene_graph/node.h"
#include "engine/scene_graph/scene.h"

namespace vantrel::physics {

// A scene whose nodes are moved by the bodies of its own world. Every update steps the world by
// one fixed step of 1/60 s, whatever the frame's dt, and copies each moving body's position and
// angle to its node. The subclass creates the world and maps nodes to bodies; it draws, converts
// points and handles input.
class PhysicsScene : public engine::Scene {
  public:
    using BodyMap = std::map<engine::Node*, b2Body*, std::less<engine::Node*>,
                             ReplacementAllocator<std::pair<engine::Node* const, b2Body*>>>;

    // Destroys every mapped body through the world, which tells a contact listener still set on
    // it of the contacts that end; such a listener must outlive this base (one held by the
    // subclass is already gone), or be unset first. Then the world goes.
    ~PhysicsScene() override;

    // Under the scene lock: one step unless paused, then the poses of the bodies that are not
    // static go to their nodes. afterUpdate runs once the lock is released.
    void update(double dt) override;

    bool isPaused() const { return paused_; }
    // Read under the scene lock: another thread changes it only while holding that lock.
    void setPaused(bool paused) { paused_ = paused; }

    // Serialises the step and the pose copy with other threads that touch the world or the map.
    engine::RecursiveMutex& getLock() { return lock_; }

    b2World* getWorld() const { return world_.get(); }

  protected:
    PhysicsScene() = default;

    // Runs right after each step, still under the scene lock.
    virtual void afterStep() {}
    // Runs at the end of every update, outside the scene lock.
    virtual void afterUpdate(double /*dt*/) {}

    // Created by the subclass before the first update. A mapped node must outlive its entry, and
    // each body is mapped at most once: the destructor destroys it.
    std::unique_ptr<b2World> world_;
    BodyMap bodies_;

  private:
    void copyBodyPoses();

    engine::RecursiveMutex lock_;
    bool paused_ = false;
};

}  // namespace vantrel::physics
