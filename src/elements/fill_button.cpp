/*
 * step counts the particles taken and fires the target once at 20. update then runs the layers
 * until the first one reaches its last frame. reset starts the count over, and only the play copy
 * has a label.
 */
#include "elements/fill_button.h"

#include <algorithm>

#include "elements/counter_label.h"
#include "engine/scene_graph/node.h"

namespace {

constexpr CounterLabelStyle labelStyle{"Times New Roman", 0xFFFFFFFFu, 3, -0.046875f, 0.046875f};

}  // namespace

FillButton::FillButton() {
    setKind(GameObjectKind::fillButton);
    setMovable(false);
}

FillButton::FillButton(const FillButton& prototype) : FillButtonAlembic(prototype) {
    setKind(GameObjectKind::fillButton);
    setMovable(false);
    label_ = addCounterLabel(*getSprite(), labelStyle);
}

std::unique_ptr<Alembic> FillButton::clone() const {
    return std::unique_ptr<Alembic>(new FillButton(*this));
}

void FillButton::reset() {
    count_ = 0;
    fired_ = false;
    for (const auto& layer : getLayers()) {
        layer->setFrame(0);
    }
    if (label_ != nullptr) {
        showCount(*label_, wanted);
    }
}

void FillButton::step() {
    ParticleQueue& taken = inputPolicy().inputQueue;
    if (taken.empty()) {
        return;
    }
    // The count is capped at 20: 18 counted plus 5 taken gives 20, not 23. Clearing the queue
    // consumes the particles.
    count_ = static_cast<std::uint16_t>(std::min<std::size_t>(count_ + taken.size(), wanted));
    taken.clear();
    if (count_ == wanted && !fired_) {
        fired_ = true;
        if (GameObject* target = getTarget()) {
            target->activate();
        }
    }
    if (label_ != nullptr) {
        // The label is refreshed only when something was taken, since step returns early on an
        // empty queue.
        showCount(*label_, wanted - count_);
    }
}

void FillButton::update(float dt) {
    if (getAttractorCount() != 0) {
        attractParticles();
    }
    if (fired_ && !firstLayerAtLastFrame()) {
        Alembic::update(dt);
    } else {
        followBody();
    }
    step();
    updateEmptyState();
    emitOutputs();
}
