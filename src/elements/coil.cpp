/*
 * Condenses gas in two independent sides. inputGas queues each offered gas particle as liquid on
 * the side whose output is the farther end. step hands each side's queue on after one shared
 * delay. emitOutputs lets at most one particle a side out at that side's own output point. Side 1
 * uses the policies' queues and side 2 its own pair.
 */
#include "elements/coil.h"

#include "Box2D/Dynamics/b2Body.h"
#include "elements/apparatus_world.h"

namespace {

// The coil's push is not scaled to a step, unlike the other apparatus'.
constexpr float coilPushScale = 1.0f;

// Squared distances are enough here because they are only compared, so no square root is taken.
float squaredDistance(const vantrel::engine::Point& point, const b2Vec2& position) {
    const float dx = point.x - position.x;
    const float dy = point.y - position.y;
    return dx * dx + dy * dy;
}

}  // namespace

Coil::Coil(const Coil& prototype) : CoilAlembic(prototype) {}

std::unique_ptr<Alembic> Coil::clone() const {
    return std::unique_ptr<Alembic>(new Coil(*this));
}

void Coil::inputGas(b2Body* particle) {
    ApparatusWorld* scene = getScene();
    if (!isOffered(particle)) {
        return;
    }
    const b2Vec2 position = particle->GetPosition();
    // A particle at squared distance 1 from point 0 and 4 from point 1 gives true, goes to side 2
    // and leaves from point 1. A tie goes to side 2 as well.
    const bool nearFirst = squaredDistance(getOutputPoint(0), position) <=
                           squaredDistance(getOutputPoint(1), position);
    const QueuedParticle record{state_liquid, colourOf(*particle), scene->getClock()};
    (nearFirst ? secondInput_ : inputPolicy().inputQueue).push_back(record);
    scene->removeParticle(particle);
}

void Coil::step() {
    const float clock = getScene()->getClock();
    outputPolicy().step(inputPolicy().inputQueue, clock);
    // Side 2 takes side 1's delay on every step, so both sides hand on alike.
    secondOutput_.delay = outputPolicy().delay;
    secondOutput_.step(secondInput_, clock);
}

void Coil::emitOutputs() {
    ParticleQueue* sides[2] = {&outputPolicy().outputQueue, &secondOutput_.outputQueue};
    for (std::size_t side = 0; side < 2; ++side) {
        ParticleQueue& queue = *sides[side];
        if (queue.empty()) {
            continue;
        }
        const QueuedParticle record = queue.front();
        emitParticle(record.state, record.colour, getOutputPoint(side), outputPolicy().push,
                     coilPushScale);
        queue.pop_front();
    }
}

void Coil::setGhost() {
    secondInput_.clear();
    secondOutput_.outputQueue.clear();
    CoilAlembic::setGhost();
}
