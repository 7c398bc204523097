#include "elements/object_source.h"

#include "actors/source.h"
#include "engine/scene_graph/sprite.h"

namespace {

// The height of the layer's image in metres; 0 for a layer without one.
float imageHeight(const LayerObject& layer) {
    const auto* image = dynamic_cast<const vantrel::engine::Sprite*>(layer.getSprite());
    return image != nullptr ? image->getHeight() : 0.0f;
}

}  // namespace

ObjectSource::ObjectSource(const ObjectObstacle& tapPrototype, Source& source)
    : ObjectObstacle(tapPrototype), source_(source) {
    setKind(GameObjectKind::objectSource);
    vantrel::engine::Node* sprite = getSprite();
    if (source.getState() == state_gas) {
        // Upside down, the gas leaving from the top of the tap.
        sprite->setPosition(source.getX(), source.getY());
        if (getLayerCount() > 0) {
            source.setPosition(source.getX(), source.getY() + imageHeight(getLayer(0)));
        }
        sprite->setAngle(180.0f);
    }
    startPosition_ = sprite->getPosition();
    source.openAsTap();
}

void ObjectSource::reset() {
    source_.destroyAllParticles();
}
