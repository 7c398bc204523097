#pragma once

#include <memory>
#include <vector>

#include "common/replacement_allocator.h"
#include "engine/runtime/invocation.h"

namespace vantrel::animation {
class IAnimation;
}  // namespace vantrel::animation

namespace vantrel::engine {
class Scene;
}  // namespace vantrel::engine

namespace vantrel::ui {

// What a widget runs in its scene: its per-frame callback and the tweens it starts on itself.
// Both point at the widget, so they leave the scene's lists when the widget goes, whether or
// not the scene has dropped them already. The scene must outlive the widget, as an interface
// scene does: it deletes its widgets before its lists go.
class SceneHooks {
  public:
    using FrameCallback = std::shared_ptr<engine::ParameterizedInvocation<float>>;

    explicit SceneHooks(engine::Scene& scene) : scene_(scene) {}
    SceneHooks(const SceneHooks&) = delete;
    SceneHooks& operator=(const SceneHooks&) = delete;
    ~SceneHooks();

    // Called by the scene every frame with the frame time; one per widget.
    void runEveryFrame(FrameCallback callback);
    // Appended to the scene's running animations.
    void animate(std::unique_ptr<animation::IAnimation> animation);

  private:
    using AnimationHandle = std::weak_ptr<animation::IAnimation>;

    engine::Scene& scene_;
    FrameCallback frameCallback_;
    // The scene owns them; those still running when the widget goes are taken out.
    std::vector<AnimationHandle, ReplacementAllocator<AnimationHandle>> animations_;
};

}  // namespace vantrel::ui
