#pragma once

#include <cstddef>
#include <cstdint>

#include "elements/catalog/obstacle_classes.h"
#include "elements/object_obstacle.h"

// A rotating obstacle: layers 0 to 2 turn with an arm on a kinematic body, layer 3 stands. It
// stays still until worked, then turns at 2 radians a second.
class ObjectWindmill final : public ObjectObstacle {
  public:
    static constexpr std::size_t layerCount = obstacle_classes::windmillLayers;
    static constexpr float turningSpeed = 2.0f;  // radians per second

    // The prototype must have at least 4 layers.
    explicit ObjectWindmill(const ObjectObstacle& prototype);

    // Still again, at a quarter turn.
    void reset() override;
    // Starts turning.
    void activate() override;
    void update(float dt) override;
    // Puts layers 0 to 2 on the arm, which gives the body their fixtures; the body becomes
    // kinematic and heavy (density 1000) at a quarter turn.
    void bindBody(b2Body* body) override;

    const vantrel::engine::Node* getArm() const { return arm_; }

  private:
    enum class Turning : std::uint8_t { still = 0, starting = 1, turning = 2 };

    // The arm's angle from the body's.
    void turnArmWithBody();

    vantrel::engine::Node* arm_ = nullptr;
    Turning turning_ = Turning::still;
};
