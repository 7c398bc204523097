#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "elements/layer_object.h"

namespace vantrel::graphics {
class Texture;
}

// A layer that shows one still image (a sprite of the image's size in metres), or nothing (a
// plain node). Reversed, its frame step counts backwards.
class StaticLayerObject final : public LayerObject {
  public:
    // width and height in object-file pixels; no image gives a plain node.
    StaticLayerObject(std::uint32_t key, std::span<const vantrel::engine::Point> outputs,
                      float width, float height, std::shared_ptr<vantrel::graphics::Texture> image);

    std::unique_ptr<LayerObject> clone() const override;
    bool stepsBackward() const override { return true; }

    bool hasImage() const { return hasImage_; }

  private:
    // A copy of the prototype's sprite or node.
    explicit StaticLayerObject(const StaticLayerObject& prototype);

    bool hasImage_;
};
