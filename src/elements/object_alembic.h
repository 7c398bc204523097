#pragma once

#include <cstddef>
#include <memory>

#include "audio/audio_source.h"
#include "elements/alembic.h"
#include "elements/alembic_policies.h"
#include "elements/apparatus_world.h"

// The apparatus that most types are: particles are taken in by the input policy `In` (an
// InputPolicy of three), wait inside as records, are handed on by the output policy `Out` (an
// OutputPolicy of three) after its delay, and leave again from the output points in turn, each
// pushed outwards, as particles of the level's source of their kind.
template <class In, class Out>
class ObjectAlembic : public Alembic {
  public:
    // The push of an emission acts for one step: the factor makes it a change of velocity.
    static constexpr float emissionScale = 60.0f;

    // A prototype, to load an object file into.
    ObjectAlembic() = default;

    // The sound stops and the particles inside are lost.
    void reset() override {
        if (const auto& sound = getSound()) {
            sound->stop();
        }
        clearQueues();
    }
    // Follows the body, then the step, the empty state with the sound, and the emission.
    void update(float dt) override {
        Alembic::update(dt);
        step();
        updateEmptyState();
        emitOutputs();
    }
    std::unique_ptr<Alembic> clone() const override {
        return std::unique_ptr<Alembic>(new ObjectAlembic(*this));
    }
    void step() override { output_.step(input_.inputQueue, getScene()->getClock()); }
    // From the next output point on, one particle per output point at most.
    void emitOutputs() override { emitInTurn(output_.outputQueue); }

    void inputLiquid(b2Body* particle) override { take(state_liquid, particle); }
    void inputGas(b2Body* particle) override { take(state_gas, particle); }
    void inputSolid(b2Body* particle) override { take(state_solid, particle); }

    bool isEmpty() const override {
        return input_.inputQueue.empty() && output_.outputQueue.empty();
    }
    // Particles inside are lost when the apparatus is picked up.
    void setGhost() override {
        clearQueues();
        Alembic::setGhost();
    }
    bool attracts(ParticleState state, ParticleColor colour) const override {
        return input_.attracts(state, colour);
    }

    In& inputPolicy() { return input_; }
    const In& inputPolicy() const { return input_; }
    Out& outputPolicy() { return output_; }
    const Out& outputPolicy() const { return output_; }

  protected:
    // The prototype's colours, delay and push; empty queues.
    ObjectAlembic(const ObjectAlembic& prototype)
        : Alembic(prototype), input_(prototype.input_), output_(prototype.output_) {
        clearQueues();
    }

    // Offers the particle to the input policy of its state; a particle taken goes into the
    // level's removal set.
    void take(ParticleState state, b2Body* particle) {
        ApparatusWorld* scene = getScene();
        if (isOffered(particle) && input_.take(state, colourOf(*particle), scene->getClock())) {
            scene->removeParticle(particle);
        }
    }

    // Emits the front records of `queue` from the output points in turn, starting at the next
    // one: once every point has had one, the rest waits for the next call. Without output
    // points nothing can leave, and the records are dropped.
    void emitInTurn(ParticleQueue& queue) {
        const std::size_t points = getOutputCount();
        if (points == 0) {
            queue.clear();
            return;
        }
        const std::size_t start = nextOutput();
        std::size_t cursor = start;
        std::size_t emitted = 0;
        for (const QueuedParticle& record : queue) {
            emitParticle(record.state, record.colour, getOutputPoint(cursor), output_.push,
                         emissionScale);
            ++emitted;
            cursor = (cursor + 1) % points;
            if (cursor == start) {
                break;
            }
        }
        setNextOutput(cursor);
        queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(emitted));
    }

    void clearQueues() {
        input_.inputQueue.clear();
        output_.outputQueue.clear();
    }

  private:
    In input_;
    Out output_;
};
