/*
 * Builds layers that show one still image, or an empty node when there is no image, and copies
 * them from prototypes. hasImage_ records which kind of node the layer holds, so a copy rebuilds
 * the same kind.
 */
#include "elements/static_layer_object.h"

#include <utility>

#include "elements/units.h"
#include "engine/scene_graph/node.h"
#include "engine/scene_graph/sprite.h"
#include "graphics/texture.h"

using vantrel::engine::Node;
using vantrel::engine::Sprite;

namespace {

// The sprite keeps the texture's size for its texels and is drawn at the file size in metres; a
// width of 64 becomes 64 / objectPixelsPerMetre metres.
std::unique_ptr<Node> makeSprite(float width, float height,
                                 std::shared_ptr<vantrel::graphics::Texture> image) {
    if (image == nullptr) {
        return std::make_unique<Node>();
    }
    const float imageWidth = image->imageWidth;
    const float imageHeight = image->imageHeight;
    // The sizes are read into locals before image is moved into the call, so nothing reads the
    // moved pointer.
    return std::make_unique<Sprite>(imageWidth, imageHeight, width / objectPixelsPerMetre,
                                    height / objectPixelsPerMetre, std::move(image));
}

std::unique_ptr<Node> copySprite(const Node& sprite, bool hasImage) {
    if (hasImage) {
        // The cast is sound only because hasImage_ comes from the same null test that chose
        // between Sprite and Node.
        return std::make_unique<Sprite>(static_cast<const Sprite&>(sprite));
    }
    return std::make_unique<Node>(sprite);
}

}  // namespace

StaticLayerObject::StaticLayerObject(std::uint32_t key,
                                     std::span<const vantrel::engine::Point> outputs, float width,
                                     float height,
                                     std::shared_ptr<vantrel::graphics::Texture> image)
    : LayerObject(GameObjectKind::staticLayer, key, outputs, makeSprite(width, height, image)),
      hasImage_(image != nullptr) {}

StaticLayerObject::StaticLayerObject(const StaticLayerObject& prototype)
    : LayerObject(prototype, copySprite(*prototype.getSprite(), prototype.hasImage_)),
      hasImage_(prototype.hasImage_) {}

std::unique_ptr<LayerObject> StaticLayerObject::clone() const {
    return std::unique_ptr<LayerObject>(new StaticLayerObject(*this));
}
