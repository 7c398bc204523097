#pragma once

#include <utility>

#include "animations/animation.h"

namespace vantrel::animation {

// The whole interface of a scene fading through its root node, as the loading page (0.5 s) and
// the pause menu (0.4 s) do. The fade runs in the scene's own animation list.

template <class Root>
using InterfaceFade = Animation<Root, LinearEase, typename Root::property_opacity_>;

// From opaque to transparent; the completion runs once the interface has faded.
template <class Scene, class Root>
void fadeInterfaceOut(Scene& scene, Root& root, float seconds, Completion completion) {
    root.setOpacity(1.0f);
    scene.addAnimation(InterfaceFade<Root>::create(&root, 0.0f, seconds, std::move(completion)));
}

// From transparent to opaque.
template <class Scene, class Root>
void fadeInterfaceIn(Scene& scene, Root& root, float seconds) {
    root.setOpacity(0.0f);
    scene.addAnimation(InterfaceFade<Root>::create(&root, 1.0f, seconds));
}

}  // namespace vantrel::animation
