#pragma once

#include <memory>

#include "elements/generator_alembic.h"

using CubeGeneratorBase =
    GeneratorAlembic<InputPolicy<InputPolicyBase, InputPolicyBase, DiscardInput>>;

// The cube generator ("solid_generator"): collects 20 solid or liquid particles, then puts a
// cube at its top left; a cube lost in a drain comes back there.
class CubeGenerator final : public CubeGeneratorBase {
  public:
    // A prototype, which the player cannot pick up.
    CubeGenerator();

    void update(float dt) override;
    std::unique_ptr<Alembic> clone() const override;

  private:
    CubeGenerator(const CubeGenerator& prototype);

    // The cube goes in at the top left of the generator.
    void releaseCube();
};
