/*
 * Default hit testing through the node, and a target link set once.
 */
#include "elements/game_object.h"

#include <cstddef>

#include "engine/scene_graph/node.h"
#include "logging/assertion.h"

GameObject* GameObject::hitTest(const vantrel::engine::Point& point) {
    vantrel::engine::Node* sprite = getSprite();
    return sprite != nullptr && sprite->hitTest(point, 1.0f) != nullptr ? this : nullptr;
}

void GameObject::setTarget(GameObject* t) {
    const GameObject* target = target_;
    // Replacing one target with another fails this assertion; setting a first target or clearing
    // it passes.
    VANTREL_ASSERT(t == NULL || target == NULL);
    target_ = t;
}
