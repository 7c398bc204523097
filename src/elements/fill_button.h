#pragma once

#include <cstdint>
#include <memory>

#include "elements/plain_alembics.h"

namespace vantrel::ui {
class Label;
}

using FillButtonAlembic = ObjectAlembic<TakeEverything, HandOnEverything>;

// A cylinder that counts the particles falling into it down from 20 and then works its linked
// object once; its first layer's frames then run to their end. Particles taken are consumed.
class FillButton final : public FillButtonAlembic {
  public:
    static constexpr std::uint16_t wanted = 20;

    // A prototype, which the player cannot pick up.
    FillButton();

    // Counting from 20 again, not fired, every layer at frame 0.
    void reset() override;
    void update(float dt) override;
    // Counts what came in; at 20 the linked object is worked, the first time only.
    void step() override;
    std::unique_ptr<Alembic> clone() const override;
    bool overlapsOthers() const override { return false; }

    std::uint16_t getCount() const { return count_; }
    bool hasFired() const { return fired_; }
    // Shows how many particles are still wanted; null in a prototype.
    const vantrel::ui::Label* getLabel() const { return label_; }

  private:
    // A copy for play, with its label.
    FillButton(const FillButton& prototype);

    std::uint16_t count_ = 0;
    bool fired_ = false;
    vantrel::ui::Label* label_ = nullptr;
};
