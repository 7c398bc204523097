#pragma once

#include <list>
#include <memory>

#include "common/replacement_allocator.h"
#include "engine/runtime/invocation.h"
#include "engine/scene_graph/node.h"
#include "engine/scene_graph/point.h"
#include "math/rect.h"

namespace vantrel::fsm {
class FSMState;
}  // namespace vantrel::fsm

namespace vantrel::animation {
class IAnimation;
}  // namespace vantrel::animation

namespace vantrel::graphics {
class Layer;
}  // namespace vantrel::graphics

namespace vantrel::input {
struct InputEvent;
}  // namespace vantrel::input

namespace vantrel::engine {

// The base of every screen: a root node for the screen's nodes, the running property
// animations and the per-frame callbacks. The state that owns it activates it on enter,
// advances, updates and draws it every frame, feeds it input, and deactivates it on exit.
class Scene {
  public:
    using AnimationPointer = std::shared_ptr<animation::IAnimation>;
    using AnimationList = std::list<AnimationPointer, ReplacementAllocator<AnimationPointer>>;
    using CallbackPointer = std::shared_ptr<ParameterizedInvocation<float>>;
    using CallbackList = std::list<CallbackPointer, ReplacementAllocator<CallbackPointer>>;

    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Empties both lists, then deletes the root's children while the lists still exist, so
    // that a node may take its own entries out of them as it goes.
    virtual ~Scene();

    virtual void activate();
    // Drops the animations and callbacks and deletes every node under the root.
    virtual void deactivate();
    // 0 here; a scene that answers more than 0 consumes the events it is given.
    virtual int eventCaptureLevel() const;
    // Whether the scene consumed the event, given the widget the last press captured.
    virtual bool consumesEvent(const input::InputEvent* event, Node* capturedWidget) const;
    virtual void draw() = 0;
    virtual void update(double dt) = 0;
    virtual Point screenToWorld(const Point& screen) const = 0;
    virtual Point worldToScreen(const Point& world) const = 0;
    virtual void handleInputEvent(input::InputEvent* event) = 0;

    void addAnimation(std::shared_ptr<animation::IAnimation> animation);
    // Erases the first entry holding this animation, which stops where it is.
    void removeAnimation(const animation::IAnimation* animation);
    // Advances each animation by dt / its duration (to the end at once for a duration of 0 or
    // less); one that reaches the end leaves the list unless it loops. An animation's
    // completion may add animations (they run later in the same pass) but must not remove the
    // entry that runs it.
    void updateAnimations(double dt);

    void addUpdateCallback(std::shared_ptr<ParameterizedInvocation<float>> callback);
    // Erases the first entry holding this callback; nothing when none does.
    void removeUpdateCallback(const ParameterizedInvocation<float>* callback);
    // Calls every callback in order with dt.
    void runUpdateCallbacks(double dt);

    // Draws the scene into the layer, which is bound and cleared first.
    static void renderWithLayer(graphics::Layer& layer, Scene& scene);

    Node& getRoot() { return root_; }
    const Node& getRoot() const { return root_; }
    bool isActive() const { return active_; }
    fsm::FSMState* getOwner() const { return owner_; }
    void setOwner(fsm::FSMState* owner) { owner_ = owner; }
    // Extents set by the scenes that need them (the interface's size, the level's bounds).
    const math::Rect& getExtents() const { return extents_; }
    void setExtents(const math::Rect& extents) { extents_ = extents; }
    const AnimationList& getAnimations() const { return animations_; }
    const CallbackList& getUpdateCallbacks() const { return callbacks_; }

  private:
    math::Rect extents_;
    bool active_ = false;
    fsm::FSMState* owner_ = nullptr;
    Node root_;
    AnimationList animations_;
    CallbackList callbacks_;
};

}  // namespace vantrel::engine
