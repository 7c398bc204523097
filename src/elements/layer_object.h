#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "elements/game_object.h"
#include "elements/layer_frame.h"
#include "engine/scene_graph/point.h"

class b2Body;

// One picture of an object with the physics shapes and output points that belong to it, and the
// frames that move, turn, show or hide it inside the object. The fixtures and frames live in
// physics_db and layer_frames_db under the layer's key, which copies share.
class LayerObject : public GameObject {
  public:
    static constexpr std::size_t maxOutputPoints = 8;
    // Seconds from one frame to the next.
    static constexpr float frameStep = 1.0f / 30.0f;

    // Its node goes with it only while the node has not joined an object's node.
    ~LayerObject() override;

    // Gathers dt and steps one frame (at most) each time a frame step is full.
    void update(float dt) override;
    vantrel::engine::Node* getSprite() const override { return sprite_; }

    // A copy for a copy of the object: the key, outputs and frames, a node of its own, no body
    // and a current frame that makes the next setFrame(0) take effect.
    virtual std::unique_ptr<LayerObject> clone() const = 0;
    // Whether the frame step counts backwards while reversed.
    virtual bool stepsBackward() const = 0;

    // The layer's node joins the object's node, which owns it from then on.
    void addSpriteTo(vantrel::engine::Node& parent);

    // 0xRRGGBBAA.
    void setColour(std::uint32_t rgba);

    b2Body* getBody() const { return body_; }
    // Binds the body and gives it a fixture for each of the layer's fixture definitions (none
    // when the key has no row), then moves a static body to the node.
    void attachToBody(b2Body* body);
    void detachFromBody();
    // A static body goes to the node's world position and angle.
    void syncBody();

    std::uint16_t getNumberOfOutputs() const { return outputCount_; }
    // Output point i in world coordinates.
    vantrel::engine::Point getOutputPoint(std::uint16_t point) const;

    std::uint32_t getName() const { return key_; }

    // Takes the frames under the key and shows frame 0.
    void applyFrames();
    std::uint16_t getCurrentFrame() const { return currentFrame_; }
    std::uint16_t getFrameCount() const { return static_cast<std::uint16_t>(frames_.size()); }
    void setReverse(bool reverse) { reversed_ = reverse; }
    // Shows frame n modulo the frame count, n taken as an unsigned 16-bit number; nothing when
    // that frame is already current or the layer has no frames. Only the number changes while a
    // body that is not static is bound. An absent frame hides the node and makes the body
    // inactive; a present frame places the node, makes active again a body that an absent frame
    // made inactive (and only such a body), and moves the body to the node.
    void setFrame(std::uint16_t n);

  protected:
    LayerObject(GameObjectKind kind, std::uint32_t key,
                std::span<const vantrel::engine::Point> outputs,
                std::unique_ptr<vantrel::engine::Node> sprite);
    LayerObject(const LayerObject& prototype, std::unique_ptr<vantrel::engine::Node> sprite);

  private:
    void moveBodyToSprite();

    std::unique_ptr<vantrel::engine::Node> unattachedSprite_;
    vantrel::engine::Node* sprite_;
    std::uint32_t key_;
    std::span<const LayerFrame> frames_;
    std::uint16_t currentFrame_ = 0;
    float frameClock_ = 0.0f;
    b2Body* body_ = nullptr;
    std::array<vantrel::engine::Point, maxOutputPoints> outputs_{};
    std::uint16_t outputCount_ = 0;
    bool reversed_ = false;
    bool bodyHiddenByFrame_ = false;
};
