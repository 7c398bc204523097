#pragma once

#include "animations/frame_based_animation.h"
#include "engine/scene_graph/node.h"

namespace vantrel::engine {

// A node that plays a frame-animation clip and draws its current frame, pivoting on the
// frame's anchor.
class FrameBasedSprite : public Node {
  public:
    // No clip, opaque white.
    FrameBasedSprite();
    // The node's fields and the player's state, clip included; outside any tree.
    FrameBasedSprite(const FrameBasedSprite& other) = default;

    // Always true; the visible flag is honoured by drawSelf instead.
    bool isVisible(const math::Rect& area) const override;
    // The current frame's size at the factor around the frame's anchor, with the children.
    math::Rect getBoundingBox(float factor) override;
    // Takes the current frame's anchor first.
    void draw(const math::Rect& area) override;
    void drawSelf() override;
    // Called by the owner once a frame.
    virtual void update(double dt);

    animation::FrameBasedAnimation& getAnimation() { return animation_; }
    const animation::FrameBasedAnimation& getAnimation() const { return animation_; }

  private:
    // The node's anchor is the current frame's, (0, 0) without one.
    void followFrameAnchor();

    animation::FrameBasedAnimation animation_;
};

}  // namespace vantrel::engine
