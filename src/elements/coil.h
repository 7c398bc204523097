#pragma once

#include <memory>

#include "elements/plain_alembics.h"

using CoilAlembic =
    ObjectAlembic<InputPolicy<DiscardInput, DiscardInput, ChangeState<state_liquid>>,
                  HandOnEverything>;

// A coil condenses gas: gas entering at one end is taken in as liquid and leaves from the other
// end. Each end is a side of its own with its own queues: side 1 leaves from the first output
// point, side 2 from the second.
class Coil final : public CoilAlembic {
  public:
    // A prototype, which the player can pick up.
    Coil() = default;

    // Each side hands on after the delay.
    void step() override;
    // The front particle of each side leaves, at most one a side.
    void emitOutputs() override;
    std::unique_ptr<Alembic> clone() const override;
    // Queued on the side of the farther end; a particle as near to both goes to side 2.
    void inputGas(b2Body* particle) override;
    // All four queues are emptied.
    void setGhost() override;

    // Side 2's input queue (side 1 uses the policies' own).
    const ParticleQueue& getSecondInputQueue() const { return secondInput_; }

  private:
    Coil(const Coil& prototype);

    ParticleQueue secondInput_;
    HandOnEverything secondOutput_;
};
