#pragma once

#include "ui/ui_node.h"

namespace tav::ui_custom {

// Groups of the interface files that differ from a plain node only by their class: what shows
// is the elements nested in them and what their page adds.
class ObjectGoal final : public vantrel::ui::UINode {
  public:
    using UINode::UINode;
};

class ParticleWaste final : public vantrel::ui::UINode {
  public:
    using UINode::UINode;
};

}  // namespace tav::ui_custom
