#pragma once

#include "engine/scene_graph/node.h"

namespace vantrel::engine {
class Scene;
}  // namespace vantrel::engine

namespace vantrel::ui {

// The root of an interface widget tree: it draws its subtree in the 2-D pass over the logical
// screen and is where the scene's hit tests start. It takes no events itself. Topmost among its
// siblings, since its z order is the largest float.
class UIRoot : public engine::Node {
  public:
    explicit UIRoot(engine::Scene* owner);

    // The subtree inside begin2D and its end.
    void draw(const math::Rect& area) override;
    // The children's hit test at depth 1.
    Node* hitTest(const engine::Point& point, float depth) override;

    engine::Scene* getOwner() const { return owner_; }

  private:
    engine::Scene* owner_;
};

}  // namespace vantrel::ui
