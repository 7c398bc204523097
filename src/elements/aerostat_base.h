#pragma once

#include <memory>

#include "elements/generator_alembic.h"

using AerostatBaseGenerator =
    GeneratorAlembic<InputPolicy<DiscardInput, DiscardInput, InputPolicyBase>>;

// The gas generator ("gas_generator"): holds a balloon above it from the start, collects 20 gas
// particles, and lets the balloon go once its valve (the first layer) has turned to its last
// frame. A balloon lost in a drain does not come back until the level restarts.
class AerostatBase final : public AerostatBaseGenerator {
  public:
    // A prototype, which the player cannot pick up.
    AerostatBase();

    // The balloon is placed again at the next update.
    void reset() override;
    void update(float dt) override;
    std::unique_ptr<Alembic> clone() const override;

  private:
    AerostatBase(const AerostatBase& prototype);

    // The balloon goes in above the generator, held, behind it.
    void placeBalloon();

    bool launch_ = true;
};
