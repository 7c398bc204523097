#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "elements/plain_alembics.h"

namespace vantrel::engine {
class Node;
}

using TimerAlembic =
    ObjectAlembic<InputPolicy<AcceptColor, AcceptColor, AcceptColor>, HandOnEverything>;

// A wall that opens after enough particles of one colour: every 6 taken move the needle (the
// first layer) through five stages, one frame an update; the third batch opens the wall (the
// second layer's body) and leaves the timer spent. Particles taken are consumed, never let out.
class Timer final : public TimerAlembic {
  public:
    static constexpr std::uint16_t batch = 6;
    static constexpr std::uint16_t spentStage = 11;

    // A prototype, which the player cannot pick up.
    Timer();

    // Needle at the start, wall closed, sound paused.
    void reset() override;
    void update(float dt) override;
    // Byte 0 is the colour taken, in every state. Stops on a colour of 8 or more.
    void setParam(std::span<const std::uint8_t> bytes) override;
    void getParam(std::vector<std::uint8_t>& bytes) const override;
    std::unique_ptr<Alembic> clone() const override;
    // It stands in walls by design.
    bool overlapsOthers() const override { return false; }

    // The colour taken in every state; the colour marker shows it. Stops on 8 or more.
    void setColour(ParticleColor colour);
    ParticleColor getColour() const { return inputPolicy().portColours[1]; }
    // The marker in the timer's colour that flashes as particles come in; the level makes it.
    void setColourMarker(vantrel::engine::Node* marker);
    vantrel::engine::Node* getColourMarker() const { return marker_; }

    std::uint16_t getStage() const { return stage_; }
    std::uint16_t getCount() const { return count_; }

  private:
    Timer(const Timer& prototype);

    // The marker lights up for half a second after particles came in.
    void flash();
    void openWall();

    std::uint16_t count_ = 0;
    std::uint16_t stage_ = 0;
    vantrel::engine::Node* marker_ = nullptr;
    float lastInput_ = -20.0f;
    float clock_ = 0.0f;
    bool advancing_ = false;
};
