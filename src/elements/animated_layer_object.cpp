/*
 * Makes a layer whose sprite is a frame-based animation player. The constructor loads the
 * animation resource into the shared animation library at object scale and starts the animation
 * named by the resource. A copy gets a new player copied from the prototype's, update steps the
 * layer before the player, and getPlayer recovers the player from the layer's sprite.
 */
#include "elements/animated_layer_object.h"

#include <string>
#include <utility>

#include "animations/frame_based_animation.h"
#include "elements/object_image_request.h"
#include "elements/units.h"
#include "engine/resources/resource_manager.h"
#include "engine/scene_graph/frame_based_sprite.h"
#include "logging/log.h"

using vantrel::engine::FrameBasedSprite;

namespace {

std::unique_ptr<FrameBasedSprite> makePlayer(const vantrel::engine::ResourceManager& resources,
                                             std::string_view name) {
    auto player = std::make_unique<FrameBasedSprite>();
    const std::string path = "animations/" + std::string(name);
    const auto resource = resources.getResource(path);
    // A missing resource is logged, and the layer still gets a player, one with nothing playing.
    if (resource == nullptr) {
        VANTREL_LOG(logERROR) << "Resource not found (name: animationResource): " << path;
        return player;
    }
    // Scaling by 1/objectPixelsPerMetre turns the animation's pixels into metres.
    vantrel::animation::FrameAnimationLibrary::instance().load(
        objectImageRequest, 1.0f / objectPixelsPerMetre, resource, resources);
    // The animation is named by the part before the first dot: "spin.xml" plays "spin". A name
    // with no dot plays under the whole name.
    player->getAnimation().play(name.substr(0, name.find('.')));
    return player;
}

}  // namespace

AnimatedLayerObject::AnimatedLayerObject(const vantrel::engine::ResourceManager& resources,
                                         std::string_view name, std::uint32_t key,
                                         std::span<const vantrel::engine::Point> outputs)
    : LayerObject(GameObjectKind::animatedLayer, key, outputs, makePlayer(resources, name)) {}

AnimatedLayerObject::AnimatedLayerObject(const AnimatedLayerObject& prototype)
    : LayerObject(prototype, std::make_unique<FrameBasedSprite>(prototype.getPlayer())) {}

void AnimatedLayerObject::update(float dt) {
    LayerObject::update(dt);
    getPlayer().update(dt);
}

std::unique_ptr<LayerObject> AnimatedLayerObject::clone() const {
    return std::unique_ptr<LayerObject>(new AnimatedLayerObject(*this));
}

// The static_cast holds because both constructors install a FrameBasedSprite.
FrameBasedSprite& AnimatedLayerObject::getPlayer() const {
    return static_cast<FrameBasedSprite&>(*getSprite());
}
