#pragma once

#include "animations/animation.h"
#include "engine/scene.h"

namespace vantrel::animation {

// The whole interface of a scene fading through its root node, as the loading page (0.5 s) and
// the pause menu (0.4 s) do. The fade runs in the scene's own animation list.

// From opaque to transparent; the completion runs once the interface has faded.
template <class Root>
void fadeInterfaceOut(engine::Scene& scene, Root& root, float seconds, Completion completion) {
    root.setOpacity(1.0f);
    scene.addAnimation(Animation<Root, LinearEase, engine::Node::property_opacity_>::create(
        &root, 0.0f, seconds, std::move(completion)));
}

// From transparent to opaque.
template <class Root>
void fadeInterfaceIn(engine::Scene& scene, Root& root, float seconds) {
    root.setOpacity(0.0f);
    scene.addAnimation(
        Animation<Root, LinearEase, engine::Node::property_opacity_>::create(&root, 1.0f, seconds));
}

}  // namespace vantrel::animation
