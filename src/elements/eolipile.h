#pragma once

#include <memory>

#include "elements/plain_alembics.h"

using EolipileAlembic =
    ObjectAlembic<InputPolicy<DiscardInput, DiscardInput, InputPolicyBase>,
                  OutputPolicy<OutputPolicyBase, OutputPolicyBase, OutputPolicySplit>>;

// An eolipile takes gas in and splits it into primary colours; it turns (its layers run) only
// while steam is inside, and lets the steam out in a burst each time its first layer reaches its
// last frame.
class Eolipile final : public EolipileAlembic {
  public:
    // A prototype, which the player can pick up.
    Eolipile() = default;

    // Not ready to let steam out; what is inside stays.
    void reset() override { ready_ = false; }
    void update(float dt) override;
    // Only when ready, and then no longer.
    void emitOutputs() override;
    std::unique_ptr<Alembic> clone() const override;

    bool isReady() const { return ready_; }

  private:
    Eolipile(const Eolipile& prototype);

    bool ready_ = false;
};
