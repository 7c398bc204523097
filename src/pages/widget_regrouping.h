#pragma once

#include "engine/scene_graph/node.h"

namespace tav::scenes {

// Takes the node out of its parent and hangs it under the group, keeping its position, so that
// the group's moves and fades carry it.
inline void moveInto(vantrel::engine::Node& group, vantrel::engine::Node& node) {
    node.removeFromParent();
    group.addChild(&node);
}

// A new z order takes effect once the node is added to its parent again.
inline void reorder(vantrel::engine::Node& node, float z) {
    node.setZ(z);
    if (vantrel::engine::Node* parent = node.getParent()) {
        node.removeFromParent();
        parent->addChild(&node);
    }
}

}  // namespace tav::scenes
