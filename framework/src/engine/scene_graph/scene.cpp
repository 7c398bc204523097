/*
 * Holds a scene's animation and callback lists and the root of its nodes, and advances both lists
 * every frame. Entries are held through shared pointers, found for removal by raw pointer
 * identity, and erased from std::list so the other entries stay where they are. Deactivation and
 * destruction empty both lists before deleting the nodes.
 */
#include "engine/scene_graph/scene.h"

#include <algorithm>

#include "animations/i_animation.h"
#include "engine/scene_graph/layer.h"
#include "graphics/renderer.h"
#include "logging/assertion.h"

namespace vantrel::engine {

Scene::~Scene() {
    animations_.clear();
    callbacks_.clear();
    root_.deleteChildren();
}

void Scene::activate() {
    active_ = true;
}

void Scene::deactivate() {
    animations_.clear();
    callbacks_.clear();
    root_.deleteChildren();
    active_ = false;
}

// The base scene captures nothing, so consumesEvent answers false.
int Scene::eventCaptureLevel() const {
    return 0;
}

// The event and the widget are ignored; only the capture level decides.
bool Scene::consumesEvent(const input::InputEvent*, Node*) const {
    return eventCaptureLevel() > 0;
}

void Scene::addAnimation(std::shared_ptr<animation::IAnimation> animation) {
    animations_.push_back(std::move(animation));
}

void Scene::removeAnimation(const animation::IAnimation* animation) {
    // Raw pointers are compared, and only the first matching entry is erased.
    const auto found =
        std::find_if(animations_.begin(), animations_.end(),
                     [animation](const auto& entry) { return entry.get() == animation; });
    if (found != animations_.end()) {
        animations_.erase(found);
    }
}

void Scene::updateAnimations(double dt) {
    // Progress is kept in float, so dt is narrowed once per pass.
    const float step = static_cast<float>(dt);
    for (auto entry = animations_.begin(); entry != animations_.end();) {
        // Held here so that the animation outlives its own completion.
        const std::shared_ptr<animation::IAnimation> animation = *entry;
        // Empty entries are dropped without being run.
        if (!animation) {
            entry = animations_.erase(entry);
            continue;
        }
        // Without a positive duration the quotient is infinite or, with a zero step, NaN, which
        // would be written into the property for ever: such an animation ends at once.
        const float duration = animation->getDuration();
        // For example, a duration of 2 and a dt of 0.5 raise progress by 0.25 per pass.
        const float progress = duration > 0.0f ? animation->getProgress() + step / duration : 1.0f;
        animation->setProgress(progress);
        // A looping animation keeps its entry even at or past 1; what it does with that progress
        // is left to the animation.
        if (progress >= 1.0f && !animation->isLooping()) {
            // erase returns the following entry, so the walk goes on without skipping one.
            entry = animations_.erase(entry);
        } else {
            ++entry;
        }
    }
}

void Scene::addUpdateCallback(std::shared_ptr<ParameterizedInvocation<float>> callback) {
    callbacks_.push_back(std::move(callback));
}

void Scene::removeUpdateCallback(const ParameterizedInvocation<float>* callback) {
    const auto found =
        std::find_if(callbacks_.begin(), callbacks_.end(),
                     [callback](const auto& entry) { return entry.get() == callback; });
    if (found != callbacks_.end()) {
        callbacks_.erase(found);
    }
}

void Scene::runUpdateCallbacks(double dt) {
    for (const auto& callback : callbacks_) {
        const ParameterizedInvocation<float>* px = callback.get();
        VANTREL_ASSERT(px != 0);
        // dt is narrowed to float for every call.
        callback->invoke(static_cast<float>(dt));
    }
}

// Only draws into the layer's target; compositing that target is left to the caller.
void Scene::renderWithLayer(graphics::Layer& layer, Scene& scene) {
    graphics::Renderer& renderer = graphics::Renderer::instance();
    renderer.pushRenderTarget(layer.getTarget());
    scene.draw();
    renderer.popRenderTarget();
}

}  // namespace vantrel::engine
