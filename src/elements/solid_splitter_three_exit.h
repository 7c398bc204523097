#pragma once

#include <memory>

#include "elements/plain_alembics.h"

using SplitterAlembic =
    ObjectAlembic<TakeEverything,
                  OutputPolicy<OutputPolicySplit, OutputPolicySplit, OutputPolicySplit>>;

// The three-way splitter: splits every particle into primary colours and lets each out of its
// own exit: red (1) from the first output point, green (2) from the second, blue (4) from the
// third.
class SolidSplitterThreeExit final : public SplitterAlembic {
  public:
    static constexpr std::size_t exits = 3;

    // A prototype, which the player can pick up.
    SolidSplitterThreeExit() = default;

    // Every waiting particle leaves by its colour; a particle of any other colour is dropped and
    // ends the pass, the rest waiting for the next.
    void emitOutputs() override;
    std::unique_ptr<Alembic> clone() const override;

  private:
    SolidSplitterThreeExit(const SolidSplitterThreeExit& prototype);
};
