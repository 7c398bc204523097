/*
 * Collects particles until full, then runs its layers until the first one reaches its last frame,
 * and there releases a cube at its top left. Nothing is released while the cube is in play. Once
 * objectLost clears the out flag, the next update releases it again.
 */
#include "elements/cube_generator.h"

#include <cmath>

#include "elements/catalog/apparatus_objects.h"
#include "elements/units.h"
#include "engine/scene_graph/node.h"

namespace {

constexpr CounterLabelStyle labelStyle{"Times new roman", 0xFFFFFF0Fu, 2, -0.1f, 0.15625f};
// Metres right of the generator's top left corner where the cube appears.
constexpr float cubeInset = 0.2f;

}  // namespace

CubeGenerator::CubeGenerator() : CubeGeneratorBase(GameObjectKind::cubeGenerator) {}

CubeGenerator::CubeGenerator(const CubeGenerator& prototype)
    : CubeGeneratorBase(prototype, GameObjectKind::cubeGenerator, labelStyle) {}

std::unique_ptr<Alembic> CubeGenerator::clone() const {
    return std::unique_ptr<Alembic>(new CubeGenerator(*this));
}

void CubeGenerator::update(float dt) {
    if (getAttractorCount() != 0) {
        attractParticles();
    }
    // Layers run only between becoming full and the first layer reaching its last frame; otherwise
    // the node just follows the body.
    if (isFull() && !firstLayerAtLastFrame()) {
        Alembic::update(dt);
    } else {
        followBody();
    }
    if (isFull() && firstLayerAtLastFrame() && !isOut()) {
        releaseCube();
    }
    step();
    updateEmptyState();
    emitOutputs();
}

void CubeGenerator::releaseCube() {
    FallingObstacle* cube =
        takeObject(apparatus_objects::releasedObject(ApparatusBehaviour::cubeGenerator));
    // A refused object file gives null, and no cube is released.
    if (cube == nullptr) {
        return;
    }
    vantrel::engine::Node& sprite = *getSprite();
    const vantrel::math::Rect box = sprite.getBoundingBox(1.0f);
    const vantrel::engine::Point origin = sprite.getWorldPosition();
    const float angle = sprite.getWorldAngle() * radiansPerDegree;
    const float x = box.x + cubeInset;
    const float y = box.y;
    // The offset (box.x + 0.2, box.y) is rotated by the node's world angle and added to its world
    // origin. At 90 degrees, an offset of (0.3, 0.5) lands at the origin plus (-0.5, 0.3).
    cube->getSprite()->setPosition(origin.x + std::cos(angle) * x - std::sin(angle) * y,
                                   origin.y + std::sin(angle) * x + std::cos(angle) * y);
    putObject();
}
