/*
 * Lets the splitter's waiting particles out, each from the exit that matches its primary colour,
 * and copies the splitter for the stock.
 */
#include "elements/solid_splitter_three_exit.h"

#include <array>
#include <optional>

namespace {

// The exit of a primary colour.
std::optional<std::size_t> exitOf(ParticleColor colour) {
    // Only 1, 2 and 4 have an exit; 0, mixed colours such as 3 or 6, and anything else get none.
    switch (colour) {
        case 1:
            return 0;
        case 2:
            return 1;
        case 4:
            return 2;
        default:
            return std::nullopt;
    }
}

}  // namespace

SolidSplitterThreeExit::SolidSplitterThreeExit(const SolidSplitterThreeExit& prototype)
    : SplitterAlembic(prototype) {}

std::unique_ptr<Alembic> SolidSplitterThreeExit::clone() const {
    return std::unique_ptr<Alembic>(new SolidSplitterThreeExit(*this));
}

void SolidSplitterThreeExit::emitOutputs() {
    ParticleQueue& queue = outputPolicy().outputQueue;
    if (queue.empty()) {
        return;
    }
    // The exit points are read once a pass, not once for each particle.
    std::array<vantrel::engine::Point, exits> points;
    for (std::size_t i = 0; i < exits; ++i) {
        points[i] = getOutputPoint(i);
    }
    auto record = queue.begin();
    for (; record != queue.end(); ++record) {
        const std::optional<std::size_t> exit = exitOf(record->colour);
        if (!exit) {
            // Erases up to and including the unmatched record: those before it have already left,
            // it is dropped, and later ones wait. For example, colours 1, 3, 4 let 1 out, drop 3
            // and keep 4 for the next pass.
            queue.erase(queue.begin(), record + 1);
            return;
        }
        emitParticle(record->state, record->colour, points[*exit], outputPolicy().push,
                     emissionScale);
    }
    // Every record has left, so the whole queue goes.
    queue.clear();
}
