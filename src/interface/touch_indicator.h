#pragma once

#include <memory>

#include "engine/scene_graph/sprite.h"

// A sprite that, while shown, reports each change of its position as an input event of type 18
// (x, y the new position, previous x, y the position of the previous report), at most one per
// drawn frame. Hidden, it neither draws itself nor reports; its children still draw.
class TouchIndicator final : public vantrel::engine::Sprite {
  public:
    // The texture's whole image at its size; hidden, last reported at the origin.
    explicit TouchIndicator(std::shared_ptr<vantrel::graphics::Texture> texture);
    ~TouchIndicator() override;

    void setShown(bool shown);

    void draw(const vantrel::math::Rect& area) override;
    void drawSelf() override;

  private:
    float lastX_ = 0.0f;
    float lastY_ = 0.0f;
    bool shown_ = false;
};
