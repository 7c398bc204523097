#pragma once

#include <memory>

#include "elements/plain_alembics.h"

using PipeAlembic = ObjectAlembic<TakeEverything, HandOnEverything>;

// Plain pipes: they let everything through unchanged, and may be laid across other objects:
// they never turn ghostly while dragged and never overlap anything.
class Pipe final : public PipeAlembic {
  public:
    // A prototype, which the player can pick up.
    Pipe() = default;

    std::unique_ptr<Alembic> clone() const override;
    void setGhost() override {}
    void clearGhost() override {}
    bool overlapsOthers() const override { return false; }

  private:
    Pipe(const Pipe& prototype);
};
