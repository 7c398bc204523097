/*
 * Plays a frame animation as a node: its anchor follows the current frame's anchor, and drawSelf
 * draws that frame at the local origin through the world matrix.
 */
#include "engine/scene_graph/frame_based_sprite.h"

namespace vantrel::engine {

FrameBasedSprite::FrameBasedSprite() {
    color_ = 0xFFFFFFFFu;
}

bool FrameBasedSprite::isVisible(const math::Rect&) const {
    return true;
}

math::Rect FrameBasedSprite::getBoundingBox(float factor) {
    // The anchor is taken first, so the box and the matrix that Node::draw rebuilds both use this
    // frame's anchor; setAnchor flags the matrix only when the anchor changes.
    followFrameAnchor();
    const animation::FrameSize frame = animation_.getFrameSize();
    const float width = frame.width * factor;
    const float height = frame.height * factor;
    return uniteChildBoxes({-(width / 2.0f + anchorX_), height / 2.0f + anchorY_, width, height},
                           factor);
}

void FrameBasedSprite::draw(const math::Rect& area) {
    followFrameAnchor();
    Node::draw(area);
}

void FrameBasedSprite::drawSelf() {
    if (visible_) {
        animation_.drawFrame(0.0f, 0.0f, colorWithOpacity(), matrix_);
    }
}

void FrameBasedSprite::update(double dt) {
    animation_.update(dt);
}

void FrameBasedSprite::followFrameAnchor() {
    const animation::AnimationFrame* frame = animation_.frame;
    setAnchor(frame != nullptr ? frame->anchorX : 0.0f, frame != nullptr ? frame->anchorY : 0.0f);
}

}  // namespace vantrel::engine
