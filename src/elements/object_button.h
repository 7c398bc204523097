#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "elements/alembic.h"

// A button that falling objects press, working its linked object: every press triggers it and
// the button pops up 3 s after the last press; a latching button triggers once for good; a
// latching button that particles press too triggers, and triggers again when it pops up 3 s
// after the last press, so that a stream holds its object switched while it flows. Takes no
// particles in.
class ObjectButton final : public Alembic {
  public:
    // Seconds after the last press that the button pops up.
    static constexpr float springBack = 3.0f;

    // A prototype: latching, not particle-operated, not movable.
    ObjectButton();

    // Up and untriggered, without working the linked object.
    void reset() override;
    void update(float dt) override;
    // Byte 0: particles press it too; byte 1: latching (non-zero sets each).
    void setParam(std::span<const std::uint8_t> bytes) override;
    void getParam(std::vector<std::uint8_t>& bytes) const override;
    std::unique_ptr<Alembic> clone() const override;
    // Bodies for the layers; the first layer's fixtures carry the button's record.
    void addToWorld(b2World& world) override;

    // Something touched the button (from the contact listener, inside the step).
    void press();
    // The button pops up.
    void release();

    bool isParticleOperated() const { return (state_ & particleOperated) != 0; }
    bool isLatching() const { return (state_ & latching) != 0; }
    bool isPressed() const { return (state_ & pressed) != 0; }
    bool isTriggered() const { return (state_ & triggered) != 0; }

  private:
    static constexpr std::uint8_t particleOperated = 1;
    static constexpr std::uint8_t pressed = 2;
    static constexpr std::uint8_t latching = 4;
    static constexpr std::uint8_t triggered = 8;
    static constexpr std::uint8_t shownPressed = 16;

    ObjectButton(const ObjectButton& prototype);

    void set(std::uint8_t flag, bool on) {
        state_ = on ? static_cast<std::uint8_t>(state_ | flag)
                    : static_cast<std::uint8_t>(state_ & ~flag);
    }
    // Works the linked object, with the sound.
    void trigger();

    ButtonUserData userData_{this};
    std::uint8_t state_ = latching;
    float lastPress_ = -20.0f;
    float clock_ = 0.0f;
};
