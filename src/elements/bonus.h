#pragma once

#include <cstdint>
#include <memory>

#include "elements/plain_alembics.h"

using BonusAlembic = ObjectAlembic<TakeEverything, HandOnEverything>;

// A gem: the first particle that reaches it takes it, for its value (2000 white, 1000 green,
// 500 blue), and it disappears until the level restarts.
class Bonus final : public BonusAlembic {
  public:
    // A prototype, which the player cannot pick up, worth 500.
    Bonus();

    // Back in place, to be taken again.
    void reset() override;
    // The first particle taken grants the gem.
    void step() override;
    std::unique_ptr<Alembic> clone() const override;

    std::int32_t getValue() const { return value_; }
    void setValue(std::int32_t value) { value_ = value; }

  private:
    Bonus(const Bonus& prototype);

    std::int32_t value_ = 500;
};
