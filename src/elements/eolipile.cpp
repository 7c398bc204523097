/*
 * Runs its layers only while something is inside, and emits only once its first layer has been at
 * its last frame, each readiness serving one emitOutputs call.
 */
#include "elements/eolipile.h"

Eolipile::Eolipile(const Eolipile& prototype) : EolipileAlembic(prototype) {}

std::unique_ptr<Alembic> Eolipile::clone() const {
    return std::unique_ptr<Alembic>(new Eolipile(*this));
}

void Eolipile::update(float dt) {
    if (firstLayerAtLastFrame()) {
        ready_ = true;
    }
    if (getAttractorCount() != 0) {
        attractParticles();
    }
    followBody();
    if (!isEmpty()) {
        updateLayers(dt);
    }
    step();
    updateEmptyState();
    emitOutputs();
}

void Eolipile::emitOutputs() {
    if (!ready_) {
        return;
    }
    EolipileAlembic::emitOutputs();
    ready_ = false;
}
