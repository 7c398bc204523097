/*
 * Hangs the parts under the composite as children, in description order. Visibility and stepping
 * look only at the first partCount parts. The description is held by pointer and read on every
 * call, so it must outlive the sprite.
 */
#include "engine/scene_graph/composite_sprite.h"

#include "logging/assertion.h"

namespace vantrel::engine {

CompositeSprite::CompositeSprite(const CompositeSpriteDescription& description)
    : description_(&description) {
    VANTREL_ASSERT(description.partCount <= kMaxParts);
    for (std::uint32_t i = 0; i < description.partCount; ++i) {
        addChild(&parts_[i]);
    }
}

bool CompositeSprite::isVisible(const math::Rect& area) const {
    for (std::uint32_t i = 0; i < description_->partCount; ++i) {
        if (parts_[i].isVisible(area)) {
            return true;
        }
    }
    return false;
}

void CompositeSprite::update(double dt) {
    for (std::uint32_t i = 0; i < description_->partCount; ++i) {
        parts_[i].update(dt);
    }
}

FrameBasedSprite& CompositeSprite::getPart(std::uint32_t index) {
    // An index past partCount is refused even though the array has eight slots.
    VANTREL_ASSERT(index < description_->partCount);
    return parts_[index];
}

}  // namespace vantrel::engine
