#pragma once

#include <memory>
#include <span>
#include <vector>

#include "elements/plain_alembics.h"

using AcceptColorPipeAlembic =
    ObjectAlembic<TakeEverything,
                  OutputPolicy<OutputPolicySelect, OutputPolicySelect, OutputPolicySelect>>;

// The colour plug ("tappo"): takes every particle and lets out only those of its colour.
class AcceptColorPipe final : public AcceptColorPipeAlembic {
  public:
    // A prototype, which the player cannot pick up.
    AcceptColorPipe();

    // The body follows, then the step, the empty state and the emission.
    void update(float dt) override;
    // Byte 0 is the colour let out, in every state; still layers show it (frame colour - 1).
    void setParam(std::span<const std::uint8_t> bytes) override;
    void getParam(std::vector<std::uint8_t>& bytes) const override;
    std::unique_ptr<Alembic> clone() const override;
    bool overlapsOthers() const override { return false; }

    ParticleColor getColour() const { return outputPolicy().selectColours[0]; }

  private:
    AcceptColorPipe(const AcceptColorPipe& prototype);
};
