/*
 * A layer of a level object. It owns its node until addSpriteTo hands it to a parent, and keeps a
 * plain pointer to it afterwards. It shows frames read from layer_frames_db and gives a bound
 * Box2D body the fixtures that physics_db holds under the layer's key. setFrame moves the node,
 * and a static body with it. Output points are stored in the layer's space and turned into world
 * points on demand.
 */
#include "elements/layer_object.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "Box2D/Dynamics/b2Body.h"
#include "elements/layer_frames_db.h"
#include "elements/physics_db.h"
#include "elements/units.h"
#include "engine/scene_graph/node.h"
#include "logging/assertion.h"

using vantrel::engine::Node;
using vantrel::engine::Point;

LayerObject::LayerObject(GameObjectKind kind, std::uint32_t key, std::span<const Point> outputs,
                         std::unique_ptr<Node> sprite)
    : GameObject(kind),
      unattachedSprite_(std::move(sprite)),
      sprite_(unattachedSprite_.get()),
      key_(key) {
    VANTREL_ASSERT(outputs.size() <= maxOutputPoints);
    // The outputs are copied into a fixed array of maxOutputPoints; outputCount_ records how many
    // are in use.
    std::copy(outputs.begin(), outputs.end(), outputs_.begin());
    outputCount_ = static_cast<std::uint16_t>(outputs.size());
}

LayerObject::LayerObject(const LayerObject& prototype, std::unique_ptr<Node> sprite)
    : GameObject(prototype.getKind()),
      unattachedSprite_(std::move(sprite)),
      sprite_(unattachedSprite_.get()),
      key_(prototype.key_),
      frames_(prototype.frames_),
      currentFrame_(prototype.getFrameCount()),
      outputs_(prototype.outputs_),
      outputCount_(prototype.outputCount_) {}

LayerObject::~LayerObject() = default;

void LayerObject::addSpriteTo(Node& parent) {
    VANTREL_ASSERT(unattachedSprite_ != nullptr);
    parent.addChild(std::move(unattachedSprite_));
}

void LayerObject::update(float dt) {
    frameClock_ += dt;
    // At most one frame is advanced per call and the surplus time is kept. From frame 3 of 4, the
    // next frame is 4 % 4 = 0 in setFrame.
    if (frameClock_ >= frameStep) {
        const int step = reversed_ && stepsBackward() ? -1 : 1;
        setFrame(static_cast<std::uint16_t>(currentFrame_ + step));
        frameClock_ -= frameStep;
    }
}

void LayerObject::setColour(std::uint32_t rgba) {
    sprite_->setColor(rgba);
}

void LayerObject::attachToBody(b2Body* body) {
    const b2Body* boundBody = body_;
    VANTREL_ASSERT(boundBody == NULL);
    body_ = body;
    if (const FixtureParameters* fixtures = physics_db::find(key_)) {
        for (const FixtureParameter& fixture : *fixtures) {
            body->CreateFixture(&fixture.definition);
        }
    }
    // A static body is put where the node is; other bodies are left where they are.
    syncBody();
}

void LayerObject::detachFromBody() {
    body_ = nullptr;
    // Clearing the flag keeps a later body from being reactivated by a frame that did not hide it.
    bodyHiddenByFrame_ = false;
}

void LayerObject::syncBody() {
    if (body_ != nullptr && body_->GetType() == b2_staticBody) {
        moveBodyToSprite();
    }
}

Point LayerObject::getOutputPoint(std::uint16_t point) const {
    const std::uint16_t numberOfOutputs = outputCount_;
    VANTREL_ASSERT(point < numberOfOutputs);
    const float angle = sprite_->getWorldAngle() * radiansPerDegree;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const Point local = outputs_[point];
    const Point origin = sprite_->getWorldPosition();
    // The local point is rotated by the node's world angle. At 90 degrees, a local (1, 0) lands at
    // about the origin plus (0, 1).
    return {origin.x + c * local.x - s * local.y, origin.y + s * local.x + c * local.y};
}

void LayerObject::applyFrames() {
    frames_ = layer_frames_db::find(key_);
    currentFrame_ = getFrameCount();
    setFrame(0);
}

void LayerObject::setFrame(std::uint16_t n) {
    if (frames_.empty()) {
        return;
    }
    const auto frame = static_cast<std::uint16_t>(n % frames_.size());
    // Repeating the current frame changes nothing; this is why the frame index starts past the
    // last frame.
    if (frame == currentFrame_) {
        return;
    }
    currentFrame_ = frame;
    // For a non-static body only the frame index changes; neither the node nor the body is moved
    // here.
    if (body_ != nullptr && body_->GetType() != b2_staticBody) {
        return;
    }
    const LayerFrame& place = frames_[frame];
    if (!place.present) {
        sprite_->setOpacity(0.0f);
        if (body_ != nullptr && body_->IsActive()) {
            body_->SetActive(false);
            // The flag records that this frame deactivated the body, so only such a body is
            // reactivated by a later present frame.
            bodyHiddenByFrame_ = true;
        }
        return;
    }
    sprite_->setOpacity(1.0f);
    sprite_->setPosition(place.x, place.y);
    sprite_->setAngle(place.angle);
    if (body_ != nullptr) {
        if (bodyHiddenByFrame_) {
            body_->SetActive(true);
            bodyHiddenByFrame_ = false;
        }
        moveBodyToSprite();
    }
}

void LayerObject::moveBodyToSprite() {
    const Point position = sprite_->getWorldPosition();
    // The node's angle is in degrees; Box2D takes radians.
    body_->SetTransform(b2Vec2(position.x, position.y),
                        sprite_->getWorldAngle() * radiansPerDegree);
}
