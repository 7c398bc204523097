/*
 * Registers a widget's frame callback and animations with its scene and takes both back out on
 * destruction. The callback is owned jointly and removed by pointer; the scene owns the
 * animations, which are tracked here only through weak handles.
 */
#include "ui/scene_hooks.h"

#include <algorithm>
#include <utility>

#include "animations/i_animation.h"
#include "engine/scene_graph/scene.h"
#include "logging/assertion.h"

namespace vantrel::ui {

SceneHooks::~SceneHooks() {
    if (frameCallback_) {
        scene_.removeUpdateCallback(frameCallback_.get());
    }
    for (const AnimationHandle& handle : animations_) {
        // Locking passes over animations that have already finished and been released; those still
        // alive are removed from the scene.
        if (const std::shared_ptr<animation::IAnimation> running = handle.lock()) {
            scene_.removeAnimation(running.get());
        }
    }
}

void SceneHooks::runEveryFrame(FrameCallback callback) {
    // Only one callback per hooks object, and never an empty one.
    VANTREL_ASSERT(!frameCallback_ && callback);
    frameCallback_ = std::move(callback);
    scene_.addUpdateCallback(frameCallback_);
}

void SceneHooks::animate(std::unique_ptr<animation::IAnimation> animation) {
    // Finished tweens have left the scene and are dropped here too.
    std::erase_if(animations_, [](const AnimationHandle& handle) { return handle.expired(); });
    // Held shared so that the weak handle can follow it while the scene keeps ownership.
    std::shared_ptr<animation::IAnimation> shared = std::move(animation);
    animations_.push_back(shared);
    scene_.addAnimation(std::move(shared));
}

}  // namespace vantrel::ui
