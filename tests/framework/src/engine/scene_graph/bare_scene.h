#pragma once

#include "engine/scene_graph/scene.h"

namespace vantrel::test {

// A scene with nothing of its own: for the base's lists, animations and nodes.
class BareScene : public engine::Scene {
  public:
    void draw() override {}
    void update(double) override {}
    engine::Point screenToWorld(const engine::Point& screen) const override { return screen; }
    engine::Point worldToScreen(const engine::Point& world) const override { return world; }
    void handleInputEvent(input::InputEvent*) override {}
};

}  // namespace vantrel::test
