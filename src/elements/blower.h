#pragma once

#include <functional>
#include <memory>
#include <set>

#include "common/replacement_allocator.h"
#include "elements/plain_alembics.h"

using BlowerAlembic =
    ObjectAlembic<InputPolicy<DiscardInput, InputPolicyBase, InputPolicyBase>, HandOnEverything>;

// A blower pushes the liquid and gas particles inside its air stream (its input sensors) along
// the way it faces, the harder the nearer they are; it takes nothing in.
class Blower final : public BlowerAlembic {
  public:
    using Stream = std::set<b2Body*, std::less<b2Body*>, ReplacementAllocator<b2Body*>>;

    // The push at the blower's own position, newtons.
    static constexpr float pushAtCentre = 0.011666667f;

    // A prototype, which the player can pick up.
    Blower();

    // Every particle in the stream is pushed.
    void step() override;
    void emitOutputs() override {}
    std::unique_ptr<Alembic> clone() const override;
    // A liquid or a gas particle enters the stream; it is not taken.
    void inputLiquid(b2Body* particle) override { stream_.insert(particle); }
    void inputGas(b2Body* particle) override { stream_.insert(particle); }
    void inputSolid(b2Body* /*particle*/) override {}

    // The body left the stream (from the contact listener).
    void removeBody(b2Body* body) { stream_.erase(body); }
    const Stream& getStream() const { return stream_; }

  private:
    Blower(const Blower& prototype);

    Stream stream_;
};
