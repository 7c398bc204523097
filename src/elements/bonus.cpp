/*
 * Runs the gem's take-and-reset cycle. Step waits until the input queue holds a particle, then
 * deactivates every layer's body, adds the value to the score and hides the sprite. Reset
 * reactivates the bodies and shows the sprite at full opacity and scale.
 */
#include "elements/bonus.h"

#include "Box2D/Dynamics/b2Body.h"
#include "elements/apparatus_world.h"
#include "engine/scene_graph/node.h"

Bonus::Bonus() {
    setMovable(false);
}

Bonus::Bonus(const Bonus& prototype) : BonusAlembic(prototype), value_(prototype.value_) {
    setMovable(false);
}

std::unique_ptr<Alembic> Bonus::clone() const {
    return std::unique_ptr<Alembic>(new Bonus(*this));
}

void Bonus::reset() {
    for (const auto& layer : getLayers()) {
        if (b2Body* body = layer->getBody()) {
            body->SetActive(true);
        }
    }
    getSprite()->setOpacity(1.0f);
    getSprite()->setScale(1.0f);
}

void Bonus::step() {
    ParticleQueue& taken = inputPolicy().inputQueue;
    if (taken.empty()) {
        return;
    }
    for (const auto& layer : getLayers()) {
        if (b2Body* body = layer->getBody()) {
            body->SetActive(false);
        }
    }
    getScene()->addGemBonus(value_);
    getSprite()->setOpacity(0.0f);
    // Emptying the queue makes later steps return early instead of scoring the gem again.
    taken.clear();
}
