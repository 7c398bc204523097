#pragma once

#include <array>
#include <cstdint>

#include "engine/scene_graph/frame_based_sprite.h"

namespace vantrel::engine {

// What a composite sprite is made of: the number of its parts in use, at most eight.
struct CompositeSpriteDescription {
    std::uint32_t partCount = 0;
};

// Up to eight animated parts drawn and stepped together. The parts live inside the composite
// and hang under it as its first children.
class CompositeSprite : public Node {
  public:
    static constexpr std::uint32_t kMaxParts = 8;

    explicit CompositeSprite(const CompositeSpriteDescription& description);
    CompositeSprite(const CompositeSprite&) = delete;
    CompositeSprite& operator=(const CompositeSprite&) = delete;

    // Whether any part in use is visible.
    bool isVisible(const math::Rect& area) const override;
    // Steps every part in use, in order.
    virtual void update(double dt);

    std::uint32_t getPartCount() const { return description_->partCount; }
    FrameBasedSprite& getPart(std::uint32_t index);

  private:
    const CompositeSpriteDescription* description_;
    // Each part leaves this node when it is destroyed, before the node deletes its children.
    std::array<FrameBasedSprite, kMaxParts> parts_;
};

}  // namespace vantrel::engine
