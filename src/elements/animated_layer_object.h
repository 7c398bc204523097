#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "elements/layer_object.h"

namespace vantrel::engine {
class FrameBasedSprite;
class ResourceManager;
}  // namespace vantrel::engine

// A layer that plays a frame-animation clip: the clip file "animations/" + the layer name, the
// clip named by the layer name up to its first ".". Its frame step always counts forwards.
class AnimatedLayerObject final : public LayerObject {
  public:
    // A missing clip file is logged and leaves the layer without a clip.
    AnimatedLayerObject(const vantrel::engine::ResourceManager& resources, std::string_view name,
                        std::uint32_t key, std::span<const vantrel::engine::Point> outputs);

    // The frame step, then the clip advances by dt.
    void update(float dt) override;
    std::unique_ptr<LayerObject> clone() const override;
    bool stepsBackward() const override { return false; }

    vantrel::engine::FrameBasedSprite& getPlayer() const;

  private:
    // A new player with the prototype's clip, playback state and colour.
    explicit AnimatedLayerObject(const AnimatedLayerObject& prototype);
};
